#ifndef CASTLANE_CORE_ASCII_CASE_H
#define CASTLANE_CORE_ASCII_CASE_H

#include <string>

namespace zephcc::core {

// Session and device keys are compared without regard to ASCII case: 'A' to 'Z' become
// small letters and every other byte (UTF-8 included) stays as it is.
inline std::string FoldAsciiCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_ASCII_CASE_H
