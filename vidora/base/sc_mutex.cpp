// Recursive mutex handles of the flat layer.
#include <new>
#include <system_error>

#include "base/sc_sync_internal.h"

SCMutex* SCMutex_Create() {
  return new (std::nothrow) SCMutex;
}

SCMutex* SCMutex_Destroy(SCMutex* mutex) {
  delete mutex;
  return nullptr;
}

int32_t SCMutex_Lock(SCMutex* mutex) {
  if (!mutex) return -1;
  try {
    mutex->mutex.lock();
  } catch (const std::system_error&) {
    return -2;
  }
  return 0;
}

int32_t SCMutex_TryLock(SCMutex* mutex) {
  if (!mutex) return -1;
  return mutex->mutex.try_lock() ? 0 : 1;
}

int32_t SCMutex_Unlock(SCMutex* mutex) {
  if (!mutex) return -1;
  mutex->mutex.unlock();
  return 0;
}
