#include "base/utf16_ostream.h"

#include "base/utf_string_conversions.h"

namespace base {

std::ostream& operator<<(std::ostream& out, const std::u16string& text) {
  return out << utf8FromUtf16(text);
}

std::ostream& operator<<(std::ostream& out, const char16_t* text) {
  if (text == nullptr) {
    return out << "nullptr";
  }
  return out << utf8FromUtf16(text);
}

}  // namespace base
