#ifndef CASTLANE_BASE_NETWORK_INTERFACES_H
#define CASTLANE_BASE_NETWORK_INTERFACES_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace base {

using HardwareAddress = std::array<std::uint8_t, 6>;

// A network interface with a 6-byte link-layer address.
struct LinkLayerInterface {
  std::string name;
  HardwareAddress address{};
  bool ethernet = false;  // ARP hardware type Ethernet
  bool hardware = false;  // backed by a device (/sys/class/net/<name>/device)
};

// Every interface that is not loopback and has a 6-byte link-layer address, in the order the
// system lists them (getifaddrs, AF_PACKET). Empty when the list cannot be read.
std::vector<LinkLayerInterface> linkLayerInterfaces();

// The interface that names this machine: the first, in name order, that is backed by a
// device, is Ethernet and has a unicast, non-zero address. Bridges, veths and tunnels get new
// addresses when they are recreated, so they never qualify.
std::optional<LinkLayerInterface> preferredHardwareInterface(
    const std::vector<LinkLayerInterface>& interfaces);

}  // namespace base

#endif  // CASTLANE_BASE_NETWORK_INTERFACES_H
