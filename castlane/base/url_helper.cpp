#include "base/url_helper.h"

#include <cstring>
#include <string_view>

namespace base::UrlHelper {
namespace {

bool isUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

std::string encode(const std::string& text, std::string_view alsoKept) {
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    if (isUnreserved(c) || alsoKept.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += char2hex(c);
    }
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string UrlEncode(const std::string& text) { return encode(text, {}); }

std::string UrlEncodeWithComponents(const std::string& text) { return encode(text, "&=+"); }

std::string char2hex(char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const auto value = static_cast<unsigned char>(byte);
  return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string UrlDecode(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  const std::size_t size = std::strlen(text);
  out.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] == '%' && i + 2 < size && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace base::UrlHelper
