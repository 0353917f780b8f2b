#ifndef VIDORA_BASE_XUTF8_H
#define VIDORA_BASE_XUTF8_H

// Conversion between UTF-8 bytes and 32-bit wide characters. The UTF-8 side accepts the
// pre-2003 form with sequences of up to six bytes, so every non-negative 31-bit value travels.
// Sizes count elements; an input size of 0 means up to the terminator, and a terminator
// before insize also ends the input. Every failure is the result 0.

#include <cstddef>

// Option flags of the two cores.
constexpr int kUtf8IgnoreErrors = 1;  // skip what is invalid instead of failing
constexpr int kUtf8SkipBom = 2;       // drop U+FEFF

// Wide characters stored (or counted when out is null); writes no terminator.
size_t xstring_utf8_to_wchar(const char* in, size_t insize, wchar_t* out, size_t outsize,
                             int flags);
// Bytes stored (or needed when out is null); writes no terminator.
size_t xstring_wchar_to_utf8(const wchar_t* in, size_t insize, char* out, size_t outsize,
                             int flags);
// The same without flags, terminating the output; a failure leaves an empty text.
size_t UTF8_TO_WCHARS(const char* in, size_t insize, wchar_t* out, size_t outsize);
size_t WCHARS_TO_UTF8(const wchar_t* in, size_t insize, char* out, size_t outsize);

#endif  // VIDORA_BASE_XUTF8_H
