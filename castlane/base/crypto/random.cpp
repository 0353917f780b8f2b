#include "base/crypto/random.h"

#include <openssl/rand.h>

#include <climits>

#include "base/check.h"

namespace base {

bool Random::fillBuffer(void* buffer, std::size_t size) {
  if (!buffer || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
  return RAND_bytes(static_cast<unsigned char*>(buffer), static_cast<int>(size)) == 1;
}

ByteArray Random::byteArray(std::size_t size) {
  ByteArray bytes(size);
  const bool result = fillBuffer(bytes.data(), bytes.size());
  CHECK(result);
  return bytes;
}

std::string Random::string(std::size_t size) {
  std::string bytes(size, '\0');
  const bool result = fillBuffer(bytes.data(), bytes.size());
  CHECK(result);
  return bytes;
}

std::uint32_t Random::number32() {
  std::uint32_t number = 0;
  const bool result = fillBuffer(&number, sizeof(number));
  CHECK(result);
  return result ? number : 0;
}

std::uint64_t Random::number64() {
  std::uint64_t number = 0;
  const bool result = fillBuffer(&number, sizeof(number));
  CHECK(result);
  return result ? number : 0;
}

}  // namespace base
