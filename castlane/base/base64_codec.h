#ifndef CASTLANE_BASE_BASE64_CODEC_H
#define CASTLANE_BASE_BASE64_CODEC_H

#include <string>

// Lenient Base64 over byte strings, as the older text encodings of the product use it:
// encoding is standard (RFC 4648 alphabet, "=" padding, no line breaks); decoding skips
// blanks and control bytes and ends quietly at the first byte outside the alphabet.
namespace base::Base64 {

// "" for a null pointer or a length of 0 or less.
std::string Base64Encode(const char* data, int length);
// Exactly 4 * ceil(n / 3) characters; "" for an empty range.
std::string Base64EncodeRaw(const char* begin, const char* end);

// "" for a null pointer.
std::string Base64Decode(const char* text, int length);
// Bytes below '!' are skipped; the first other byte outside the alphabet ("=" included)
// ends decoding. Two or three leftover symbols give one or two bytes, a single one nothing.
std::string Base64DecodeRaw(const char* begin, const char* end);

}  // namespace base::Base64

#endif  // CASTLANE_BASE_BASE64_CODEC_H
