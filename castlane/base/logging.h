#ifndef CASTLANE_BASE_LOGGING_H
#define CASTLANE_BASE_LOGGING_H

#include <cstdint>
#include <filesystem>
#include <string>

// The base library's small second log facility: failed checks, not-reached reports and the
// lines of the crypto wrappers. It keeps its own destination, file and lock, apart from the
// logger, and by default writes every line to standard error.
namespace base {

enum LoggingSeverity : int {
  LOGGING_INFO = 0,
  LOGGING_WARNING = 1,
  LOGGING_ERROR = 2,
  LOGGING_FATAL = 3,
};

// Destination bits, the same values as the logger's targets.
enum LoggingDestination : std::int32_t {
  LOG_TO_NONE = 0,
  LOG_TO_FILE = 1,
  LOG_TO_CONSOLE = 2,
};

struct LoggingSettings {
  std::int32_t destination = LOG_TO_CONSOLE;
  std::int32_t reserved = 0;  // not read by this facility
  std::filesystem::path logDir;  // the file goes to <logDir>/log/<executable stem>
};

// Sets the destination and, with the file bit, opens a new base log file.
bool initLogging(const LoggingSettings& settings, bool createDirectory);
// Writes "Logging finished" when some destination is set, then closes the base log file.
void shutdownLogging();

// Errors and fatal lines are always produced; INFO and WARNING only with some destination.
bool shouldCreateLogMessage(int level);

// An ERROR line "NOTREACHED() hit.".
void logErrorNotReached(const char* file, int line);

// The name printed for a level of this facility; "UNKNOWN" outside 0 to 3.
const char* loggingLevelName(int level);

namespace internal {
// Writes one finished line of this facility to its destinations.
void writeLoggingLine(int level, const std::string& text);
}  // namespace internal

}  // namespace base

#endif  // CASTLANE_BASE_LOGGING_H
