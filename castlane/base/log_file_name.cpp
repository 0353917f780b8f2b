#include "base/log_file_name.h"

#include <cstdio>

namespace base {

std::string logFileName(std::string_view stem, const SystemTime& time, int number) {
  // snprintf, so that no stream fill character or locale can change the digits.
  char stamp[64];
  std::snprintf(stamp, sizeof(stamp), "-%04d%02d%02d-%02d%02d%02d.%03d-%d.log", time.year(),
                time.month(), time.day(), time.hour(), time.minute(), time.second(),
                time.millisecond(), number);
  return std::string(stem) + stamp;
}

std::string logLineTime(const SystemTime& time) {
  char text[48];
  const int length =
      std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.year(),
                    time.month(), time.day(), time.hour(), time.minute(), time.second(),
                    time.millisecond());
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace base
