#include "common/text_encoders.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include "common/encrypt_base64.h"
#include "common/encrypt_rsa.h"
#include "common/encrypt_url_helper.h"

namespace {

// The read size the update checks were written with.
constexpr std::size_t kFileReadSize = 2096;

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

std::string hexDigest(EVP_MD_CTX* context) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context, digest.data(), &size) != 1) return {};
  std::string text;
  char pair[3];
  for (unsigned int i = 0; i < size; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    text += pair;
  }
  return text;
}

DigestContext startMd5() {
  DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) context.reset();
  return context;
}

std::string encryptToBase64(EVP_PKEY* key, const char* data, int length) {
  int size = 0;
  const MallocBlock cipher = EncryptRSA::Encrypt(key, data, length, size);
  if (!cipher || size == 0) return {};
  return EncryptBase64::Base64Encode(reinterpret_cast<const char*>(cipher.get()), size);
}

}  // namespace

std::string URLEncoder_B64_RSA(EVP_PKEY* key, const char* data, int length) {
  const std::string text = encryptToBase64(key, data, length);
  return text.empty() ? text : EncryptUrlHelper::UrlEncode(text);
}

std::string Eecoder_B64_RSA(EVP_PKEY* key, const char* data, int length) {
  return encryptToBase64(key, data, length);
}

std::string Decoder_B64_RSA(EVP_PKEY* key, const char* text, int length) {
  const std::string cipher = EncryptBase64::Base64Decode(text, length);
  int size = 0;
  const MallocBlock plain =
      EncryptRSA::RsaPriDecrypt(key, cipher.data(), static_cast<int>(cipher.size()), size);
  if (!plain || size == 0) return {};
  return std::string(reinterpret_cast<const char*>(plain.get()), static_cast<std::size_t>(size));
}

std::string URLEncoder_B64(const char* data, int length) {
  return EncryptUrlHelper::UrlEncode(EncryptBase64::Base64Encode(data, length));
}

std::string get_text_md5(const std::string& text) {
  if (text.empty()) return {};
  const DigestContext context = startMd5();
  if (!context || EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1) return {};
  return hexDigest(context.get());
}

std::string get_file_md5_ex(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  const DigestContext context = startMd5();
  if (!context) return {};
  std::array<char, kFileReadSize> buffer{};
  // A read error ends the digest early, like the end of the file.
  while (file.read(buffer.data(), buffer.size()) || file.gcount() > 0) {
    if (EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(file.gcount())) != 1) {
      return {};
    }
    if (!file) break;
  }
  return hexDigest(context.get());
}
