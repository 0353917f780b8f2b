#include "base/net/variable_size_writer.h"

namespace base {

VariableSizeWriter::Prefix VariableSizeWriter::variableSize(std::uint32_t value) {
  Prefix prefix;
  auto& b = prefix.bytes;
  if (value < 0x80) {
    b[0] = static_cast<std::uint8_t>(value);
    prefix.size = 1;
  } else if (value < 0x4000) {
    b[0] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    b[1] = static_cast<std::uint8_t>((value >> 7) & 0x7F);
    prefix.size = 2;
  } else if (value < 0x200000) {
    b[0] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    b[1] = static_cast<std::uint8_t>(((value >> 7) & 0x7F) | 0x80);
    b[2] = static_cast<std::uint8_t>((value >> 14) & 0x7F);
    prefix.size = 3;
  } else {
    b[0] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    b[1] = static_cast<std::uint8_t>(((value >> 7) & 0x7F) | 0x80);
    b[2] = static_cast<std::uint8_t>(((value >> 14) & 0x7F) | 0x80);
    b[3] = static_cast<std::uint8_t>((value >> 21) & 0xFF);
    prefix.size = 4;
  }
  return prefix;
}

}  // namespace base
