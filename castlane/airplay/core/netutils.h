// Socket helpers shared by the daemon and the timing, audio and mirror receivers.
#ifndef CASTLANE_AIRPLAY_CORE_NETUTILS_H
#define CASTLANE_AIRPLAY_CORE_NETUTILS_H

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace zephcastlane::airplay_core {

// Opens a TCP or UDP socket bound to the any-address and *port (0: the system chooses) and
// writes the bound port back. -1 on failure, with errno kept.
int netutils_init_socket(std::uint16_t* port, bool use_ipv6, bool use_udp);

// Numeric host text of the family (AF_INET or AF_INET6) into dst; the address length or -1.
int netutils_parse_address(int family, const char* src, sockaddr_storage* dst);

// The address bytes of a socket address: 4 for IPv4 (and IPv4-mapped IPv6), 16 for IPv6.
const std::uint8_t* netutils_get_address(const sockaddr* address, int* length,
                                         std::uint32_t* zone_id);

// "%d.%d.%d.%d", eight groups of hexadecimal, or fe80::...%zone; empty and 0 otherwise.
int netutils_address_to_text(int length, const std::uint8_t* address, std::uint32_t zone_id,
                             char* text, std::size_t capacity);

// Hexadecimal dump, 16 bytes a line, for debug logs of non-secret data.
std::string netutils_hex_dump(const std::uint8_t* data, std::size_t length);

// Sets a receive timeout in seconds.
bool netutils_set_receive_timeout(int fd, int seconds);

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_NETUTILS_H
