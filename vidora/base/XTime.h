#ifndef VIDORA_BASE_XTIME_H
#define VIDORA_BASE_XTIME_H

#include <cstdint>

// Microseconds since 1970-01-01 00:00 UTC.
int64_t GetTimeUTC();

// Clocks of the library. The two offset clocks serve interval measurement only: just the
// differences of their values are used.
class XTime {
 public:
  static int64_t GetCurrentTimeMicrosUTC();
  static int64_t GetCurrentTimeMillisUTC();
  static int64_t GetCurrentTimeMillis();
  static int64_t GetCurrentTimeMicros();
  static void BeginPreciseSleep();
  static void EndPreciseSleep();
};

#endif  // VIDORA_BASE_XTIME_H
