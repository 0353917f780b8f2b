// Condition variable handles of the flat layer. Timed waits use the monotonic clock, so a
// change of the wall clock neither shortens nor stretches them.
#include <cerrno>
#include <new>

#include "base/export_guard.h"
#include "base/sc_sync_internal.h"

SCCondition* SCCondition_Create() {
  return vidora::base::GuardExport<SCCondition*>(nullptr, [&]() -> SCCondition* {
    auto* handle = new (std::nothrow) SCCondition;
    if (!handle) return nullptr;
    pthread_condattr_t attributes;
    bool ready = pthread_condattr_init(&attributes) == 0;
    if (ready) {
      ready = pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC) == 0 &&
              pthread_cond_init(&handle->condition, &attributes) == 0;
      pthread_condattr_destroy(&attributes);
    }
    if (!ready) {
      delete handle;
      return nullptr;
    }
    return handle;
  });
}

void SCCondition_Destroy(SCCondition* condition) {
  vidora::base::GuardExport([&] {
    if (!condition) return;
    pthread_cond_destroy(&condition->condition);
    delete condition;
  });
}

int32_t SCCondition_Signal(SCCondition* condition) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!condition) return -1;
    return pthread_cond_signal(&condition->condition) == 0 ? 0 : -2;
  });
}

int32_t SCCondition_Broadcast(SCCondition* condition) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!condition) return -1;
    return pthread_cond_broadcast(&condition->condition) == 0 ? 0 : -2;
  });
}

int32_t SCCondition_Wait(SCCondition* condition, SCMutex* mutex) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!condition || !mutex) return -1;
    return pthread_cond_wait(&condition->condition, &mutex->mutex) == 0 ? 0 : -2;
  });
}

int32_t SCCondition_WaitTimeout(SCCondition* condition, SCMutex* mutex, uint32_t ms) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!condition || !mutex) return -1;
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return -2;
    const timespec deadline = DeadlineAfter(now, ms);
    int result;
    do {
      result = pthread_cond_timedwait(&condition->condition, &mutex->mutex, &deadline);
    } while (result == EINTR);
    if (result == 0) return 0;
    return result == ETIMEDOUT ? 1 : -2;
  });
}
