#include "base/crypto/openssl_util.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "base/log_msg.h"

namespace base {

void BIGNUM_Deleter::operator()(BIGNUM* bignum) const { BN_clear_free(bignum); }
void BIGNUM_CTX_Deleter::operator()(BN_CTX* context) const { BN_CTX_free(context); }
void EVP_CIPHER_CTX_Deleter::operator()(EVP_CIPHER_CTX* context) const {
  EVP_CIPHER_CTX_reset(context);
  EVP_CIPHER_CTX_free(context);
}
void EVP_PKEY_CTX_Deleter::operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
void EVP_PKEY_Deleter::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
void EVP_MD_CTX_Deleter::operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }

namespace {

const EVP_CIPHER* cipherOf(CipherType type) {
  switch (type) {
    case CipherType::AES256_GCM:
      return EVP_aes_256_gcm();
    case CipherType::CHACHA20_POLY1305:
      return EVP_chacha20_poly1305();
  }
  return nullptr;
}

// 1 encrypts, 0 decrypts, -1 leaves the direction as it is.
int directionOf(CipherMode mode) {
  switch (mode) {
    case CipherMode::ENCRYPT:
      return 1;
    case CipherMode::DECRYPT:
      return 0;
  }
  return -1;
}

}  // namespace

EVP_CIPHER_CTX_ptr createCipher(CipherType type, CipherMode mode, const ByteArray& key,
                                int ivLength) {
  EVP_CIPHER_CTX_ptr context(EVP_CIPHER_CTX_new());
  if (!context) {
    LOG(WARNING) << "EVP_CIPHER_CTX_new failed";
    return nullptr;
  }
  const int direction = directionOf(mode);
  if (EVP_CipherInit_ex(context.get(), cipherOf(type), nullptr, nullptr, nullptr, direction) !=
      1) {
    LOG(WARNING) << "EVP_EncryptInit_ex failed";
    return nullptr;
  }
  if (EVP_CIPHER_CTX_set_key_length(context.get(), static_cast<int>(key.size())) != 1) {
    LOG(WARNING) << "EVP_CIPHER_CTX_set_key_length failed";
    return nullptr;
  }
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_IVLEN, ivLength, nullptr) != 1) {
    LOG(WARNING) << "EVP_CIPHER_CTX_ctrl failed";
    return nullptr;
  }
  if (EVP_CipherInit_ex(context.get(), nullptr, nullptr, key.data(), nullptr, direction) != 1) {
    LOG(WARNING) << "EVP_EncryptInit_ex failed";
    return nullptr;
  }
  return context;
}

void memZero(void* data, std::size_t size) {
  if (data && size > 0) OPENSSL_cleanse(data, size);
}

void memZero(std::string* text) {
  if (text) memZero(text->data(), text->size());
}

void memZero(std::u16string* text) {
  if (text) memZero(text->data(), text->size() * sizeof(char16_t));
}

void memZero(ByteArray* bytes) {
  if (bytes) memZero(bytes->data(), bytes->size());
}

}  // namespace base
