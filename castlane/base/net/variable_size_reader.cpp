#include "base/net/variable_size_reader.h"

namespace base {

std::optional<std::uint32_t> VariableSizeReader::messageSize() {
  const std::uint8_t last = bytes_[count_];
  ++count_;
  if (count_ < 4 && (last & 0x80) != 0) return std::nullopt;

  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    const std::uint32_t bits = i < 3 ? (bytes_[i] & 0x7Fu) : bytes_[i];
    value |= bits << (7 * i);
  }
  bytes_ = {};
  count_ = 0;
  return value;
}

}  // namespace base
