#ifndef ZEPH_COMMON_AES_WRAPPER_H
#define ZEPH_COMMON_AES_WRAPPER_H

#include <string>

namespace encryptbase {

// AES-256 with PKCS#7 padding in the forms the web services and the settings file use
// (ECB without integrity protection is their format; add no new uses of it). The first
// 32 bytes of the key text are the key; every failure gives "".
class CAESWrapper {
 public:
  static std::string aes_256_ecb_encrypt(const std::string& key, const std::string& plain);
  static std::string aes_256_ecb_decrypt(const std::string& key, const std::string& cipher);
  static std::string aes_256_cbc_encrypt(const std::string& key, const std::string& iv,
                                         const std::string& plain);
  static std::string base64_aes_256_ecb_encrypt(const std::string& key, const std::string& plain);
  static std::string base64_aes_256_ecb_decrypt(const std::string& key, const std::string& text);
  static std::string urlencoder_base64_aes_256_ecb_encrypt(const std::string& key,
                                                           const std::string& plain);
  // Percent-decoding here turns "+" into a space (see EncryptUrlHelper::UrlDecode).
  static std::string urldecoder_base64_aes_256_ecb_decrypt(const std::string& key,
                                                           const std::string& text);
  // The same with the deployment's default AES key.
  static std::string base64_aes_256_ecb_encrypt_with_default_pkey(const std::string& plain);
  static std::string base64_aes_256_ecb_decrypt_with_default_pkey(const std::string& text);
};

}  // namespace encryptbase

#endif  // ZEPH_COMMON_AES_WRAPPER_H
