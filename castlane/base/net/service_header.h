#ifndef CASTLANE_BASE_NET_SERVICE_HEADER_H
#define CASTLANE_BASE_NET_SERVICE_HEADER_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/byte_array.h"

namespace base {

// The largest payload of one frame, user or service, in bytes.
inline constexpr std::uint32_t kMaxMessageSize = 16 * 1024 * 1024;

// The 8 bytes after a service message's 00 marker: type, flags, two reserved bytes and the
// little-endian length of the data that follow.
struct ServiceHeader {
  enum Type : std::uint8_t { KEEP_ALIVE = 1 };
  enum Flags : std::uint8_t { KEEP_ALIVE_REQUEST = 1 };
  static constexpr std::size_t kSize = 8;

  std::uint8_t type = 0;
  std::uint8_t flags = 0;
  std::uint32_t length = 0;

  static ServiceHeader parse(const std::uint8_t* bytes);
  // A whole service message: marker, header and data.
  static ByteArray keepAliveMessage(bool request, const ByteArray& data);
};

}  // namespace base

#endif  // CASTLANE_BASE_NET_SERVICE_HEADER_H
