#include "base/base64_codec.h"

#include <array>
#include <cstdint>

namespace base::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table) entry = kNotInAlphabet;
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr auto kDecodeTable = makeDecodeTable();

}  // namespace

std::string Base64Encode(const char* data, int length) {
  if (data == nullptr || length <= 0) return {};
  return Base64EncodeRaw(data, data + length);
}

std::string Base64EncodeRaw(const char* begin, const char* end) {
  if (begin == nullptr || end <= begin) return {};
  const auto* in = reinterpret_cast<const unsigned char*>(begin);
  const std::size_t size = static_cast<std::size_t>(end - begin);
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const std::uint32_t group = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
    out += kAlphabet[(group >> 18) & 0x3F];
    out += kAlphabet[(group >> 12) & 0x3F];
    out += kAlphabet[(group >> 6) & 0x3F];
    out += kAlphabet[group & 0x3F];
  }
  if (const std::size_t rest = size - i; rest > 0) {
    const std::uint32_t group = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
    out += kAlphabet[(group >> 18) & 0x3F];
    out += kAlphabet[(group >> 12) & 0x3F];
    out += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    out += '=';
  }
  return out;
}

std::string Base64Decode(const char* text, int length) {
  if (text == nullptr || length <= 0) return {};
  return Base64DecodeRaw(text, text + length);
}

std::string Base64DecodeRaw(const char* begin, const char* end) {
  std::string out;
  if (begin == nullptr || end <= begin) return out;
  out.reserve(static_cast<std::size_t>(end - begin) / 4 * 3 + 2);
  std::uint32_t group = 0;
  int symbols = 0;
  for (const char* p = begin; p != end; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < '!') continue;
    const std::uint8_t value = kDecodeTable[byte];
    if (value == kNotInAlphabet) break;
    group = (group << 6) | value;
    if (++symbols == 4) {
      out += static_cast<char>((group >> 16) & 0xFF);
      out += static_cast<char>((group >> 8) & 0xFF);
      out += static_cast<char>(group & 0xFF);
      group = 0;
      symbols = 0;
    }
  }
  if (symbols == 2) {
    out += static_cast<char>((group >> 4) & 0xFF);
  } else if (symbols == 3) {
    out += static_cast<char>((group >> 10) & 0xFF);
    out += static_cast<char>((group >> 2) & 0xFF);
  }
  return out;
}

}  // namespace base::Base64
