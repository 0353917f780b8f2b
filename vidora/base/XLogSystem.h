#ifndef VIDORA_BASE_XLOGSYSTEM_H
#define VIDORA_BASE_XLOGSYSTEM_H

#include <condition_variable>
#include <deque>
#include <mutex>

#include "base/XPath.h"
#include "base/XString.h"
#include "base/XThreadPool.h"

// Writes the library's log file. Every entry is echoed to standard output at once; entries of
// level Info and above are queued for a worker thread that appends them, time-stamped, to the
// file (opening and closing it for each line, so the file can be moved or read in between).
class XLogSystem {
 public:
  enum LogFileMode { kFixedName = 0, kTimestampedName = 1 };
  enum LogLevel { kDebug = 0, kInfo = 1, kWarning = 2, kError = 3 };

  // Longest file line in bytes; a longer one is cut and loses its line break.
  static constexpr int kMaxLineLength = 1023;

  XLogSystem(LogFileMode mode, const XPath& directory, const XString& name);
  // Stops the worker promptly; entries still queued are not written.
  ~XLogSystem();
  XLogSystem(const XLogSystem&) = delete;
  XLogSystem& operator=(const XLogSystem&) = delete;

  void Log(LogLevel level, const XString& text);
  // The file the worker writes (known once the worker has started).
  XPath FilePath();

 private:
  static void ThreadRun(void* self, void* ignored);
  void Work();

  const LogFileMode mode_;
  const XPath directory_;
  const XString name_;
  XThreadPool pool_;
  XThread* worker_ = nullptr;
  std::mutex mutex_;  // guards queue_, stop_ and path_; serialises the echo
  std::condition_variable wake_;
  std::deque<XString> queue_;
  bool stop_ = false;
  XPath path_;
};

#endif  // VIDORA_BASE_XLOGSYSTEM_H
