// Condition variable handles of the flat layer. Timed waits use the monotonic clock, so a
// change of the wall clock neither shortens nor stretches them.
#include <chrono>
#include <new>
#include <system_error>

#include "base/sc_sync_internal.h"

SCCondition* SCCondition_Create() {
  return new (std::nothrow) SCCondition;
}

void SCCondition_Destroy(SCCondition* condition) {
  delete condition;
}

int32_t SCCondition_Signal(SCCondition* condition) {
  if (!condition) return -1;
  condition->condition.notify_one();
  return 0;
}

int32_t SCCondition_Broadcast(SCCondition* condition) {
  if (!condition) return -1;
  condition->condition.notify_all();
  return 0;
}

int32_t SCCondition_Wait(SCCondition* condition, SCMutex* mutex) {
  if (!condition || !mutex) return -1;
  try {
    condition->condition.wait(mutex->mutex);
  } catch (const std::system_error&) {
    return -2;
  }
  return 0;
}

int32_t SCCondition_WaitTimeout(SCCondition* condition, SCMutex* mutex, uint32_t ms) {
  if (!condition || !mutex) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  try {
    return condition->condition.wait_until(mutex->mutex, deadline) == std::cv_status::timeout
               ? 1
               : 0;
  } catch (const std::system_error&) {
    return -2;
  }
}
