#ifndef CASTLANE_BASE_CRYPTO_GENERIC_HASH_H
#define CASTLANE_BASE_CRYPTO_GENERIC_HASH_H

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/byte_array.h"
#include "base/crypto/openssl_util.h"

namespace base {

// A message digest from a fixed menu. The numbers of Type are part of the interface. A type
// outside the menu gives a hash that ignores its data and yields an empty digest.
class GenericHash {
 public:
  enum Type : std::int32_t {
    SHA1 = 1,
    BLAKE2b512 = 2,
    BLAKE2s256 = 3,
    SHA224 = 4,
    SHA256 = 5,
    SHA384 = 6,
    SHA512 = 7,
  };

  explicit GenericHash(Type type);

  static ByteArray hash(Type type, const void* data, std::size_t size);
  static ByteArray hash(Type type, std::string_view data);
  static ByteArray hash(Type type, const ByteArray& data);

  void addData(const void* data, std::size_t size);
  void addData(std::string_view data);
  void addData(const ByteArray& data);
  // Finishes the computation; reset() starts the next one.
  ByteArray result();
  void reset();

 private:
  EVP_MD_CTX_ptr context_;
  const EVP_MD* md_ = nullptr;
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_GENERIC_HASH_H
