#ifndef CASTLANE_BASE_UTF16_OSTREAM_H
#define CASTLANE_BASE_UTF16_OSTREAM_H

#include <ostream>
#include <string>

// UTF-16 text inserted into a byte stream (log lines) is written as UTF-8.
namespace base {

std::ostream& operator<<(std::ostream& out, const std::u16string& text);
// A null pointer writes "nullptr".
std::ostream& operator<<(std::ostream& out, const char16_t* text);

}  // namespace base

#endif  // CASTLANE_BASE_UTF16_OSTREAM_H
