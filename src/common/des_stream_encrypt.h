#ifndef ZEPH_COMMON_DES_STREAM_ENCRYPT_H
#define ZEPH_COMMON_DES_STREAM_ENCRYPT_H

#include <string>

#include "base/des_stream3.h"
#include "common/malloc_block.h"

// One run of the log encoding's 3DES step: DES-EDE3 in ECB mode over 8-byte blocks padded
// with n bytes of value n (1 to 8). No integrity protection: the log service's format,
// kept for it alone.
class DESStreamEncrypt {
 public:
  // The first 24 bytes of the key text are the three DES keys; a shorter text is padded
  // with zero bytes. The first argument is not used.
  DESStreamEncrypt(int unused, const std::string& key);

  // The padded ciphertext (resultLength() bytes), or null when it cannot be made.
  MallocBlock EncodeData(const char* data, int length);
  // The plaintext followed by zero bytes (resultLength() counts the plaintext), or null
  // for an empty input, a length that is not a multiple of 8 or a last byte above 8.
  MallocBlock DecodeData(const unsigned char* data, int length);
  int resultLength() const { return resultLength_; }

  // Base64 with CR LF after every 76 characters of complete groups.
  static std::string Base64Encode(const unsigned char* data, int length) {
    return base::DESStream3::Base64Encode(data, length);
  }
  // Groups of four characters, CR and LF skipped between groups, a group's output ends at
  // "="; `count` receives the number of bytes.
  static std::string Base64Decode(const char* text, int length, int& count);

 private:
  base::DESStream3 codec_;  // the base runtime's cipher, under this class's result form
  int resultLength_ = 0;
};

#endif  // ZEPH_COMMON_DES_STREAM_ENCRYPT_H
