#ifndef CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_FAKE_H
#define CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_FAKE_H

#include <cstring>

#include "base/crypto/session/message_encryptor.h"

namespace base {

// Passes messages through unchanged: every channel starts with it, before the handshake.
class MessageEncryptorFake final : public MessageEncryptor {
 public:
  std::size_t encryptedDataSize(std::size_t inSize) override { return inSize; }
  bool encrypt(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out) override {
    if (inSize > 0) std::memcpy(out, in, inSize);
    return true;
  }
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_FAKE_H
