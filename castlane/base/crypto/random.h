#ifndef CASTLANE_BASE_CRYPTO_RANDOM_H
#define CASTLANE_BASE_CRYPTO_RANDOM_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/byte_array.h"

namespace base {

// Bytes and numbers from OpenSSL's default secure generator.
class Random {
 public:
  Random() = delete;

  // False for a null buffer, a size of 0 or a failing generator.
  static bool fillBuffer(void* buffer, std::size_t size);
  static ByteArray byteArray(std::size_t size);
  // Raw bytes, not printable text.
  static std::string string(std::size_t size);
  // Machine byte order; 0 when the generator fails.
  static std::uint32_t number32();
  static std::uint64_t number64();
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_RANDOM_H
