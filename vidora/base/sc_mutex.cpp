// Recursive mutex handles of the flat layer.
#include <cerrno>
#include <new>

#include "base/export_guard.h"
#include "base/sc_sync_internal.h"

SCMutex* SCMutex_Create() {
  return vidora::base::GuardExport<SCMutex*>(nullptr, [&]() -> SCMutex* {
    auto* handle = new (std::nothrow) SCMutex;
    if (!handle) return nullptr;
    pthread_mutexattr_t attributes;
    bool ready = pthread_mutexattr_init(&attributes) == 0;
    if (ready) {
      ready = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
              pthread_mutex_init(&handle->mutex, &attributes) == 0;
      pthread_mutexattr_destroy(&attributes);
    }
    if (!ready) {
      delete handle;
      return nullptr;
    }
    return handle;
  });
}

SCMutex* SCMutex_Destroy(SCMutex* mutex) {
  return vidora::base::GuardExport<SCMutex*>(nullptr, [&]() -> SCMutex* {
    if (mutex) {
      pthread_mutex_destroy(&mutex->mutex);
      delete mutex;
    }
    return nullptr;
  });
}

int32_t SCMutex_Lock(SCMutex* mutex) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!mutex) return -1;
    return pthread_mutex_lock(&mutex->mutex) == 0 ? 0 : -2;
  });
}

int32_t SCMutex_TryLock(SCMutex* mutex) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!mutex) return -1;
    const int result = pthread_mutex_trylock(&mutex->mutex);
    if (result == 0) return 0;
    return result == EBUSY ? 1 : -2;
  });
}

int32_t SCMutex_Unlock(SCMutex* mutex) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!mutex) return -1;
    return pthread_mutex_unlock(&mutex->mutex) == 0 ? 0 : -2;
  });
}
