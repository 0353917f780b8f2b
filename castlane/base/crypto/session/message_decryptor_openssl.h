#ifndef CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_OPENSSL_H
#define CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_OPENSSL_H

#include <memory>

#include "base/byte_array.h"
#include "base/crypto/openssl_util.h"
#include "base/crypto/session/message_decryptor.h"

namespace base {

// Opens messages sealed by MessageEncryptorOpenssl with the same key and starting nonce. A
// forged, damaged, reordered or replayed message, or one shorter than the tag, fails and
// leaves the nonce where it was.
class MessageDecryptorOpenssl final : public MessageDecryptor {
 public:
  // Key of 32 bytes and IV of 12, else null with an error line.
  static std::unique_ptr<MessageDecryptor> createForAes256Gcm(const ByteArray& key,
                                                              const ByteArray& iv);
  static std::unique_ptr<MessageDecryptor> createForChaCha20Poly1305(const ByteArray& key,
                                                                     const ByteArray& iv);

  MessageDecryptorOpenssl(EVP_CIPHER_CTX_ptr context, const ByteArray& nonce);
  ~MessageDecryptorOpenssl() override;

  // 0 for a message shorter than the tag.
  std::size_t decryptedDataSize(std::size_t inSize) override;
  bool decrypt(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out) override;

 private:
  EVP_CIPHER_CTX_ptr context_;
  ByteArray nonce_;
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_OPENSSL_H
