#ifndef CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_H
#define CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_H

#include <cstddef>
#include <cstdint>

namespace base {

// Seals each outgoing channel message. The caller sizes the output by encryptedDataSize.
class MessageEncryptor {
 public:
  virtual ~MessageEncryptor() = default;
  virtual std::size_t encryptedDataSize(std::size_t inSize) = 0;
  virtual bool encrypt(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out) = 0;
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_ENCRYPTOR_H
