// Triple-DES (three keys, ECB) with the codec's own padding and Base64, an in-place XOR and
// the text codecs chaining them into URL-safe strings. Returned buffers come from malloc and
// are the caller's to free.
#pragma once

#include <string>

#include "qtessella/qtessella_export.h"

// XORs buffer[i] with key[i mod strlen(key)] in place; an empty key leaves the buffer alone.
QTESSELLA_EXPORT void xor_encrypt_decrypt(char *key, char *buffer, int length);

class QTESSELLA_EXPORT DESStream3 {
 public:
  DESStream3(int unused, const char *key);

  // Pads with N bytes of value N (1 to 8) and encrypts; null when memory runs out.
  unsigned char *EncodeData(const char *data, int length);
  // Decrypts and strips the padding; a zero-terminated buffer, or null for a length that is
  // not a positive multiple of 8 or a last byte above 8.
  unsigned char *DecodeData(unsigned char *data, int length);

  static std::string Base64Encode(const unsigned char *data, int length);
  static std::string Base64Decode(const char *text, int length, int &count);

  int outLength = 0;

 private:
  unsigned char keyMaterial[24] = {};
  unsigned char *workBuffer = nullptr;
  unsigned char *output = nullptr;
};

QTESSELLA_EXPORT std::string URLEncoder_B64_3DES(const char *key, const char *data, int length);
QTESSELLA_EXPORT std::string B64_3DES(const char *key, const std::string &text);
QTESSELLA_EXPORT std::string URLDecoder_B64_3DES(const char *key, const std::string &text);
QTESSELLA_EXPORT unsigned char *URLDecoder_B64_3DES(const char *key, std::string &text,
                                                    int *outLength);
