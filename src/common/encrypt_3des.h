#ifndef ZEPH_COMMON_ENCRYPT_3DES_H
#define ZEPH_COMMON_ENCRYPT_3DES_H

#include <string>

// The log encoding of usage-log and crash-log uploads: 3DES under the deployment's log
// key, line-broken Base64, then percent-encoding.
struct Encrypt3DES {
  // "" when encryption fails.
  static std::string URLEncoder_B64_3DES_Log(const char* data, int length);
  // The plaintext up to its first zero byte; "" when it does not decrypt.
  static std::string URLDecoder_B64_3DES_Log(const std::string& text);
};

#endif  // ZEPH_COMMON_ENCRYPT_3DES_H
