// Counting semaphore handles of the flat layer.
//
// Destroy does not pretend that waiters acquired anything: it marks the semaphore destroyed,
// wakes every waiter, which then returns -1, and frees the handle only after the last waiter
// has left, so no waiter ever touches freed memory. A wait that starts while Destroy runs
// returns -1 at once.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "base/export_guard.h"
#include "vidora/sc_sync.h"

namespace {
// SCSemaphore_Wait is a timed wait of this many milliseconds, as the flat layer defines it.
constexpr uint32_t kWaitForever = 4294967295u;
}  // namespace

struct SCSemaphore {
  int32_t count = 0;
  int32_t waiters = 0;  // threads inside a timed wait
  bool destroyed = false;
  std::mutex mutex;
  std::condition_variable posted;
  std::condition_variable waiters_left;  // Destroy waits here for waiters to drain
};

SCSemaphore* SCSemaphore_Create(int32_t initial) {
  return vidora::base::GuardExport<SCSemaphore*>(nullptr, [&]() -> SCSemaphore* {
    auto* semaphore = new (std::nothrow) SCSemaphore;
    if (semaphore) semaphore->count = initial;
    return semaphore;
  });
}

void SCSemaphore_Destroy(SCSemaphore* semaphore) {
  vidora::base::GuardExport([&] {
    if (!semaphore) return;
    {
      std::unique_lock lock(semaphore->mutex);
      semaphore->destroyed = true;
      semaphore->posted.notify_all();
      semaphore->waiters_left.wait(lock, [semaphore] { return semaphore->waiters == 0; });
    }
    delete semaphore;
  });
}

int32_t SCSemaphore_WaitTimeout(SCSemaphore* semaphore, uint32_t ms) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!semaphore) return -1;
    std::unique_lock lock(semaphore->mutex);
    if (semaphore->destroyed) return -1;
    if (semaphore->count > 0) {
      --semaphore->count;
      return 0;
    }
    if (ms == 0) return 1;

    ++semaphore->waiters;
    int32_t result = 1;
    for (;;) {
      // Every pass is a full wait of ms: a wake-up that finds nothing to take starts anew.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
      const bool timed_out = semaphore->posted.wait_until(lock, deadline) == std::cv_status::timeout;
      if (semaphore->destroyed) {
        result = -1;
        break;
      }
      if (semaphore->count > 0) {
        --semaphore->count;
        result = 0;
        break;
      }
      if (timed_out) {
        result = 1;
        break;
      }
    }
    if (--semaphore->waiters == 0 && semaphore->destroyed) semaphore->waiters_left.notify_all();
    return result;
  });
}

int32_t SCSemaphore_Wait(SCSemaphore* semaphore) {
  return SCSemaphore_WaitTimeout(semaphore, kWaitForever);
}

int32_t SCSemaphore_TryWait(SCSemaphore* semaphore) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!semaphore) return -1;
    std::lock_guard lock(semaphore->mutex);
    if (semaphore->destroyed) return -1;
    if (semaphore->count == 0) return 1;
    --semaphore->count;
    return 0;
  });
}

int32_t SCSemaphore_Value(SCSemaphore* semaphore) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!semaphore) return 0;
    std::lock_guard lock(semaphore->mutex);
    return semaphore->count;
  });
}

int32_t SCSemaphore_Post(SCSemaphore* semaphore) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!semaphore) return -1;
    std::lock_guard lock(semaphore->mutex);
    if (semaphore->waiters != 0) semaphore->posted.notify_one();
    ++semaphore->count;
    return 0;
  });
}

int32_t SemaphoreWait(SCSemaphore* semaphore) {
  return SCSemaphore_Wait(semaphore);
}

int32_t SemaphoreTryWait(SCSemaphore* semaphore) {
  return SCSemaphore_TryWait(semaphore);
}

int32_t SemaphorePost(SCSemaphore* semaphore) {
  return SCSemaphore_Post(semaphore);
}
