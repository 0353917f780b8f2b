#ifndef ZEPH_COMMON_ENCRYPT_URL_HELPER_H
#define ZEPH_COMMON_ENCRYPT_URL_HELPER_H

#include <string>

// Percent-encoding of the texts the program puts into URLs and request bodies.
struct EncryptUrlHelper {
  // Keeps A-Z, a-z, 0-9, "-", "_", ".", "~"; every other byte becomes "%XX" (upper case).
  static std::string UrlEncode(const std::string& text);
  // As UrlEncode, but "&", "=" and "+" stay, so a ready-made query keeps its separators.
  static std::string UrlEncodeWithComponents(const std::string& text);
  // "+" becomes a space; "%" and two hexadecimal digits (either case) become that byte; a
  // "%" without two such digits stays a literal "%". Reads up to the terminating NUL.
  static std::string UrlDecode(const char* text);
  // Two upper-case hexadecimal digits, high half first.
  static std::string char2hex(char byte);
};

// 0-9 for "0"-"9", 10-15 for "a"-"f" and "A"-"F", 255 for anything else.
unsigned char hex_char_to_value(char c);

#endif  // ZEPH_COMMON_ENCRYPT_URL_HELPER_H
