#ifndef ZEPH_LOGGER_LOG_H
#define ZEPH_LOGGER_LOG_H

#include <string_view>

#include "base/log_stream.h"
#include "base/logger_settings.h"

// The USB device log: a small logger of its own beside the main log, with its own files in
// a "UsbLog" folder, its own lock and a fixed 2 MiB file size. Lines may be written from any
// thread; each line reaches the file whole.

class LoggerUsb {
 public:
  LoggerUsb() = delete;

  // Starts or restarts the log with `settings` (targets, directory, create-directory flag;
  // the level and size limit are not used). An empty directory means
  // <user state directory>/<executable stem>/UsbLog. True when a file is open or none is
  // wanted; the outcome is also written to the console.
  static bool initLogger(const base::LoggerSettings& settings, bool autoCreate);
  // Flushes and closes the current file. The targets stay, so the next line opens a new one.
  static void shutdownLogger();
};

// One line of the USB log: the constructor writes the header, the writer streams its items
// (each followed by one blank), and the destructor writes the finished line to the console
// (levels 3 and 4 to standard error, the rest to standard output) and to the file.
class LogOut {
 public:
  LogOut(std::string_view sourceFile, int line, int level);
  ~LogOut();

  LogOut(const LogOut&) = delete;
  LogOut& operator=(const LogOut&) = delete;

  base::logstream& stream() { return stream_; }

 private:
  int level_;
  base::logstream stream_;
};

// "DEBUG", "INFO", "WARNING", "ERROR", "FATAL" for 0 to 4; "UNKNOWN" otherwise.
const char* severityName(int level);

#endif  // ZEPH_LOGGER_LOG_H
