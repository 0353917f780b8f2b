#ifndef CASTLANE_BASE_LOGGER_H
#define CASTLANE_BASE_LOGGER_H

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "base/logger_settings.h"
#include "zephcc/zephcc_export.h"

namespace base {

// The process-wide logger. Each deliverable that compiles this code holds its own state; it
// starts stopped, and nothing is written until startLog, setSettings or setLogOutFlags.
// The operations are exported so that a host can start the library's copy.
class Logger {
 public:
  ZEPHCC_EXPORT static Logger& instance();

  ZEPHCC_EXPORT LoggerSettings settings();
  ZEPHCC_EXPORT void setSettings(const LoggerSettings& settings);
  // Restarts a stopped logger; reconfigures only when `settings` differ from the current ones.
  ZEPHCC_EXPORT void startLog(const LoggerSettings& settings);
  ZEPHCC_EXPORT void stopLog();

  ZEPHCC_EXPORT void setLogOutFlags(LoggerTarget flags);
  ZEPHCC_EXPORT LoggerTarget logOutFlags();
  ZEPHCC_EXPORT void setMinLogLevel(int level);
  ZEPHCC_EXPORT int minLogLevel();
  // Moves the log file into `dir`, used as given.
  ZEPHCC_EXPORT void setLogDir(const std::string& dir, bool autoCreate);
  ZEPHCC_EXPORT std::string logDir();
  ZEPHCC_EXPORT std::filesystem::path logFilePath();
  // Stops logging and deletes the current log file.
  ZEPHCC_EXPORT bool removeLogFile();

  static bool stopped() { return g_stop_log.load(std::memory_order_relaxed); }

 private:
  friend class LoggerSettingsLock;
  Logger() = default;

  static std::atomic<bool> g_stop_log;
  // Guards the settings, the directory and file path in use, and every opening of a file.
  static std::mutex logger_lock_;
};

// True when a line of `level` would be written: the logger runs, the level reaches the
// minimum and some target is set. Log statements ask this before formatting anything.
bool shouldCreateLogMsg(int level);

// (Re)opens the log file for `settings` and reports the outcome on the console.
// Called with the settings lock held.
bool initLogger(const LoggerSettings& settings, bool autoCreate);

// Writes "Logging finished" when INFO lines are enabled, then closes the log file.
void shutdownLogger();

// The running executable's full path; empty when it does not fit into 1023 bytes.
std::string getExeFilePath();

// The directory used when the settings name none: <state directory>/<stem>/log.
std::filesystem::path defaultLogDirectory(const std::string& stem);

// An ERROR line "NOTREACHED() hit." whatever the minimum level.
void loggerErrorNotReached(const char* file, int line);

namespace internal {
// Writes one finished line to the enabled targets; a FATAL line then traps.
void writeLogLine(int level, const std::string& text);
}  // namespace internal

}  // namespace base

#endif  // CASTLANE_BASE_LOGGER_H
