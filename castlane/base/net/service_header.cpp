#include "base/net/service_header.h"

#include <algorithm>

namespace base {

ServiceHeader ServiceHeader::parse(const std::uint8_t* bytes) {
  ServiceHeader header;
  header.type = bytes[0];
  header.flags = bytes[1];
  header.length = static_cast<std::uint32_t>(bytes[4]) |
                  static_cast<std::uint32_t>(bytes[5]) << 8 |
                  static_cast<std::uint32_t>(bytes[6]) << 16 |
                  static_cast<std::uint32_t>(bytes[7]) << 24;
  return header;
}

ByteArray ServiceHeader::keepAliveMessage(bool request, const ByteArray& data) {
  const auto length = static_cast<std::uint32_t>(data.size());
  ByteArray message(1 + kSize + data.size(), 0);
  message[1] = KEEP_ALIVE;
  message[2] = request ? KEEP_ALIVE_REQUEST : 0;
  for (std::size_t i = 0; i < 4; ++i) message[5 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  std::copy(data.begin(), data.end(), message.begin() + 1 + kSize);
  return message;
}

}  // namespace base
