#include "common/aes_wrapper.h"

#include "base/aes_wrapper.h"
#include "common/built_in_keys.h"
#include "common/encrypt_url_helper.h"

// The base library's codec runs the same steps with the same Base64 and percent-encoding;
// only percent-decoding differs ("+" is a space here).
namespace encryptbase {

std::string CAESWrapper::aes_256_ecb_encrypt(const std::string& key, const std::string& plain) {
  return base::CAESWrapper::aes_256_ecb_encrypt(key, plain);
}

std::string CAESWrapper::aes_256_ecb_decrypt(const std::string& key, const std::string& cipher) {
  return base::CAESWrapper::aes_256_ecb_decrypt(key, cipher);
}

std::string CAESWrapper::aes_256_cbc_encrypt(const std::string& key, const std::string& iv,
                                             const std::string& plain) {
  return base::CAESWrapper::aes_256_cbc_encrypt(key, iv, plain);
}

std::string CAESWrapper::base64_aes_256_ecb_encrypt(const std::string& key,
                                                    const std::string& plain) {
  return base::CAESWrapper::base64_aes_256_ecb_encrypt(key, plain);
}

std::string CAESWrapper::base64_aes_256_ecb_decrypt(const std::string& key,
                                                    const std::string& text) {
  return base::CAESWrapper::base64_aes_256_ecb_decrypt(key, text);
}

std::string CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(const std::string& key,
                                                               const std::string& plain) {
  return base::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(key, plain);
}

std::string CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(const std::string& key,
                                                               const std::string& text) {
  return base64_aes_256_ecb_decrypt(key, EncryptUrlHelper::UrlDecode(text.c_str()));
}

std::string CAESWrapper::base64_aes_256_ecb_encrypt_with_default_pkey(const std::string& plain) {
  return base64_aes_256_ecb_encrypt(defaultEncryptKey(), plain);
}

std::string CAESWrapper::base64_aes_256_ecb_decrypt_with_default_pkey(const std::string& text) {
  return base64_aes_256_ecb_decrypt(defaultEncryptKey(), text);
}

}  // namespace encryptbase
