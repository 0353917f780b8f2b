#ifndef CASTLANE_BASE_UTF_STRING_CONVERSIONS_H
#define CASTLANE_BASE_UTF_STRING_CONVERSIONS_H

#include <string>
#include <string_view>

// Conversions between UTF-8, UTF-16 and 32-bit wide text. Invalid input (stray or missing
// continuation bytes, overlong forms, surrogates, values above U+10FFFF) fails as a whole:
// the output-parameter forms return false with an empty output, the returning forms return
// an empty string. The local 8-bit encoding is UTF-8.
namespace base {

bool utf8ToUtf16(std::string_view input, std::u16string* output);
std::u16string utf16FromUtf8(std::string_view input);
bool utf16ToUtf8(std::u16string_view input, std::string* output);
std::string utf8FromUtf16(std::u16string_view input);

bool utf8ToWide(std::string_view input, std::wstring* output);
std::wstring wideFromUtf8(std::string_view input);
bool wideToUtf8(std::wstring_view input, std::string* output);
std::string utf8FromWide(std::wstring_view input);

// Through UTF-8: when that first step fails the output is left untouched.
bool utf16ToWide(std::u16string_view input, std::wstring* output);
std::wstring wideFromUtf16(std::u16string_view input);
bool wideToUtf16(std::wstring_view input, std::u16string* output);
std::u16string utf16FromWide(std::wstring_view input);

bool local8BitToUtf16(std::string_view input, std::u16string* output);
std::u16string utf16FromLocal8Bit(std::string_view input);
bool utf16ToLocal8Bit(std::u16string_view input, std::string* output);
std::string local8BitFromUtf16(std::u16string_view input);
bool local8BitToWide(std::string_view input, std::wstring* output);
std::wstring wideFromLocal8Bit(std::string_view input);
bool wideToLocal8Bit(std::wstring_view input, std::string* output);
std::string local8BitFromWide(std::wstring_view input);

// For text known to be ASCII; no validation. Narrowing keeps the low 8 bits of each unit;
// widening extends each byte as a signed value.
std::string asciiFromUtf16(std::u16string_view input);
std::string asciiFromWide(std::wstring_view input);
std::u16string utf16FromAscii(std::string_view input);
std::wstring wideFromAscii(std::string_view input);

}  // namespace base

#endif  // CASTLANE_BASE_UTF_STRING_CONVERSIONS_H
