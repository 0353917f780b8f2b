#ifndef ZEPH_COMMON_ENCRYPT_BASE64_H
#define ZEPH_COMMON_ENCRYPT_BASE64_H

#include <string>

// Base64 of the web-service texts (standard alphabet, "=" padding, no line breaks).
// Decoding skips blanks and control bytes and stops at the first other byte outside the
// alphabet, "=" included.
struct EncryptBase64 {
  // "" for a null pointer or length 0.
  static std::string Base64Encode(const char* data, int length);
  // "" for a null pointer.
  static std::string Base64Decode(const char* text, int length);
  static std::string Base64EncodeRaw(const char* begin, const char* end);
  // "" when begin is not before end.
  static std::string Base64DecodeRaw(const char* begin, const char* end);
};

#endif  // ZEPH_COMMON_ENCRYPT_BASE64_H
