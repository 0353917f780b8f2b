#include "common/des_stream_encrypt.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kBlock = 8;
constexpr int kGroupsPerLine = 19;  // 76 characters
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int symbolValue(char c) {
  const char* found = std::strchr(kAlphabet, c);
  return (c != '\0' && found != nullptr) ? static_cast<int>(found - kAlphabet) : 0;
}

}  // namespace

DESStreamEncrypt::DESStreamEncrypt(int /*unused*/, const std::string& key) {
  std::memcpy(key_.data(), key.data(), std::min(key.size(), key_.size()));
}

MallocBlock DESStreamEncrypt::run(bool encrypt, const unsigned char* input, int length) {
  MallocBlock output(static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(length) + 1, 1)));
  if (!output) return nullptr;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
  // OpenSSL's DES-EDE3 takes the three keys as they are, without a parity check.
  if (!context ||
      EVP_CipherInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, key_.data(), nullptr,
                        encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    return nullptr;
  }
  int written = 0;
  if (EVP_CipherUpdate(context.get(), output.get(), &written, input, length) != 1 ||
      written != length) {
    return nullptr;
  }
  return output;
}

MallocBlock DESStreamEncrypt::EncodeData(const char* data, int length) {
  resultLength_ = 0;
  if (length < 0 || (length > 0 && data == nullptr)) return nullptr;
  const int padding = kBlock - length % kBlock;
  std::vector<unsigned char> work(static_cast<std::size_t>(length + padding),
                                  static_cast<unsigned char>(padding));
  if (length > 0) std::memcpy(work.data(), data, static_cast<std::size_t>(length));
  MallocBlock result = run(true, work.data(), static_cast<int>(work.size()));
  if (result) resultLength_ = static_cast<int>(work.size());
  return result;
}

MallocBlock DESStreamEncrypt::DecodeData(const unsigned char* data, int length) {
  resultLength_ = 0;
  // An empty input has no last byte to read the padding from.
  if (data == nullptr || length <= 0 || length % kBlock != 0) return nullptr;
  MallocBlock result = run(false, data, length);
  if (!result) return nullptr;
  unsigned char* plain = result.get();
  const int padding = plain[length - 1];
  if (padding > kBlock) return nullptr;
  std::memset(plain + length - padding, 0, static_cast<std::size_t>(padding));
  resultLength_ = length - padding;
  return result;
}

std::string DESStreamEncrypt::Base64Encode(const unsigned char* data, int length) {
  std::string out;
  if (data == nullptr || length <= 0) return out;
  int groups = 0;
  int i = 0;
  for (; i + 3 <= length; i += 3) {
    const unsigned group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kAlphabet[(group >> 18) & 0x3F];
    out += kAlphabet[(group >> 12) & 0x3F];
    out += kAlphabet[(group >> 6) & 0x3F];
    out += kAlphabet[group & 0x3F];
    if (++groups == kGroupsPerLine) {
      out += "\r\n";
      groups = 0;
    }
  }
  if (const int rest = length - i; rest > 0) {
    const unsigned group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
    out += kAlphabet[(group >> 18) & 0x3F];
    out += kAlphabet[(group >> 12) & 0x3F];
    out += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    out += '=';
  }
  return out;
}

std::string DESStreamEncrypt::Base64Decode(const char* text, int length, int& count) {
  count = 0;
  std::string out;
  if (text == nullptr) return out;
  int position = 0;
  while (position < length) {
    if (text[position] == '\r' || text[position] == '\n') {
      ++position;
      continue;
    }
    if (position + 4 > length) break;  // an incomplete last group gives nothing
    const char* c = text + position;
    position += 4;
    const int v0 = symbolValue(c[0]), v1 = symbolValue(c[1]);
    out += static_cast<char>((v0 << 2) | (v1 >> 4));
    if (c[2] == '=') continue;
    const int v2 = symbolValue(c[2]);
    out += static_cast<char>(((v1 & 0x0F) << 4) | (v2 >> 2));
    if (c[3] == '=') continue;
    out += static_cast<char>(((v2 & 0x03) << 6) | symbolValue(c[3]));
  }
  count = static_cast<int>(out.size());
  return out;
}
