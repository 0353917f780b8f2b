#ifndef CASTLANE_BASE_CRYPTO_SESSION_LARGE_NUMBER_INCREMENT_H
#define CASTLANE_BASE_CRYPTO_SESSION_LARGE_NUMBER_INCREMENT_H

#include <cstddef>
#include <cstdint>

#include "base/byte_array.h"

namespace base {

// Adds 1 to the bytes read as one unsigned big-endian number; all 0xFF wraps to all zeros.
// Returns its argument. Nothing happens to an empty range.
std::uint8_t* largeNumberIncrement(std::uint8_t* number, std::size_t length);
ByteArray* largeNumberIncrement(ByteArray* number);

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_LARGE_NUMBER_INCREMENT_H
