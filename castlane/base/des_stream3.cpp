#include "base/des_stream3.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/crypto/openssl_util.h"

namespace base {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;
constexpr std::size_t kMaxPadding = 8;

// The value of a Base64 character; anything outside the alphabet counts as 0.
std::uint8_t valueOf(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;
}

}  // namespace

DESStream3::DESStream3(std::string_view key) {
  std::copy_n(key.begin(), std::min(key.size(), kKeySize), key_.begin());
}

std::optional<ByteArray> DESStream3::run(const std::uint8_t* data, std::size_t length,
                                         bool encrypt) {
  EVP_CIPHER_CTX_ptr context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_CipherInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, key_.data(), nullptr,
                        encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    return std::nullopt;
  }
  ByteArray out(length + kBlockSize);
  int written = 0;
  int tail = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, data, static_cast<int>(length)) != 1 ||
      EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) != 1) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

std::optional<ByteArray> DESStream3::EncodeData(const char* data, int length) {
  if (length < 0 || (length > 0 && !data) || length > INT_MAX - static_cast<int>(kBlockSize)) {
    return std::nullopt;
  }
  const std::size_t size = static_cast<std::size_t>(length);
  const std::size_t padding = kBlockSize - size % kBlockSize;
  ByteArray padded(size + padding, static_cast<std::uint8_t>(padding));
  if (size > 0) std::memcpy(padded.data(), data, size);
  std::optional<ByteArray> result = run(padded.data(), padded.size(), true);
  memZero(&padded);
  result_length_ = result ? static_cast<int>(result->size()) : 0;
  return result;
}

std::optional<ByteArray> DESStream3::DecodeData(const std::uint8_t* data, int length) {
  result_length_ = 0;
  // Not even one block, or a torn one: not something this codec wrote.
  if (!data || length < static_cast<int>(kBlockSize) || length % kBlockSize != 0) {
    return std::nullopt;
  }
  std::optional<ByteArray> plain = run(data, static_cast<std::size_t>(length), false);
  if (!plain) return std::nullopt;
  const std::size_t padding = plain->back();
  if (padding > kMaxPadding) return std::nullopt;
  plain->resize(plain->size() - padding);
  result_length_ = static_cast<int>(plain->size());
  return plain;
}

std::string DESStream3::Base64Encode(const std::uint8_t* data, int length) {
  std::string text;
  if (!data || length <= 0) return text;
  const std::size_t size = static_cast<std::size_t>(length);
  std::size_t lineUsed = 0;
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    for (int shift : {18, 12, 6, 0}) text += kAlphabet[(group >> shift) & 0x3F];
    lineUsed += 4;
    if (lineUsed == kLineLength) {
      text += "\r\n";
      lineUsed = 0;
    }
  }
  if (size - i == 1) {
    const std::uint32_t group = data[i] << 16;
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += "==";
  } else if (size - i == 2) {
    const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8);
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += kAlphabet[(group >> 6) & 0x3F];
    text += '=';
  }
  return text;
}

ByteArray DESStream3::Base64Decode(const char* text, int length) {
  ByteArray bytes;
  if (!text || length <= 0) return bytes;
  const std::size_t size = static_cast<std::size_t>(length);
  std::size_t position = 0;
  while (position < size) {
    if (text[position] == '\r' || text[position] == '\n') {
      ++position;
      continue;
    }
    // A group is four characters; at the end of the text it is what remains.
    const std::size_t available = std::min<std::size_t>(4, size - position);
    const char* c = text + position;
    position += available;
    if (available < 2) break;
    bytes.push_back(static_cast<std::uint8_t>((valueOf(c[0]) << 2) | (valueOf(c[1]) >> 4)));
    if (available < 3 || c[2] == '=') continue;
    bytes.push_back(static_cast<std::uint8_t>((valueOf(c[1]) << 4) | (valueOf(c[2]) >> 2)));
    if (available < 4 || c[3] == '=') continue;
    bytes.push_back(static_cast<std::uint8_t>((valueOf(c[2]) << 6) | valueOf(c[3])));
  }
  return bytes;
}

}  // namespace base
