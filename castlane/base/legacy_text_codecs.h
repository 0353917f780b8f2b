#ifndef CASTLANE_BASE_LEGACY_TEXT_CODECS_H
#define CASTLANE_BASE_LEGACY_TEXT_CODECS_H

#include <optional>
#include <string>

#include "base/byte_array.h"

// The old text codecs: Triple-DES (DESStream3) wrapped in Base64 and then in URL
// percent-encoding, and a repeating-key XOR. The variants without "_Http" use the built-in keys
// of legacyCodecKeys() and ignore their key argument. Failures give "" (or nothing).
//
// These only obscure text: the keys ship with the program. Nothing secret belongs in them.
namespace base {

std::string URLEncoder_B64_3DES(const std::string& key, const char* data, int length);
std::string URLEncoder_B64_3DES_log(const std::string& key, const char* data, int length);
std::string URLEncoder_B64_3DES_Log(const std::string& key, const char* data, int length);
std::string URLEncoder_B64_3DES_Http(const std::string& key, const char* data, int length);

// The decrypted text up to its first zero byte.
std::string URLDecoder_B64_3DES(const std::string& key, const std::string& text);
std::string URLDecoder_B64_3DES_Log(const std::string& key, const std::string& text);
std::string URLDecoder_B64_3DES_Http(const std::string& key, const std::string& text);
// The whole decrypted data, zero bytes included; `length` receives its size (0 on failure).
std::optional<ByteArray> URLDecoder_B64_3DES(const std::string& key, const std::string& text,
                                             int* length);

// Triple-DES and the codec's line-broken Base64, without URL encoding.
std::string B64_3DES(const std::string& key, const std::string& text);
std::string Encoder_B64_3DES(const std::string& key, const char* data, int length);
std::string Decoder_B64_3DES(const std::string& key, const std::string& text);

// In place: byte i is XORed with key byte (i mod strlen(key)); twice restores the buffer. A
// null or empty key leaves the buffer as it is.
void xor_encrypt_decrypt(const char* key, char* buffer, int length);

}  // namespace base

#endif  // CASTLANE_BASE_LEGACY_TEXT_CODECS_H
