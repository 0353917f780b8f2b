#include "base/crypto/session/message_encryptor_openssl.h"

#include <openssl/evp.h>

#include <climits>
#include <utility>

#include "base/crypto/session/aead_parameters.h"
#include "base/crypto/session/large_number_increment.h"
#include "base/log_msg.h"

namespace base {
namespace {

std::unique_ptr<MessageEncryptor> create(CipherType type, const ByteArray& key,
                                         const ByteArray& iv) {
  EVP_CIPHER_CTX_ptr context = createMessageCipher(type, CipherMode::ENCRYPT, key, iv);
  if (!context) return nullptr;
  return std::make_unique<MessageEncryptorOpenssl>(std::move(context), iv);
}

}  // namespace

std::unique_ptr<MessageEncryptor> MessageEncryptorOpenssl::createForAes256Gcm(
    const ByteArray& key, const ByteArray& iv) {
  return create(CipherType::AES256_GCM, key, iv);
}

std::unique_ptr<MessageEncryptor> MessageEncryptorOpenssl::createForChaCha20Poly1305(
    const ByteArray& key, const ByteArray& iv) {
  return create(CipherType::CHACHA20_POLY1305, key, iv);
}

MessageEncryptorOpenssl::MessageEncryptorOpenssl(EVP_CIPHER_CTX_ptr context,
                                                 const ByteArray& nonce)
    : context_(std::move(context)), nonce_(nonce) {}

MessageEncryptorOpenssl::~MessageEncryptorOpenssl() = default;

std::size_t MessageEncryptorOpenssl::encryptedDataSize(std::size_t inSize) {
  return inSize + kAeadTagSize;
}

bool MessageEncryptorOpenssl::encrypt(const std::uint8_t* in, std::size_t inSize,
                                      std::uint8_t* out) {
  if (inSize > static_cast<std::size_t>(INT_MAX)) return false;
  if (EVP_EncryptInit_ex(context_.get(), nullptr, nullptr, nullptr, nonce_.data()) != 1) {
    LOG(WARNING) << "EVP_EncryptInit_ex failed";
    return false;
  }
  int length = 0;
  if (EVP_EncryptUpdate(context_.get(), out + kAeadTagSize, &length, in,
                        static_cast<int>(inSize)) != 1) {
    LOG(WARNING) << "EVP_EncryptUpdate failed";
    return false;
  }
  int tail = 0;
  if (EVP_EncryptFinal_ex(context_.get(), out + kAeadTagSize + length, &tail) != 1) {
    LOG(WARNING) << "EVP_EncryptFinal_ex failed";
    return false;
  }
  if (EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_AEAD_GET_TAG, static_cast<int>(kAeadTagSize),
                          out) != 1) {
    LOG(WARNING) << "EVP_CIPHER_CTX_ctrl failed";
    return false;
  }
  largeNumberIncrement(&nonce_);
  return true;
}

}  // namespace base
