#include "base/string_printf.h"

#include <cstdio>

namespace base {

std::string stringPrintfV(const char* format, va_list arguments) {
  // Measure first, then format into a string of exactly that size.
  va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length < 1) {
    return {};
  }

  std::string result(static_cast<std::size_t>(length), '\0');
  va_list formatting;
  va_copy(formatting, arguments);
  const int written = std::vsnprintf(result.data(), result.size() + 1, format, formatting);
  va_end(formatting);
  if (written < 0 || written > length) {
    return {};
  }
  return result;
}

std::string stringPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string result = stringPrintfV(format, arguments);
  va_end(arguments);
  return result;
}

const std::string& sStringPrintf(std::string* destination, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  *destination = stringPrintfV(format, arguments);
  va_end(arguments);
  return *destination;
}

}  // namespace base
