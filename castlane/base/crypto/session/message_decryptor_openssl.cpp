#include "base/crypto/session/message_decryptor_openssl.h"

#include <openssl/evp.h>

#include <climits>
#include <utility>

#include "base/crypto/session/aead_parameters.h"
#include "base/crypto/session/large_number_increment.h"
#include "base/log_msg.h"

namespace base {
namespace {

std::unique_ptr<MessageDecryptor> create(CipherType type, const ByteArray& key,
                                         const ByteArray& iv) {
  EVP_CIPHER_CTX_ptr context = createMessageCipher(type, CipherMode::DECRYPT, key, iv);
  if (!context) return nullptr;
  return std::make_unique<MessageDecryptorOpenssl>(std::move(context), iv);
}

}  // namespace

std::unique_ptr<MessageDecryptor> MessageDecryptorOpenssl::createForAes256Gcm(
    const ByteArray& key, const ByteArray& iv) {
  return create(CipherType::AES256_GCM, key, iv);
}

std::unique_ptr<MessageDecryptor> MessageDecryptorOpenssl::createForChaCha20Poly1305(
    const ByteArray& key, const ByteArray& iv) {
  return create(CipherType::CHACHA20_POLY1305, key, iv);
}

MessageDecryptorOpenssl::MessageDecryptorOpenssl(EVP_CIPHER_CTX_ptr context,
                                                 const ByteArray& nonce)
    : context_(std::move(context)), nonce_(nonce) {}

MessageDecryptorOpenssl::~MessageDecryptorOpenssl() = default;

std::size_t MessageDecryptorOpenssl::decryptedDataSize(std::size_t inSize) {
  return inSize < kAeadTagSize ? 0 : inSize - kAeadTagSize;
}

bool MessageDecryptorOpenssl::decrypt(const std::uint8_t* in, std::size_t inSize,
                                      std::uint8_t* out) {
  // A message without a whole tag cannot be genuine.
  if (inSize < kAeadTagSize) {
    LOG(WARNING) << "Encrypted message shorter than its tag:" << inSize;
    return false;
  }
  const std::size_t textSize = inSize - kAeadTagSize;
  if (textSize > static_cast<std::size_t>(INT_MAX)) return false;
  if (EVP_DecryptInit_ex(context_.get(), nullptr, nullptr, nullptr, nonce_.data()) != 1) {
    LOG(WARNING) << "EVP_DecryptInit_ex failed";
    return false;
  }
  int length = 0;
  if (EVP_DecryptUpdate(context_.get(), out, &length, in + kAeadTagSize,
                        static_cast<int>(textSize)) != 1) {
    LOG(WARNING) << "EVP_DecryptUpdate failed";
    return false;
  }
  if (EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_AEAD_SET_TAG, static_cast<int>(kAeadTagSize),
                          const_cast<std::uint8_t*>(in)) != 1) {
    LOG(WARNING) << "EVP_CIPHER_CTX_ctrl failed";
    return false;
  }
  int tail = 0;
  if (EVP_DecryptFinal_ex(context_.get(), out + length, &tail) != 1) {
    LOG(WARNING) << "EVP_DecryptFinal_ex failed";
    return false;
  }
  largeNumberIncrement(&nonce_);
  return true;
}

}  // namespace base
