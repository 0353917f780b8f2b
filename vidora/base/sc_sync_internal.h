#ifndef VIDORA_BASE_SC_SYNC_INTERNAL_H
#define VIDORA_BASE_SC_SYNC_INTERNAL_H

// What the flat mutex and condition handles hold, shared by their functions. They sit on
// POSIX directly so that every failure of the system call surfaces as the result -2 (an
// unlock by a thread that does not hold the mutex, for one).

#include <pthread.h>
#include <time.h>

#include <cstdint>

#include "vidora/sc_sync.h"

struct SCMutex {
  pthread_mutex_t mutex;  // recursive
};

struct SCCondition {
  pthread_cond_t condition;  // timed waits on the monotonic clock
};

// now + ms, with nanoseconds of a second or more carried into the seconds.
inline timespec DeadlineAfter(const timespec& now, uint32_t ms) {
  constexpr long kNanosPerSecond = 1000000000L;
  timespec deadline;
  deadline.tv_sec = now.tv_sec + static_cast<time_t>(ms / 1000);
  deadline.tv_nsec = now.tv_nsec + static_cast<long>(ms % 1000) * 1000000L;
  if (deadline.tv_nsec >= kNanosPerSecond) {
    deadline.tv_sec += deadline.tv_nsec / kNanosPerSecond;
    deadline.tv_nsec %= kNanosPerSecond;
  }
  return deadline;
}

#endif  // VIDORA_BASE_SC_SYNC_INTERNAL_H
