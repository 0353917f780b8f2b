#include "airplay/core/netutils.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zephcastlane::airplay_core {

int netutils_init_socket(std::uint16_t* port, bool use_ipv6, bool use_udp) {
  const int family = use_ipv6 ? AF_INET6 : AF_INET;
  const int fd = ::socket(family, (use_udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  auto fail = [fd] {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  };
  const int on = 1;
  if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) < 0) return fail();
  sockaddr_storage storage{};
  socklen_t length;
  if (use_ipv6) {
    if (::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof(on)) < 0) return fail();
    auto* address = reinterpret_cast<sockaddr_in6*>(&storage);
    address->sin6_family = AF_INET6;
    address->sin6_addr = in6addr_any;
    address->sin6_port = htons(*port);
    length = sizeof(sockaddr_in6);
  } else {
    auto* address = reinterpret_cast<sockaddr_in*>(&storage);
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = htonl(INADDR_ANY);
    address->sin_port = htons(*port);
    length = sizeof(sockaddr_in);
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) < 0) return fail();
  length = sizeof(storage);
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) < 0) return fail();
  *port = use_ipv6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port)
                   : ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
  return fd;
}

int netutils_parse_address(int family, const char* src, sockaddr_storage* dst) {
  if (!src || (family != AF_INET && family != AF_INET6)) return -1;
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
  addrinfo* result = nullptr;
  if (::getaddrinfo(src, nullptr, &hints, &result) != 0) return -1;
  int length = -1;
  for (addrinfo* entry = result; entry; entry = entry->ai_next) {
    if (entry->ai_family == family && entry->ai_addrlen <= sizeof(*dst)) {
      std::memcpy(dst, entry->ai_addr, entry->ai_addrlen);
      length = static_cast<int>(entry->ai_addrlen);
      break;
    }
  }
  ::freeaddrinfo(result);
  return length;
}

const std::uint8_t* netutils_get_address(const sockaddr* address, int* length,
                                         std::uint32_t* zone_id) {
  static constexpr std::uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  *zone_id = 0;
  if (address->sa_family == AF_INET) {
    *length = 4;
    return reinterpret_cast<const std::uint8_t*>(
        &reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    const auto* bytes = in6->sin6_addr.s6_addr;
    if (std::memcmp(bytes, kMappedPrefix, sizeof(kMappedPrefix)) == 0) {
      *length = 4;
      return bytes + 12;
    }
    *length = 16;
    *zone_id = in6->sin6_scope_id;
    return bytes;
  }
  *length = 0;
  return nullptr;
}

int netutils_address_to_text(int length, const std::uint8_t* a, std::uint32_t zone_id,
                             char* text, std::size_t capacity) {
  if (capacity == 0) return 0;
  text[0] = '\0';
  int written = -1;
  if (length == 4) {
    written = std::snprintf(text, capacity, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
  } else if (length == 16 && zone_id == 0) {
    written = std::snprintf(text, capacity,
                            "%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x",
                            a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                            a[11], a[12], a[13], a[14], a[15]);
  } else if (length == 16 && a[0] == 0xfe && a[1] == 0x80 && a[2] == 0 && a[3] == 0 && a[4] == 0 &&
             a[5] == 0 && a[6] == 0 && a[7] == 0) {
    written = std::snprintf(text, capacity, "fe80::%02x%02x:%02x%02x:%02x%02x:%02x%02x%%%u", a[8],
                            a[9], a[10], a[11], a[12], a[13], a[14], a[15], zone_id);
  }
  if (written < 0 || static_cast<std::size_t>(written) >= capacity) {
    text[0] = '\0';
    return 0;
  }
  return written;
}

std::string netutils_hex_dump(const std::uint8_t* data, std::size_t length) {
  std::string out;
  char byte[4];
  for (std::size_t i = 0; i < length; ++i) {
    std::snprintf(byte, sizeof(byte), "%02x ", data[i]);
    out += byte;
    if (i % 16 == 15) out += '\n';
  }
  if (length % 16 != 0) out += '\n';
  return out;
}

bool netutils_set_receive_timeout(int fd, int seconds) {
  timeval timeout{seconds, 0};
  return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) == 0;
}

}  // namespace zephcastlane::airplay_core
