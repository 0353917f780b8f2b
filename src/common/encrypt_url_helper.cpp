#include "common/encrypt_url_helper.h"

#include <algorithm>

#include "base/url_helper.h"

std::string EncryptUrlHelper::UrlEncode(const std::string& text) {
  return base::UrlHelper::UrlEncode(text);
}

std::string EncryptUrlHelper::UrlEncodeWithComponents(const std::string& text) {
  return base::UrlHelper::UrlEncodeWithComponents(text);
}

std::string EncryptUrlHelper::UrlDecode(const char* text) {
  if (text == nullptr) return {};
  // The base decoder keeps "+"; here it stands for a space. "+" is neither "%" nor a
  // hexadecimal digit, so turning it into a space first changes nothing else.
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return base::UrlHelper::UrlDecode(spaced.c_str());
}

std::string EncryptUrlHelper::char2hex(char byte) { return base::UrlHelper::char2hex(byte); }

unsigned char hex_char_to_value(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned char>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned char>(c - 'A' + 10);
  return 255;
}
