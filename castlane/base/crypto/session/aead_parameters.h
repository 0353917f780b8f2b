#ifndef CASTLANE_BASE_CRYPTO_SESSION_AEAD_PARAMETERS_H
#define CASTLANE_BASE_CRYPTO_SESSION_AEAD_PARAMETERS_H

#include <cstddef>

#include "base/byte_array.h"
#include "base/crypto/openssl_util.h"

namespace base {

inline constexpr std::size_t kAeadKeySize = 32;
inline constexpr std::size_t kAeadNonceSize = 12;
inline constexpr std::size_t kAeadTagSize = 16;

// The message ciphers' context for `type` and `mode`: null, with an error line naming both
// sizes, unless the key has 32 bytes and the IV 12.
EVP_CIPHER_CTX_ptr createMessageCipher(CipherType type, CipherMode mode, const ByteArray& key,
                                       const ByteArray& iv);

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_AEAD_PARAMETERS_H
