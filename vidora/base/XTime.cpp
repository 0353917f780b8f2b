#include "base/XTime.h"

#include <chrono>

namespace {
// Offset of the interval clocks (42 hours); it only has to be the same for every reading.
constexpr int64_t kIntervalOffsetMillis = 151200000;
}  // namespace

int64_t GetTimeUTC() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t XTime::GetCurrentTimeMicrosUTC() {
  return GetTimeUTC();
}

int64_t XTime::GetCurrentTimeMillisUTC() {
  return GetTimeUTC() / 1000;
}

int64_t XTime::GetCurrentTimeMillis() {
  return GetCurrentTimeMillisUTC() + kIntervalOffsetMillis;
}

int64_t XTime::GetCurrentTimeMicros() {
  return GetTimeUTC() + kIntervalOffsetMillis * 1000;
}

// Precise sleeping needs no set-up on this platform.
void XTime::BeginPreciseSleep() {}
void XTime::EndPreciseSleep() {}
