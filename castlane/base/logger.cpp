#include "base/logger.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>
#include <thread>

#include "base/debugger.h"
#include "base/log_line_parts.h"
#include "base/log_msg.h"
#include "base/state_directory.h"
#include "base/system_time.h"

namespace base {

namespace fs = std::filesystem;

std::atomic<bool> Logger::g_stop_log{true};
std::mutex Logger::logger_lock_;

namespace {

// Process-wide logger state of this deliverable. The single words are atomics because line
// writers read them without a lock; the rest is guarded as noted.
std::atomic<LoggerTarget> g_logger_target{LoggerTarget::Console};
std::atomic<int> g_min_log_level{LS_DEBUG};
std::atomic<std::uint64_t> g_max_log_file_size{kDefaultMaxLogFileSize};
std::string g_log_dir;          // settings lock
bool g_auto_create = false;     // settings lock
fs::path g_log_file_path;       // settings lock
int g_log_file_number = -1;     // settings lock
std::mutex g_log_file_lock;
std::ofstream g_log_file;       // file lock

// Set while this thread holds the settings lock for one of the logger's own steps. Lines it
// writes then never reopen the file: the reopen would recurse and wait on that same lock.
thread_local bool t_inside_logger = false;

constexpr std::size_t kExePathBufferSize = 1024;
constexpr char kLogFileExtension[] = ".log";

void writeToConsole(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::string executableStem() {
  return fs::path(getExeFilePath()).stem().string();
}

// A failed, closed or full file is replaced before the next line goes into it.
bool logFileNeedsReplacingLocked() {
  if (g_log_file.fail()) {
    return true;
  }
  const std::streamoff position = g_log_file.tellp();
  return position < 0 ||
         static_cast<std::uint64_t>(position) >= g_max_log_file_size.load(std::memory_order_relaxed);
}

void closeLogFileLocked() {
  if (!g_log_file.is_open()) {
    g_log_file.setstate(std::ios::failbit);
    return;
  }
  g_log_file.flush();
  g_log_file.close();  // marks the stream failed when closing fails
}

bool initLoggerImpl(const fs::path& directory, const std::string& stem, bool autoCreate) {
  if (!hasTarget(g_logger_target.load(), LoggerTarget::File)) {
    return true;
  }

  std::error_code error;
  if (!fs::exists(fs::symlink_status(directory, error))) {
    if (!autoCreate) {
      LOG(ERROR) << "initLoggerImpl: " << directory << " not exists ";
      writeToConsole(stderr, "initLoggerImpl: " + quotedPath(directory) + " not exists ");
      return false;
    }
    fs::create_directories(directory, error);
    if (error) {
      LOG(ERROR) << "create dir failed: " << directory;
      return false;
    }
  }
  g_log_dir = directory.string();

  const SystemTime now = SystemTime::now();
  ++g_log_file_number;
  std::ostringstream name;
  name << stem << '-' << std::setfill('0') << std::setw(4) << now.year() << std::setw(2)
       << now.month() << std::setw(2) << now.day() << '-' << std::setw(2) << now.hour()
       << std::setw(2) << now.minute() << std::setw(2) << now.second() << '.' << std::setw(3)
       << now.millisecond() << '-' << g_log_file_number << kLogFileExtension;
  const fs::path path = directory / name.str();

  bool opened = false;
  {
    std::lock_guard<std::mutex> fileLock(g_log_file_lock);
    if (g_log_file.is_open()) {
      g_log_file.setstate(std::ios::failbit);
    } else {
      g_log_file.open(path, std::ios::out | std::ios::trunc);
      if (g_log_file.is_open()) {
        g_log_file.clear();
      }
    }
    // A refused open leaves the old file open but failed: that is no success.
    opened = g_log_file.is_open() && !g_log_file.fail();
  }

  if (opened) {
    g_log_file_path = path;
  } else {
    --g_log_file_number;  // a failed attempt uses up no number
  }
  return opened;
}

bool initLoggerCore(const LoggerSettings& settings, bool autoCreate, const std::string& stem) {
  {
    std::lock_guard<std::mutex> fileLock(g_log_file_lock);
    closeLogFileLocked();
  }
  g_logger_target.store(settings.logOutFlags);
  if (!hasTarget(settings.logOutFlags, LoggerTarget::File)) {
    return true;
  }
  const fs::path directory =
      settings.logDir.empty() ? defaultLogDirectory(stem) : fs::path(settings.logDir);
  return initLoggerImpl(directory, stem, autoCreate);
}

}  // namespace

// Holds the settings lock for one of the logger's own steps and marks the thread as inside it.
class LoggerSettingsLock {
 public:
  LoggerSettingsLock() : lock_(Logger::logger_lock_), was_inside_(t_inside_logger) {
    t_inside_logger = true;
  }
  ~LoggerSettingsLock() { t_inside_logger = was_inside_; }

