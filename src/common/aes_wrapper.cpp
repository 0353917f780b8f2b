#include "common/aes_wrapper.h"

#include "common/built_in_keys.h"
#include "common/encrypt_url_helper.h"

namespace encryptbase {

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
