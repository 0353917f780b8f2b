#ifndef CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_H
#define CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_H

#include <cstddef>
#include <cstdint>

namespace base {

// Opens each incoming channel message. The caller sizes the output by decryptedDataSize.
class MessageDecryptor {
 public:
  virtual ~MessageDecryptor() = default;
  virtual std::size_t decryptedDataSize(std::size_t inSize) = 0;
  virtual bool decrypt(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out) = 0;
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_MESSAGE_DECRYPTOR_H
