// The protocol core's logger: levels 3 error .. 7 debug, one sink shared by every thread.
#ifndef CASTLANE_AIRPLAY_CORE_CORE_LOGGER_H
#define CASTLANE_AIRPLAY_CORE_CORE_LOGGER_H

#include <mutex>

namespace zephcastlane::airplay_core {

enum LogLevel { kLogError = 3, kLogWarning = 4, kLogNotice = 5, kLogInfo = 6, kLogDebug = 7 };

class CoreLogger {
 public:
  using Sink = void (*)(void* opaque, int level, const char* message);

  void SetLevel(int level);
  int level() const;
  void SetSink(Sink sink, void* opaque);
  bool Enabled(int level) const { return level <= this->level(); }

  // printf-style; text longer than 4094 characters is cut.
  void Log(int level, const char* format, ...) const __attribute__((format(printf, 3, 4)));

 private:
  mutable std::mutex mutex_;
  int level_ = kLogWarning;
  Sink sink_ = nullptr;
  void* opaque_ = nullptr;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_CORE_LOGGER_H
