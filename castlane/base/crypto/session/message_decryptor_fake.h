#ifndef CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_FAKE_H
#define CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_FAKE_H

#include <cstring>

#include "base/crypto/session/message_decryptor.h"

namespace base {

// Passes messages through unchanged: every channel starts with it, before the handshake.
class MessageDecryptorFake final : public MessageDecryptor {
 public:
  std::size_t decryptedDataSize(std::size_t inSize) override { return inSize; }
  bool decrypt(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out) override {
    if (inSize > 0) std::memcpy(out, in, inSize);
    return true;
  }
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_FAKE_H
