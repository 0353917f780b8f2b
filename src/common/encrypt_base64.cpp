#include "common/encrypt_base64.h"

#include "base/base64_codec.h"

// The base library's lenient Base64 follows the same rules.
std::string EncryptBase64::Base64Encode(const char* data, int length) {
  return base::Base64::Base64Encode(data, length);
}

std::string EncryptBase64::Base64Decode(const char* text, int length) {
  return base::Base64::Base64Decode(text, length);
}

std::string EncryptBase64::Base64EncodeRaw(const char* begin, const char* end) {
  return base::Base64::Base64EncodeRaw(begin, end);
}

std::string EncryptBase64::Base64DecodeRaw(const char* begin, const char* end) {
  return base::Base64::Base64DecodeRaw(begin, end);
}
