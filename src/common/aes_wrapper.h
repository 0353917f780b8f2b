#ifndef ZEPH_COMMON_AES_WRAPPER_H
#define ZEPH_COMMON_AES_WRAPPER_H

#include <string>

#include "base/aes_wrapper.h"

namespace encryptbase {

// The base library's AES-256 codec (same steps, Base64 and percent-encoding) with two
// differences: percent-decoding turns "+" into a space (see EncryptUrlHelper::UrlDecode),
// and two variants use the deployment's default AES key. ECB without integrity protection
// is the web services' and the settings file's format; add no new uses of it.
class CAESWrapper : public base::CAESWrapper {
 public:
  static std::string urldecoder_base64_aes_256_ecb_decrypt(const std::string& key,
                                                           const std::string& text);
  static std::string base64_aes_256_ecb_encrypt_with_default_pkey(const std::string& plain);
  static std::string base64_aes_256_ecb_decrypt_with_default_pkey(const std::string& text);
};

}  // namespace encryptbase

#endif  // ZEPH_COMMON_AES_WRAPPER_H
