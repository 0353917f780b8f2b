#ifndef CASTLANE_BASE_LOGGER_SETTINGS_H
#define CASTLANE_BASE_LOGGER_SETTINGS_H

#include <cstdint>
#include <string>

namespace base {

// Output targets of the logger, combined as a bit set.
enum class LoggerTarget : std::int32_t {
  None = 0,
  File = 1,
  Console = 2,
  FileAndConsole = 3,
};

constexpr LoggerTarget operator|(LoggerTarget a, LoggerTarget b) {
  return static_cast<LoggerTarget>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr bool hasTarget(LoggerTarget flags, LoggerTarget target) {
  return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(target)) != 0;
}

// Severity levels of the logger; lines below the minimum level are not produced.
enum LogSeverity : int {
  LS_DEBUG = 0,
  LS_INFO = 1,
  LS_WARNING = 2,
  LS_ERROR = 3,
  LS_FATAL = 4,
};

inline constexpr std::uint64_t kDefaultMaxLogFileSize = 10 * 1024 * 1024;

struct LoggerSettings {
  LoggerTarget logOutFlags = LoggerTarget::Console;
  int minLogLevel = LS_DEBUG;
  std::string logDir;  // empty: the default directory under the user's state directory
  bool autoCreate = false;
  std::uint64_t maxLogFileSize = kDefaultMaxLogFileSize;  // the next line starts a new file
};

// Directories compare as paths, so two spellings of the same path are equal.
bool operator==(const LoggerSettings& a, const LoggerSettings& b);
inline bool operator!=(const LoggerSettings& a, const LoggerSettings& b) { return !(a == b); }

}  // namespace base

#endif  // CASTLANE_BASE_LOGGER_SETTINGS_H
