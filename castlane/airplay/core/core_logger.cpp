#include "airplay/core/core_logger.h"

#include <cstdarg>
#include <cstdio>

namespace zephcastlane::airplay_core {

namespace {
constexpr int kMessageBufferSize = 4096;
}

void CoreLogger::SetLevel(int level) {
  std::lock_guard lock(mutex_);
  level_ = level;
}

int CoreLogger::level() const {
  std::lock_guard lock(mutex_);
  return level_;
}

void CoreLogger::SetSink(Sink sink, void* opaque) {
  std::lock_guard lock(mutex_);
  sink_ = sink;
  opaque_ = opaque;
}

void CoreLogger::Log(int level, const char* format, ...) const {
  Sink sink;
  void* opaque;
  {
    std::lock_guard lock(mutex_);
    if (level > level_) return;
    sink = sink_;
    opaque = opaque_;
  }
  char buffer[kMessageBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, kMessageBufferSize - 1, format, args);
  va_end(args);
  if (sink) {
    sink(opaque, level, buffer);
  } else {
    std::fprintf(stderr, "%s\n", buffer);
  }
}

}  // namespace zephcastlane::airplay_core
