#include "base/aes_wrapper.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "base/base64_codec.h"
#include "base/url_helper.h"

namespace base {
namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kIvBytes = 16;
constexpr int kBlockBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string run(const EVP_CIPHER* cipher, bool encrypt, const std::string& key, const char* iv,
                const std::string& input) {
  if (key.size() < kKeyBytes || input.size() > static_cast<std::size_t>(INT_MAX - 2 * kBlockBytes)) {
    return {};
  }
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return {};
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv);
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1) {
    return {};
  }
  std::string output(input.size() + 2 * kBlockBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int written = 0;
  if (EVP_CipherUpdate(context.get(), out, &written,
                       reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1) {
    return {};
  }
  int tail = 0;
  if (EVP_CipherFinal_ex(context.get(), out + written, &tail) != 1) return {};
  output.resize(static_cast<std::size_t>(written + tail));
  return output;
}

}  // namespace

std::string CAESWrapper::aes_256_ecb_encrypt(const std::string& key, const std::string& plain) {
  return run(EVP_aes_256_ecb(), true, key, nullptr, plain);
}

std::string CAESWrapper::aes_256_ecb_decrypt(const std::string& key, const std::string& cipher) {
  return run(EVP_aes_256_ecb(), false, key, nullptr, cipher);
}

std::string CAESWrapper::aes_256_cbc_encrypt(const std::string& key, const std::string& iv,
                                             const std::string& plain) {
  if (iv.size() < kIvBytes) return {};
  return run(EVP_aes_256_cbc(), true, key, iv.data(), plain);
}

std::string CAESWrapper::base64_aes_256_ecb_encrypt(const std::string& key,
                                                    const std::string& plain) {
  const std::string cipher = aes_256_ecb_encrypt(key, plain);
  if (cipher.empty()) return {};
  return Base64::Base64EncodeRaw(cipher.data(), cipher.data() + cipher.size());
}

std::string CAESWrapper::base64_aes_256_ecb_decrypt(const std::string& key,
                                                    const std::string& text) {
  const std::string cipher = Base64::Base64DecodeRaw(text.data(), text.data() + text.size());
  if (cipher.empty()) return {};
  return aes_256_ecb_decrypt(key, cipher);
}

std::string CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(const std::string& key,
                                                               const std::string& plain) {
  const std::string text = base64_aes_256_ecb_encrypt(key, plain);
  if (text.empty()) return text;
  return UrlHelper::UrlEncode(text);
}

std::string CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(const std::string& key,
                                                               const std::string& text) {
  return base64_aes_256_ecb_decrypt(key, UrlHelper::UrlDecode(text.c_str()));
}

}  // namespace base
