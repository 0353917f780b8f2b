#ifndef CASTLANE_DLNA_UPNP_TEXT_CASE_H
#define CASTLANE_DLNA_UPNP_TEXT_CASE_H

#include <string>
#include <string_view>

#include "base/string_util.h"

namespace zephcastlane::upnp {

// Header, variable and type names compare without regard to ASCII case.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return base::compareCaseInsensitiveASCII(a, b) == 0;
}

inline std::string Trim(std::string_view text) {
  return std::string(base::trimWhitespaceASCII(text, base::TRIM_ALL));
}

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_TEXT_CASE_H
