#include "base/logger_settings.h"

#include <filesystem>

namespace base {

bool operator==(const LoggerSettings& a, const LoggerSettings& b) {
  return a.logOutFlags == b.logOutFlags && a.minLogLevel == b.minLogLevel &&
         std::filesystem::path(a.logDir) == std::filesystem::path(b.logDir) &&
         a.autoCreate == b.autoCreate && a.maxLogFileSize == b.maxLogFileSize;
}

}  // namespace base
