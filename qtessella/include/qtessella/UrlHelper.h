// Percent-encoding and plain Base64 (RFC 4648 alphabet with "=" padding).
#pragma once

#include <string>

#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT UrlHelper {
 public:
  // Keeps A-Z, a-z, 0-9 and "-_.~"; every other byte becomes %XX (a space is %20).
  static std::string UrlEncode(const std::string &text);
  // As UrlEncode, but also keeps "&", "=" and "+" so an assembled query keeps its separators.
  static std::string UrlEncodeWithComponents(const std::string &text);
  // %XX becomes its byte (either case); a "%" without two hex digits after it stays.
  static std::string UrlDecode(const char *text);
  static std::string char2hex(char c);
};

class QTESSELLA_EXPORT Base64 {
 public:
  static std::string Base64EncodeRaw(const char *begin, const char *end);
  static std::string Base64Encode(const char *data, int length);
  // Skips characters below "!", stops at the first character outside the alphabet ("=" too).
  static std::string Base64DecodeRaw(const char *begin, const char *end);
  static std::string Base64Decode(const char *data, int length);
};
