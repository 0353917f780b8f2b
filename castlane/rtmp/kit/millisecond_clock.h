#ifndef CASTLANE_RTMP_KIT_MILLISECOND_CLOCK_H
#define CASTLANE_RTMP_KIT_MILLISECOND_CLOCK_H

#include <cstdint>

// The kit's clock. One background "stamp thread" samples the wall clock every half
// millisecond and keeps beside it an elapsed clock that only moves forward. Unlike a plain
// clock it can be stopped (so that a terminated media server leaves no thread behind) and
// started again; the elapsed clock then continues where it stood.
namespace zephcastlane::kit {

// Reads start the stamp thread lazily unless it was stopped on purpose.
uint64_t getCurrentMillisecond(bool systemTime = false);
uint64_t getCurrentMicrosecond(bool systemTime = false);

// Throws std::system_error when the thread cannot be created.
void startMillisecondThread();
// Returns once the stamp thread has ended; reads then return frozen values.
void stopMillisecondThread();

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_MILLISECOND_CLOCK_H
