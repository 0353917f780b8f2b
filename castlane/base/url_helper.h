#ifndef CASTLANE_BASE_URL_HELPER_H
#define CASTLANE_BASE_URL_HELPER_H

#include <string>

// Percent-encoding of byte strings for URLs and form values.
namespace base::UrlHelper {

// Keeps A-Z, a-z, 0-9, "-", "_", ".", "~"; every other byte becomes "%" and char2hex.
std::string UrlEncode(const std::string& text);
// As UrlEncode, but "&", "=" and "+" stay, so a ready-made query keeps its separators.
std::string UrlEncodeWithComponents(const std::string& text);
// The byte's two upper-case hexadecimal digits, high half first.
std::string char2hex(char byte);
// "%" with two hexadecimal digits becomes that byte; "+" stays "+". A "%" without two such
// digits after it is kept as it is.
std::string UrlDecode(const char* text);

}  // namespace base::UrlHelper

#endif  // CASTLANE_BASE_URL_HELPER_H
