#include "logger/Log.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include "base/log_file_name.h"
#include "base/log_line_parts.h"
#include "base/log_msg.h"
#include "base/state_directory.h"
#include "base/sys_info.h"
#include "base/system_time.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMaxUsbLogFileSize = 2 * 1024 * 1024;
constexpr char kUsbLogFolder[] = "UsbLog";

// Module state. The targets are read by every writer, so they are atomic; the settings are
// copied under their own lock. g_logusb_reopen_lock serialises every close-and-open of the
// file, so a writer that finds the file failed or full waits for the one replacement instead
// of dropping its line or replacing the new file again.
std::atomic<int> g_logusb_target{static_cast<int>(base::LoggerTarget::Console)};
std::mutex g_logusb_settings_lock;
base::LoggerSettings g_logusb_settings;  // settings lock
std::mutex g_logusb_reopen_lock;
int g_logusb_file_number = -1;  // reopen lock
fs::path g_pLogDir;             // reopen lock
fs::path g_pLogPath;            // reopen lock
std::mutex g_logusb_file_lock;
std::ofstream g_logusb_file;  // file lock

bool targetHas(int targets, base::LoggerTarget target) {
  return base::hasTarget(static_cast<base::LoggerTarget>(targets), target);
}

void writeToConsole(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

void closeFileLocked() {
  if (!g_logusb_file.is_open()) {
    g_logusb_file.setstate(std::ios::failbit);
    return;
  }
  g_logusb_file.flush();
  g_logusb_file.close();  // a failed close leaves the stream failed
}

bool fileNeedsReplacingLocked() {
  if (!g_logusb_file.is_open() || g_logusb_file.fail()) {
    return true;
  }
  const std::streamoff size = g_logusb_file.tellp();
  return size < 0 || static_cast<std::uint64_t>(size) >= kMaxUsbLogFileSize;
}

// Creates the directory when asked and opens the next numbered file in it.
// Called with the reopen lock held.
bool setLoggerDir(const fs::path& directory, const std::string& prefix, bool autoCreate) {
  if (!targetHas(g_logusb_target.load(), base::LoggerTarget::File)) {
    return true;
  }
  std::error_code error;
  if (!fs::exists(fs::status(directory, error))) {
    if (!autoCreate) {
      LOG(ERROR) << "initLoggerImpl: " << directory << " not exists ";
      writeToConsole(stderr, "initLoggerImpl: " + base::quotedPath(directory) + " not exists ");
      return false;
    }
    fs::create_directories(directory, error);
    if (error) {
      LOG(ERROR) << "create dir failed: " << directory;
      return false;
    }
  }
  g_pLogDir = directory;

  const base::SystemTime now = base::SystemTime::now();
  ++g_logusb_file_number;
  const fs::path path = directory / base::logFileName(prefix, now, g_logusb_file_number);

  std::lock_guard<std::mutex> fileLock(g_logusb_file_lock);
  if (g_logusb_file.is_open()) {
    g_logusb_file.setstate(std::ios::failbit);
  } else {
    g_logusb_file.open(path, std::ios::out | std::ios::trunc);
    if (g_logusb_file.is_open()) {
      g_logusb_file.clear();
    }
  }
  if (g_logusb_file.is_open() && !g_logusb_file.fail()) {
    g_pLogPath = path;
    return true;
  }
  --g_logusb_file_number;  // a failed attempt uses up no number
  return false;
}

// Closes the current file, takes the targets and opens a new file when the file target is
// set. Called with the reopen lock held.
bool initLoggerImpl(const base::LoggerSettings& settings, const fs::path& executable,
                    bool autoCreate) {
  const std::string prefix = executable.stem().string();
  {
    std::lock_guard<std::mutex> fileLock(g_logusb_file_lock);
    closeFileLocked();
  }
  g_logusb_target.store(static_cast<int>(settings.logOutFlags));
  if (!targetHas(g_logusb_target.load(), base::LoggerTarget::File)) {
    return true;
  }
  // Without a directory the log goes beside the main log, under the user's state directory.
  const fs::path directory = settings.logDir.empty()
                                 ? base::userStateDirectory() / prefix / kUsbLogFolder
                                 : fs::path(settings.logDir);
  return setLoggerDir(directory, prefix, autoCreate);
}

base::LoggerSettings currentSettings() {
  std::lock_guard<std::mutex> lock(g_logusb_settings_lock);
  return g_logusb_settings;
}

bool writeUnlessReplacingIsDue(const std::string& text) {
  std::lock_guard<std::mutex> fileLock(g_logusb_file_lock);
  if (fileNeedsReplacingLocked()) {
    return false;
  }
  g_logusb_file.write(text.data(), static_cast<std::streamsize>(text.size()));
  g_logusb_file.flush();
  return true;
}

void writeToFile(const std::string& text) {
  if (writeUnlessReplacingIsDue(text)) {
    return;
  }
  std::lock_guard<std::mutex> reopenLock(g_logusb_reopen_lock);
  if (writeUnlessReplacingIsDue(text)) {
    return;  // another writer replaced the file meanwhile
  }
  const base::LoggerSettings settings = currentSettings();
  initLoggerImpl(settings, base::SysInfo::getCurProcessPath(), settings.autoCreate);
  // A file that still cannot be written drops the line.
  std::lock_guard<std::mutex> fileLock(g_logusb_file_lock);
  if (!g_logusb_file.fail()) {
    g_logusb_file.write(text.data(), static_cast<std::streamsize>(text.size()));
    g_logusb_file.flush();
  }
}

}  // namespace

bool LoggerUsb::initLogger(const base::LoggerSettings& settings, bool autoCreate) {
  {
    std::lock_guard<std::mutex> lock(g_logusb_settings_lock);
    g_logusb_settings = settings;
  }
  const fs::path executable = base::SysInfo::getCurProcessPath();
  bool opened = false;
  fs::path path;
  {
    std::lock_guard<std::mutex> reopenLock(g_logusb_reopen_lock);
    opened = initLoggerImpl(settings, executable, autoCreate);
    path = g_pLogPath;
  }
  if (opened && targetHas(g_logusb_target.load(), base::LoggerTarget::File)) {
    writeToConsole(stdout, "Logging file: " + path.string() + "\n");
  } else if (!opened) {
    writeToConsole(stderr, "Logging file FAILED: " + path.string() + "\n");
  }
  return opened;
}

void LoggerUsb::shutdownLogger() {
  std::lock_guard<std::mutex> reopenLock(g_logusb_reopen_lock);
  std::lock_guard<std::mutex> fileLock(g_logusb_file_lock);
  closeFileLocked();
}

LogOut::LogOut(std::string_view sourceFile, int line, int level) : level_(level) {
  // The header is not an inserted item, so no blank follows its pieces.
  stream_.raw() << '[' << base::logLineTime(base::SystemTime::now()) << ' '
                << base::currentThreadHandleText() << ' ' << severityName(level) << ' '
                << base::fileNameFromPath(sourceFile) << ':' << line << "] ";
}

LogOut::~LogOut() {
  try {
    stream_.raw() << '\n';
    const std::string text = stream_.str();
    const int targets = g_logusb_target.load();
    if (targetHas(targets, base::LoggerTarget::Console)) {
      const bool error = level_ == base::LS_ERROR || level_ == base::LS_FATAL;
      writeToConsole(error ? stderr : stdout, text);
    }
    if (targetHas(targets, base::LoggerTarget::File)) {
      writeToFile(text);
    }
  } catch (...) {
    // A line that cannot be written is dropped; logging never throws into its writer.
  }
}

const char* severityName(int level) {
  return base::logLevelName(level);
}
