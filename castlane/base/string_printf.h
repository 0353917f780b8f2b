#ifndef CASTLANE_BASE_STRING_PRINTF_H
#define CASTLANE_BASE_STRING_PRINTF_H

#include <cstdarg>
#include <string>

namespace base {

// printf-style formatting into a new string; the empty string when formatting fails.
std::string stringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string stringPrintfV(const char* format, va_list arguments)
    __attribute__((format(printf, 1, 0)));

// Replaces the content of `destination` with the formatted text and returns `destination`.
const std::string& sStringPrintf(std::string* destination, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace base

#endif  // CASTLANE_BASE_STRING_PRINTF_H
