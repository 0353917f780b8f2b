#ifndef CASTLANE_BASE_AES_WRAPPER_H
#define CASTLANE_BASE_AES_WRAPPER_H

#include <string>

namespace base {

// AES-256 over byte strings with PKCS#7 padding, in the forms the product's web services
// expect (ECB without integrity protection is their format; add no new uses of it).
// The first 32 bytes of the key text are the raw key, the first 16 of the IV text the
// CBC vector; a shorter key or IV text gives an empty result. Every failure gives "".
class CAESWrapper {
 public:
  static std::string aes_256_ecb_encrypt(const std::string& key, const std::string& plain);
  static std::string aes_256_ecb_decrypt(const std::string& key, const std::string& cipher);
  static std::string aes_256_cbc_encrypt(const std::string& key, const std::string& iv,
                                         const std::string& plain);

  // Base64 of the ciphertext; decoding reads Base64 leniently (see base::Base64).
  static std::string base64_aes_256_ecb_encrypt(const std::string& key, const std::string& plain);
  static std::string base64_aes_256_ecb_decrypt(const std::string& key, const std::string& text);

  // Percent-encoded Base64 of the ciphertext; decoding keeps "+" as "+".
  static std::string urlencoder_base64_aes_256_ecb_encrypt(const std::string& key,
                                                           const std::string& plain);
  static std::string urldecoder_base64_aes_256_ecb_decrypt(const std::string& key,
                                                           const std::string& text);
};

}  // namespace base

#endif  // CASTLANE_BASE_AES_WRAPPER_H
