#include "base/legacy_text_codecs.h"

#include <cstring>

#include "base/base64_codec.h"
#include "base/des_stream3.h"
#include "base/legacy_codec_keys.h"
#include "base/url_helper.h"

namespace base {
namespace {

std::string encryptToBase64(const std::string& key, const char* data, int length) {
  DESStream3 codec(key);
  const std::optional<ByteArray> sealed = codec.EncodeData(data, length);
  if (!sealed) return {};
  return DESStream3::Base64Encode(sealed->data(), static_cast<int>(sealed->size()));
}

std::string encryptToUrl(const std::string& key, const char* data, int length) {
  const std::string base64 = encryptToBase64(key, data, length);
  return base64.empty() ? std::string() : UrlHelper::UrlEncode(base64);
}

// Decrypts Base64 text read by the lenient decoder and cuts it at its first zero byte.
std::string decryptBase64Text(const std::string& key, const std::string& base64) {
  const std::string sealed =
      Base64::Base64DecodeRaw(base64.data(), base64.data() + base64.size());
  DESStream3 codec(key);
  const std::optional<ByteArray> plain = codec.DecodeData(
      reinterpret_cast<const std::uint8_t*>(sealed.data()), static_cast<int>(sealed.size()));
  if (!plain) return {};
  const std::string text = toStdString(*plain);
  return text.substr(0, text.find('\0'));
}

std::string decryptUrlText(const std::string& key, const std::string& text) {
  return decryptBase64Text(key, UrlHelper::UrlDecode(text.c_str()));
}

}  // namespace

std::string URLEncoder_B64_3DES(const std::string& /*key*/, const char* data, int length) {
  return encryptToUrl(legacyCodecKeys().base, data, length);
}

std::string URLEncoder_B64_3DES_log(const std::string& /*key*/, const char* data, int length) {
  return encryptToUrl(legacyCodecKeys().log, data, length);
}

std::string URLEncoder_B64_3DES_Log(const std::string& /*key*/, const char* data, int length) {
  return encryptToUrl(legacyCodecKeys().log, data, length);
}

std::string URLEncoder_B64_3DES_Http(const std::string& key, const char* data, int length) {
  return encryptToUrl(key, data, length);
}

std::string URLDecoder_B64_3DES(const std::string& /*key*/, const std::string& text) {
  return decryptUrlText(legacyCodecKeys().base, text);
}

std::string URLDecoder_B64_3DES_Log(const std::string& /*key*/, const std::string& text) {
  return decryptUrlText(legacyCodecKeys().log, text);
}

std::string URLDecoder_B64_3DES_Http(const std::string& key, const std::string& text) {
  return decryptUrlText(key, text);
}

std::optional<ByteArray> URLDecoder_B64_3DES(const std::string& /*key*/, const std::string& text,
                                             int* length) {
  if (length) *length = 0;
  const std::string base64 = UrlHelper::UrlDecode(text.c_str());
  const ByteArray sealed =
      DESStream3::Base64Decode(base64.data(), static_cast<int>(base64.size()));
  DESStream3 codec(legacyCodecKeys().base);
  std::optional<ByteArray> plain = codec.DecodeData(sealed.data(), static_cast<int>(sealed.size()));
  if (plain && length) *length = codec.GetEncodeLen();
  return plain;
}

std::string B64_3DES(const std::string& /*key*/, const std::string& text) {
  return encryptToBase64(legacyCodecKeys().base, text.data(), static_cast<int>(text.size()));
}

std::string Encoder_B64_3DES(const std::string& /*key*/, const char* data, int length) {
  return encryptToBase64(legacyCodecKeys().base, data, length);
}

std::string Decoder_B64_3DES(const std::string& /*key*/, const std::string& text) {
  return decryptBase64Text(legacyCodecKeys().base, text);
}

void xor_encrypt_decrypt(const char* key, char* buffer, int length) {
  if (key == nullptr || buffer == nullptr) return;
  const std::size_t keyLength = std::strlen(key);
  if (keyLength == 0) return;
  for (int i = 0; i < length; ++i) buffer[i] ^= key[static_cast<std::size_t>(i) % keyLength];
}

}  // namespace base
