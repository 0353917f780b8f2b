#ifndef ZEPH_COMMON_TEXT_ENCODERS_H
#define ZEPH_COMMON_TEXT_ENCODERS_H

#include <openssl/evp.h>

#include <string>

// Text-safe forms of encrypted values, and MD5 fingerprints of texts and files.

// RSA (PKCS#1 v1.5 blocks), Base64, percent-encoding; "" when nothing was encrypted.
std::string URLEncoder_B64_RSA(EVP_PKEY* key, const char* data, int length);
// RSA, Base64; "" when nothing was encrypted.
std::string Eecoder_B64_RSA(EVP_PKEY* key, const char* data, int length);
// Base64 decoding, RSA private-key decryption; the plaintext bytes (zero bytes included),
// "" when nothing decrypted.
std::string Decoder_B64_RSA(EVP_PKEY* key, const char* text, int length);
// Base64, percent-encoding, no encryption.
std::string URLEncoder_B64(const char* data, int length);

// 32 lower-case hexadecimal digits; "" for an empty text.
std::string get_text_md5(const std::string& text);
// 32 lower-case hexadecimal digits of the file's bytes; "" when it cannot be opened.
std::string get_file_md5_ex(const std::string& path);

#endif  // ZEPH_COMMON_TEXT_ENCODERS_H
