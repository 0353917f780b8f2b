#include "qtessella/DESStream3.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "qtessella/UrlHelper.h"

namespace {

constexpr int kBlock = 8;
constexpr int kGroupsPerLine = 19;
constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct CipherFree {
  void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};

// Three-key Triple DES in ECB over whole blocks, without OpenSSL's own padding.
bool tripleDes(const unsigned char *key, const unsigned char *in, unsigned char *out, int length,
               bool encrypt) {
  const std::unique_ptr<EVP_CIPHER_CTX, CipherFree> context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_CipherInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, key, nullptr,
                        encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    return false;
  }
  int written = 0;
  int finished = 0;
  return EVP_CipherUpdate(context.get(), out, &written, in, length) == 1 &&
         EVP_CipherFinal_ex(context.get(), out + written, &finished) == 1 &&
         written + finished == length;
}

int alphabetValue(char c) {
  const char *found = c != '\0' ? std::strchr(kAlphabet, c) : nullptr;
  return found != nullptr ? int(found - kAlphabet) : 0;
}

}  // namespace

void xor_encrypt_decrypt(char *key, char *buffer, int length) {
  if (key == nullptr || buffer == nullptr) return;
  const size_t keyLength = std::strlen(key);
  if (keyLength == 0) return;
  for (int i = 0; i < length; ++i) buffer[i] = char(buffer[i] ^ key[size_t(i) % keyLength]);
}

DESStream3::DESStream3(int, const char *key) {
  if (key != nullptr) std::memcpy(keyMaterial, key, std::min<size_t>(std::strlen(key), 24));
}

unsigned char *DESStream3::EncodeData(const char *data, int length) {
  if (length < 0 || (data == nullptr && length > 0)) return nullptr;
  const int padding = kBlock - length % kBlock;
  const int total = length + padding;
  workBuffer = static_cast<unsigned char *>(std::malloc(size_t(total)));
  output = static_cast<unsigned char *>(std::malloc(size_t(total)));
  if (workBuffer == nullptr || output == nullptr) {
    std::free(workBuffer);
    std::free(output);
    workBuffer = output = nullptr;
    return nullptr;
  }
  if (length > 0) std::memcpy(workBuffer, data, size_t(length));
  std::memset(workBuffer + length, padding, size_t(padding));
  const bool done = tripleDes(keyMaterial, workBuffer, output, total, true);
  std::free(workBuffer);
  workBuffer = nullptr;
  if (!done) {
    std::free(output);
    output = nullptr;
    return nullptr;
  }
  outLength = total;
  return output;
}

unsigned char *DESStream3::DecodeData(unsigned char *data, int length) {
  // No block at all means no padding byte to read: nothing to decode.
  if (data == nullptr || length <= 0 || length % kBlock != 0) return nullptr;
  output = static_cast<unsigned char *>(std::calloc(size_t(length) + 1, 1));
  if (output == nullptr) return nullptr;
  workBuffer = data;
  if (!tripleDes(keyMaterial, data, output, length, false)) {
    std::free(output);
    output = nullptr;
    outLength = 0;
    return nullptr;
  }
  const int padding = output[length - 1];
  if (padding > kBlock) {
    std::free(output);
    output = nullptr;
    outLength = 0;
    return nullptr;
  }
  outLength = length - padding;
  std::memset(output + outLength, 0, size_t(padding));
  return output;
}

std::string DESStream3::Base64Encode(const unsigned char *data, int length) {
  std::string out;
  if (data == nullptr || length <= 0) return out;
  int groups = 0;
  int i = 0;
  for (; i + 3 <= length; i += 3) {
    const unsigned value = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | data[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(value >> shift) & 63]);
    if (++groups % kGroupsPerLine == 0) out += "\r\n";
  }
  const int left = length - i;
  if (left > 0) {
    const unsigned value = (unsigned(data[i]) << 16) | (left > 1 ? unsigned(data[i + 1]) << 8 : 0U);
    out.push_back(kAlphabet[(value >> 18) & 63]);
    out.push_back(kAlphabet[(value >> 12) & 63]);
    out.push_back(left > 1 ? kAlphabet[(value >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string DESStream3::Base64Decode(const char *text, int length, int &count) {
  std::string out;
  count = 0;
  if (text == nullptr) return out;
  // A group cut short by the end of the input reads as if padded: never past `length`.
  auto at = [&](int index) { return index < length ? text[index] : '='; };
  for (int i = 0; i < length;) {
    if (text[i] == '\r' || text[i] == '\n') {
      ++i;
      continue;
    }
    const int a = alphabetValue(at(i));
    const int b = alphabetValue(at(i + 1));
    out.push_back(char((a << 2) | (b >> 4)));
    if (at(i + 2) != '=') {
      const int c = alphabetValue(at(i + 2));
      out.push_back(char(((b & 15) << 4) | (c >> 2)));
      if (at(i + 3) != '=') out.push_back(char(((c & 3) << 6) | alphabetValue(at(i + 3))));
    }
    i += 4;
  }
  count = int(out.size());
  return out;
}

std::string URLEncoder_B64_3DES(const char *key, const char *data, int length) {
  DESStream3 codec(0, key);
  unsigned char *cipher = codec.EncodeData(data, length);
  if (cipher == nullptr) return {};
  const std::string text = DESStream3::Base64Encode(cipher, codec.outLength);
  std::free(cipher);
  return UrlHelper::UrlEncode(text);
}

std::string B64_3DES(const char *key, const std::string &text) {
  DESStream3 codec(0, key);
  unsigned char *cipher = codec.EncodeData(text.data(), int(text.size()));
  if (cipher == nullptr) return {};
  std::string encoded = DESStream3::Base64Encode(cipher, codec.outLength);
  std::free(cipher);
  return encoded;
}

std::string URLDecoder_B64_3DES(const char *key, const std::string &text) {
  const std::string base64 = UrlHelper::UrlDecode(text.c_str());
  std::string cipher = Base64::Base64DecodeRaw(base64.data(), base64.data() + base64.size());
  DESStream3 codec(0, key);
  unsigned char *plain =
      codec.DecodeData(reinterpret_cast<unsigned char *>(cipher.data()), int(cipher.size()));
  if (plain == nullptr) return {};
  std::string result(reinterpret_cast<const char *>(plain));
  std::free(plain);
  return result;
}

unsigned char *URLDecoder_B64_3DES(const char *key, std::string &text, int *outLength) {
  if (outLength != nullptr) *outLength = 0;
  const std::string base64 = UrlHelper::UrlDecode(text.c_str());
  int count = 0;
  std::string cipher = DESStream3::Base64Decode(base64.data(), int(base64.size()), count);
  DESStream3 codec(0, key);
  unsigned char *plain =
      codec.DecodeData(reinterpret_cast<unsigned char *>(cipher.data()), count);
  if (plain != nullptr && outLength != nullptr) *outLength = codec.outLength;
  return plain;
}
