#include "qtessella/UrlHelper.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int alphabetValue(char c) {
  const char *found = c != '\0' ? std::strchr(kAlphabet, c) : nullptr;
  return found != nullptr ? int(found - kAlphabet) : -1;
}

std::string encodeKeeping(const std::string &text, const char *alsoKept) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (unreserved(byte) || (c != '\0' && std::strchr(alsoKept, c) != nullptr)) {
      out.push_back(c);
    } else {
      out += '%' + UrlHelper::char2hex(c);
    }
  }
  return out;
}

}  // namespace

std::string UrlHelper::UrlEncode(const std::string &text) { return encodeKeeping(text, ""); }

std::string UrlHelper::UrlEncodeWithComponents(const std::string &text) {
  return encodeKeeping(text, "&=+");
}

std::string UrlHelper::UrlDecode(const char *text) {
  std::string out;
  if (text == nullptr) return out;
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '%' && i + 2 < length && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      out.push_back(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string UrlHelper::char2hex(char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string Base64::Base64EncodeRaw(const char *begin, const char *end) {
  std::string out;
  if (begin == nullptr || end <= begin) return out;
  const auto *bytes = reinterpret_cast<const unsigned char *>(begin);
  const size_t length = size_t(end - begin);
  out.reserve((length + 2) / 3 * 4);
  for (size_t i = 0; i < length; i += 3) {
    const size_t left = length - i;
    const unsigned value = (unsigned(bytes[i]) << 16) |
                           (left > 1 ? unsigned(bytes[i + 1]) << 8 : 0U) |
                           (left > 2 ? unsigned(bytes[i + 2]) : 0U);
    out.push_back(kAlphabet[(value >> 18) & 63]);
    out.push_back(kAlphabet[(value >> 12) & 63]);
    out.push_back(left > 1 ? kAlphabet[(value >> 6) & 63] : '=');
    out.push_back(left > 2 ? kAlphabet[value & 63] : '=');
  }
  return out;
}

std::string Base64::Base64Encode(const char *data, int length) {
  if (data == nullptr || length <= 0) return {};
  return Base64EncodeRaw(data, data + length);
}

std::string Base64::Base64DecodeRaw(const char *begin, const char *end) {
  std::string out;
  if (begin == nullptr || end <= begin) return out;
  unsigned group = 0;
  int collected = 0;
  for (const char *p = begin; p < end; ++p) {
    if (static_cast<unsigned char>(*p) < '!') continue;
    const int value = alphabetValue(*p);
    if (value < 0) break;
    group = (group << 6) | unsigned(value);
    if (++collected == 4) {
      out.push_back(char((group >> 16) & 0xFF));
      out.push_back(char((group >> 8) & 0xFF));
      out.push_back(char(group & 0xFF));
      group = 0;
      collected = 0;
    }
  }
  if (collected == 2) {
    out.push_back(char((group >> 4) & 0xFF));
  } else if (collected == 3) {
    out.push_back(char((group >> 10) & 0xFF));
    out.push_back(char((group >> 2) & 0xFF));
  }
  return out;
}

std::string Base64::Base64Decode(const char *data, int length) {
  if (data == nullptr) return {};
  return Base64DecodeRaw(data, data + std::max(length, 0));
}
