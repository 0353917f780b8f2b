#include "base/crypto/session/aead_parameters.h"

#include "base/log_msg.h"

namespace base {

EVP_CIPHER_CTX_ptr createMessageCipher(CipherType type, CipherMode mode, const ByteArray& key,
                                       const ByteArray& iv) {
  if (key.size() != kAeadKeySize || iv.size() != kAeadNonceSize) {
    LOG(ERROR) << "Key size: " << key.size() << " IV size: " << iv.size();
    return nullptr;
  }
  return createCipher(type, mode, key, static_cast<int>(kAeadNonceSize));
}

}  // namespace base
