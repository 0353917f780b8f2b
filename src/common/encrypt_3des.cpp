#include "common/encrypt_3des.h"

#include <cstring>

#include "common/built_in_keys.h"
#include "common/des_stream_encrypt.h"
#include "common/encrypt_base64.h"
#include "common/encrypt_url_helper.h"

std::string Encrypt3DES::URLEncoder_B64_3DES_Log(const char* data, int length) {
  DESStreamEncrypt codec(0, logEncryptKey());
  const MallocBlock cipher = codec.EncodeData(data, length);
  if (!cipher) return {};
  return EncryptUrlHelper::UrlEncode(DESStreamEncrypt::Base64Encode(cipher.get(), codec.resultLength()));
}

std::string Encrypt3DES::URLDecoder_B64_3DES_Log(const std::string& text) {
  DESStreamEncrypt codec(0, logEncryptKey());
  const std::string decoded = EncryptUrlHelper::UrlDecode(text.c_str());
  const std::string cipher =
      EncryptBase64::Base64DecodeRaw(decoded.data(), decoded.data() + decoded.size());
  const MallocBlock plain = codec.DecodeData(reinterpret_cast<const unsigned char*>(cipher.data()),
                                             static_cast<int>(cipher.size()));
  if (!plain) return {};
  return std::string(reinterpret_cast<const char*>(plain.get()));
}
