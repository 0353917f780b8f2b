#ifndef CASTLANE_BASE_NET_VARIABLE_SIZE_WRITER_H
#define CASTLANE_BASE_NET_VARIABLE_SIZE_WRITER_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace base {

// Writes a frame's length prefix: 1 to 4 bytes, lowest bits first; the first three bytes
// carry 7 bits and a continuation bit, a fourth byte carries 8 bits. Always the shortest form.
class VariableSizeWriter {
 public:
  // The prefix of `value` (at most 2^29 - 1) in the first size() bytes of the result.
  struct Prefix {
    std::array<std::uint8_t, 4> bytes{};
    std::size_t size = 0;
  };
  static Prefix variableSize(std::uint32_t value);
};

}  // namespace base

#endif  // CASTLANE_BASE_NET_VARIABLE_SIZE_WRITER_H
