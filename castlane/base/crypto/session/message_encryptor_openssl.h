#ifndef CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_OPENSSL_H
#define CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_OPENSSL_H

#include <memory>

#include "base/byte_array.h"
#include "base/crypto/openssl_util.h"
#include "base/crypto/session/message_encryptor.h"

namespace base {

// Seals each message with AES-256-GCM or ChaCha20-Poly1305 as the 16-byte tag followed by the
// ciphertext. The 12-byte nonce is implicit: it starts at the IV and counts messages, advancing
// only after a message was sealed.
class MessageEncryptorOpenssl final : public MessageEncryptor {
 public:
  // Key of 32 bytes and IV of 12, else null with an error line.
  static std::unique_ptr<MessageEncryptor> createForAes256Gcm(const ByteArray& key,
                                                              const ByteArray& iv);
  static std::unique_ptr<MessageEncryptor> createForChaCha20Poly1305(const ByteArray& key,
                                                                     const ByteArray& iv);

  MessageEncryptorOpenssl(EVP_CIPHER_CTX_ptr context, const ByteArray& nonce);
  ~MessageEncryptorOpenssl() override;

  std::size_t encryptedDataSize(std::size_t inSize) override;
  bool encrypt(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out) override;

 private:
  EVP_CIPHER_CTX_ptr context_;
  ByteArray nonce_;
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_OPENSSL_H
