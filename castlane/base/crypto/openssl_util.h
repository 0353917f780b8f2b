#ifndef CASTLANE_BASE_CRYPTO_OPENSSL_UTIL_H
#define CASTLANE_BASE_CRYPTO_OPENSSL_UTIL_H

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/byte_array.h"

// Owners of OpenSSL objects, one named deleter per kind, the AEAD cipher factory of the
// message encryptors, and wiping of secrets.
namespace base {

struct BIGNUM_Deleter {
  void operator()(BIGNUM* bignum) const;  // clears the digits before it frees them
};
struct BIGNUM_CTX_Deleter {
  void operator()(BN_CTX* context) const;
};
struct EVP_CIPHER_CTX_Deleter {
  void operator()(EVP_CIPHER_CTX* context) const;  // resets (wipes the key), then frees
};
struct EVP_PKEY_CTX_Deleter {
  void operator()(EVP_PKEY_CTX* context) const;
};
struct EVP_PKEY_Deleter {
  void operator()(EVP_PKEY* key) const;
};
struct EVP_MD_CTX_Deleter {
  void operator()(EVP_MD_CTX* context) const;
};

using EVP_CIPHER_CTX_ptr = std::unique_ptr<EVP_CIPHER_CTX, EVP_CIPHER_CTX_Deleter>;
using EVP_PKEY_CTX_ptr = std::unique_ptr<EVP_PKEY_CTX, EVP_PKEY_CTX_Deleter>;
using EVP_PKEY_ptr = std::unique_ptr<EVP_PKEY, EVP_PKEY_Deleter>;
using EVP_MD_CTX_ptr = std::unique_ptr<EVP_MD_CTX, EVP_MD_CTX_Deleter>;

enum class CipherType : std::int32_t { AES256_GCM = 0, CHACHA20_POLY1305 = 1 };
enum class CipherMode : std::int32_t { ENCRYPT = 0, DECRYPT = 1 };

// A cipher context with algorithm, direction, key and IV length set but no IV: the caller
// gives the IV of each message. Empty, with one warning line naming the failed step, on failure.
EVP_CIPHER_CTX_ptr createCipher(CipherType type, CipherMode mode, const ByteArray& key,
                                int ivLength);

// Overwrite with zeros in a way the compiler keeps; lengths stay. Null or empty: nothing.
void memZero(void* data, std::size_t size);
void memZero(std::string* text);
void memZero(std::u16string* text);
void memZero(ByteArray* bytes);

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_OPENSSL_UTIL_H
