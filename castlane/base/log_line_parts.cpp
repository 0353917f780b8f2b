#include "base/log_line_parts.h"

#include <pthread.h>

#include <cstdio>

namespace base {

std::string_view fileNameFromPath(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string quotedPath(const std::filesystem::path& path) {
  const std::string& text = path.native();
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  for (const char unit : text) {
    if (unit == '"' || unit == '\\') {
      quoted += '\\';
    }
    quoted += unit;
  }
  quoted += '"';
  return quoted;
}

std::string currentThreadHandleText() {
  // Formatted with snprintf so that a stream's fill character or locale never applies.
  char buffer[2 + 2 * sizeof(void*) + 1];
  const int length = std::snprintf(buffer, sizeof(buffer), "0x%lx",
                                   static_cast<unsigned long>(::pthread_self()));
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace base