  LoggerSettingsLock(const LoggerSettingsLock&) = delete;
  LoggerSettingsLock& operator=(const LoggerSettingsLock&) = delete;

 private:
  std::lock_guard<std::mutex> lock_;
  bool was_inside_;
};

namespace {

bool writeUnlessReplacingIsDueLocked(const std::string& text) {
  if (logFileNeedsReplacingLocked()) {
    return false;
  }
  g_log_file.write(text.data(), static_cast<std::streamsize>(text.size()));
  g_log_file.flush();
  return true;
}

void writeToLogFile(const std::string& text) {
  {
    std::lock_guard<std::mutex> fileLock(g_log_file_lock);
    if (writeUnlessReplacingIsDueLocked(text)) {
      return;
    }
  }
  if (t_inside_logger) {
    return;  // the logger's own lines go to the console only while the file is being replaced
  }

  // Replace the failed or full file. The settings lock is held until this line is written,
  // so no other writer can close the new file in between and the line cannot be lost.
  LoggerSettingsLock settingsLock;
  {
    std::lock_guard<std::mutex> fileLock(g_log_file_lock);
    if (writeUnlessReplacingIsDueLocked(text)) {
      return;  // another writer replaced it while this one waited
    }
  }
  LoggerSettings current;
  current.logOutFlags = g_logger_target.load();
  current.minLogLevel = g_min_log_level.load();
  current.logDir = g_log_dir;
  current.autoCreate = g_auto_create;
  current.maxLogFileSize = g_max_log_file_size.load();
  initLoggerCore(current, g_auto_create, executableStem());

  // When the reopen failed the stream is failed and the line is lost for the file.
  std::lock_guard<std::mutex> fileLock(g_log_file_lock);
  g_log_file.write(text.data(), static_cast<std::streamsize>(text.size()));
  g_log_file.flush();
}

}  // namespace

namespace internal {

void writeLogLine(int level, const std::string& text) {
  if (Logger::stopped()) {
    return;
  }
  const LoggerTarget target = g_logger_target.load(std::memory_order_relaxed);
  if (hasTarget(target, LoggerTarget::Console)) {
    writeToConsole(level == LS_ERROR || level == LS_FATAL ? stderr : stdout, text);
  }
  if (hasTarget(target, LoggerTarget::File)) {
    writeToLogFile(text);
  }
  if (level == LS_FATAL) {
    debugBreak();
  }
}

}  // namespace internal

bool shouldCreateLogMsg(int level) {
  return !Logger::stopped() && level >= g_min_log_level.load(std::memory_order_relaxed) &&
         g_logger_target.load(std::memory_order_relaxed) != LoggerTarget::None;
}

bool initLogger(const LoggerSettings& settings, bool autoCreate) {
  const bool opened = initLoggerCore(settings, autoCreate, executableStem());
  if (opened && hasTarget(settings.logOutFlags, LoggerTarget::File)) {
    writeToConsole(stdout, "Logging file: " + quotedPath(g_log_file_path) + "\n");
  } else if (!opened) {
    writeToConsole(stderr, "Logging file FAILED: " + quotedPath(g_log_file_path) + "\n");
  }
  return opened;
}

void shutdownLogger() {
  if (shouldCreateLogMsg(LS_INFO)) {
    LOG(INFO) << "Logging finished";
  }
  std::lock_guard<std::mutex> fileLock(g_log_file_lock);
  closeLogFileLocked();
}

std::string getExeFilePath() {
  char buffer[kExePathBufferSize] = {};
  // readlink does not terminate; a result that fills the buffer may have been cut off.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer));
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(buffer)) {
    return {};
  }
  return std::string(buffer, static_cast<std::size_t>(length));
}

fs::path defaultLogDirectory(const std::string& stem) {
  return userStateDirectory() / stem / "log";
}

void loggerErrorNotReached(const char* file, int line) {
  LogMsg(file, line, LS_ERROR).stream() << "NOTREACHED() hit.";
}

Logger& Logger::instance() {
  static Logger logger;
  return logger;
}

LoggerSettings Logger::settings() {
  LoggerSettingsLock settingsLock;
  LoggerSettings current;
  current.logOutFlags = g_logger_target.load();
  current.minLogLevel = g_min_log_level.load();
  current.logDir = g_log_dir;
  current.autoCreate = g_auto_create;
  current.maxLogFileSize = g_max_log_file_size.load();
  return current;
}

void Logger::setSettings(const LoggerSettings& settings) {
  LoggerSettingsLock settingsLock;
  g_logger_target.store(settings.logOutFlags);
  g_min_log_level.store(settings.minLogLevel);
  g_log_dir = settings.logDir;
  g_auto_create = settings.autoCreate;
  g_max_log_file_size.store(settings.maxLogFileSize);
  g_stop_log.store(false);
  initLogger(settings, settings.autoCreate);
}

void Logger::startLog(const LoggerSettings& settings) {
  {
    LoggerSettingsLock settingsLock;
    g_stop_log.store(false);
  }
  if (settings == this->settings()) {
    return;
  }
  setSettings(settings);
}

void Logger::stopLog() {
  LoggerSettingsLock settingsLock;
  g_stop_log.store(true);
  shutdownLogger();
}

void Logger::setLogOutFlags(LoggerTarget flags) {
  LoggerTarget previous;
  {
    // Both locks at once, without deadlocking against a thread that takes them in the other
    // order.
    std::scoped_lock locks(logger_lock_, g_log_file_lock);
    previous = g_logger_target.load();
    if (flags == previous) {
      return;
    }
    g_logger_target.store(flags);
  }
  if (hasTarget(flags, LoggerTarget::File) && !hasTarget(previous, LoggerTarget::File)) {
    bool fileOpen = false;
    {
      std::lock_guard<std::mutex> fileLock(g_log_file_lock);
      fileOpen = g_log_file.is_open();
    }
    if (!fileOpen) {
      setSettings(settings());
    }
  }
}

LoggerTarget Logger::logOutFlags() {
  LoggerSettingsLock settingsLock;
  return g_logger_target.load();
}

void Logger::setMinLogLevel(int level) {
  LoggerSettingsLock settingsLock;
  g_min_log_level.store(level);
}

int Logger::minLogLevel() {
  LoggerSettingsLock settingsLock;
  return g_min_log_level.load();
}

void Logger::setLogDir(const std::string& dir, bool autoCreate) {
  LoggerSettingsLock settingsLock;
  if (!hasTarget(g_logger_target.load(), LoggerTarget::File)) {
    return;
  }
  const fs::path directory(dir);
  std::error_code error;
  // The non-throwing test: a directory that cannot even be examined is reported below.
  if (autoCreate && !fs::exists(directory, error)) {
    fs::create_directories(directory, error);
    if (error) {
      std::ostringstream message;
      message << "create_directories fail, code:" << error.category().name() << ':'
              << error.value() << " dir:" << quotedPath(directory) << '\n';
      writeToConsole(stderr, message.str());
      return;
    }
  }
  if (directory == fs::path(g_log_dir)) {
    return;
  }
  shutdownLogger();
  // A directory that is missing or cannot be created leaves g_log_dir as it was, so the next
  // line reopens a file in the old place.
  initLoggerImpl(directory, executableStem(), autoCreate);
}

std::string Logger::logDir() {
  LoggerSettingsLock settingsLock;
  return g_log_dir;
}

fs::path Logger::logFilePath() {
  LoggerSettingsLock settingsLock;
  return g_log_file_path;
}

bool Logger::removeLogFile() {
  LoggerSettingsLock settingsLock;
  std::lock_guard<std::mutex> fileLock(g_log_file_lock);
  if (!stopped()) {
    g_stop_log.store(true);
    closeLogFileLocked();
  }
  try {
    std::error_code error;
    const std::uintmax_t removed = fs::remove_all(g_log_file_path, error);
    if (error) {
      std::ostringstream message;
      message << __FILE__ << "removeLogFile" << __LINE__ << "remove_all Error:" << error.message()
              << '\n';
      writeToConsole(stderr, message.str());
      return false;
    }
    if (removed == 0) {
      writeToConsole(stderr, "delete failed:" + quotedPath(g_log_file_path) + "\n");
      return false;
    }
    writeToConsole(stdout, "delete success:" + quotedPath(g_log_file_path) + "\n");
    return true;
  } catch (...) {
    writeToConsole(stderr, "Unknown Error\n");
    return false;
  }
}

}  // namespace base
