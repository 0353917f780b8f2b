#ifndef CASTLANE_BASE_NET_VARIABLE_SIZE_READER_H
#define CASTLANE_BASE_NET_VARIABLE_SIZE_READER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace base {

// Reads a frame's length prefix one byte at a time. Longer forms than the writer's are
// accepted (80 00 is 0); a fourth byte is taken whole.
class VariableSizeReader {
 public:
  // The slot the next received byte goes into.
  std::uint8_t* buffer() { return &bytes_[count_]; }
  // Counts the byte just stored; the value once complete (the reader then starts afresh).
  std::optional<std::uint32_t> messageSize();

 private:
  std::array<std::uint8_t, 4> bytes_{};
  std::size_t count_ = 0;
};

}  // namespace base

#endif  // CASTLANE_BASE_NET_VARIABLE_SIZE_READER_H
