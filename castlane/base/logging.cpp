#include "base/logging.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <sstream>
#include <system_error>

#include "base/debugger.h"
#include "base/log_message.h"
#include "base/log_msg.h"
#include "base/logger.h"
#include "base/system_time.h"

namespace base {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevelNames[] = {"INFO", "WARNING", "ERROR", "FATAL"};
constexpr const char kUnknownLevelName[] = "UNKNOWN";

std::atomic<std::int32_t> g_logging_destination{LOG_TO_CONSOLE};
std::mutex g_logging_file_lock;
std::ofstream g_logging_file;   // g_logging_file_lock
fs::path g_logging_file_path;   // g_logging_file_lock

void closeLoggingFileLocked() {
  if (!g_logging_file.is_open()) {
    g_logging_file.setstate(std::ios::failbit);
    return;
  }
  g_logging_file.flush();
  g_logging_file.close();
}

std::string loggingFileName(const std::string& stem) {
  const SystemTime now = SystemTime::now();
  std::ostringstream name;
  name << stem << '-' << std::setfill('0') << std::setw(4) << now.year() << std::setw(2)
       << now.month() << std::setw(2) << now.day() << '-' << std::setw(2) << now.hour()
       << std::setw(2) << now.minute() << std::setw(2) << now.second() << '.' << std::setw(3)
       << now.millisecond() << ".log";
  return name.str();
}

}  // namespace

const char* loggingLevelName(int level) {
  return level >= LOGGING_INFO && level <= LOGGING_FATAL ? kLevelNames[level]
                                                         : kUnknownLevelName;
}

bool initLogging(const LoggingSettings& settings, bool createDirectory) {
  const std::string stem = fs::path(getExeFilePath()).stem().string();
  {
    std::lock_guard<std::mutex> lock(g_logging_file_lock);
    closeLoggingFileLocked();
  }
  g_logging_destination.store(settings.destination);
  if ((settings.destination & LOG_TO_FILE) == 0) {
    return true;
  }

  const fs::path directory = settings.logDir / "log" / stem;
  std::error_code error;
  if (!fs::exists(directory, error)) {
    if (!createDirectory) {
      LOG(DEBUG) << "initLoggingImpl: " << directory << " not exists ";
      return false;
    }
    fs::create_directories(directory, error);
    if (error) {
      return false;
    }
  }

  const fs::path path = directory / loggingFileName(stem);
  bool opened = false;
  {
    std::lock_guard<std::mutex> lock(g_logging_file_lock);
    if (g_logging_file.is_open()) {
      g_logging_file.setstate(std::ios::failbit);
    } else {
      g_logging_file.open(path, std::ios::out | std::ios::trunc);
      if (g_logging_file.is_open()) {
        g_logging_file.clear();
        g_logging_file_path = path;
        opened = true;
      }
    }
  }
  if (opened) {
    LogMessage(__FILE__, __LINE__, LOGGING_INFO).stream() << "Logging file: " << path.string();
  }
  return opened;
}

void shutdownLogging() {
  if (g_logging_destination.load() != LOG_TO_NONE) {
    LogMessage(__FILE__, __LINE__, LOGGING_INFO).stream() << "Logging finished";
  }
  std::lock_guard<std::mutex> lock(g_logging_file_lock);
  closeLoggingFileLocked();
}

bool shouldCreateLogMessage(int level) {
  if (level < 0) {
    return false;
  }
  return level >= LOGGING_ERROR || g_logging_destination.load() != LOG_TO_NONE;
}

void logErrorNotReached(const char* file, int line) {
  LogMessage(file, line, LOGGING_ERROR).stream() << "NOTREACHED() hit.";
}

namespace internal {

void writeLoggingLine(int level, const std::string& text) {
  const std::int32_t destination = g_logging_destination.load();
  // Errors and fatal lines reach standard error even with no destination at all.
  if ((destination & LOG_TO_CONSOLE) != 0 || level >= LOGGING_ERROR) {
    if ((destination & LOG_TO_CONSOLE) != 0) {
      debugPrint(text);
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
  if ((destination & LOG_TO_FILE) != 0) {
    std::lock_guard<std::mutex> lock(g_logging_file_lock);
    g_logging_file.write(text.data(), static_cast<std::streamsize>(text.size()));
    g_logging_file.flush();
  }
}

}  // namespace internal

}  // namespace base
