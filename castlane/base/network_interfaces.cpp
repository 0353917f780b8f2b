#include "base/network_interfaces.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace base {
namespace {

bool isUnicastAndSet(const HardwareAddress& address) {
  const bool zero = std::all_of(address.begin(), address.end(), [](auto b) { return b == 0; });
  return !zero && (address[0] & 0x01) == 0;
}

bool hasDevice(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path("/sys/class/net") / name / "device",
                                 error);
}

}  // namespace

std::vector<LinkLayerInterface> linkLayerInterfaces() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
  std::vector<LinkLayerInterface> interfaces;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
        (entry->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    if (link->sll_halen != std::tuple_size_v<HardwareAddress>) continue;
    LinkLayerInterface interface;
    interface.name = entry->ifa_name;
    std::copy_n(link->sll_addr, interface.address.size(), interface.address.begin());
    interface.ethernet = link->sll_hatype == ARPHRD_ETHER;
    interface.hardware = hasDevice(interface.name);
    interfaces.push_back(std::move(interface));
  }
  return interfaces;
}

std::optional<LinkLayerInterface> preferredHardwareInterface(
    const std::vector<LinkLayerInterface>& interfaces) {
  std::optional<LinkLayerInterface> preferred;
  for (const LinkLayerInterface& interface : interfaces) {
    if (!interface.hardware || !interface.ethernet || !isUnicastAndSet(interface.address)) {
      continue;
    }
    if (!preferred || interface.name < preferred->name) preferred = interface;
  }
  return preferred;
}

}  // namespace base
