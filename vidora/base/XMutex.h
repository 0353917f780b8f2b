#ifndef VIDORA_BASE_XMUTEX_H
#define VIDORA_BASE_XMUTEX_H

#include "vidora/sc_sync.h"

// An owned recursive mutex of the flat layer: the holder may lock again and must unlock as
// often. Lock and Unlock give the flat layer's result codes.
class XMutex {
 public:
  XMutex() : mutex_(SCMutex_Create()) {}
  ~XMutex() { SCMutex_Destroy(mutex_); }
  XMutex(const XMutex&) = delete;
  XMutex& operator=(const XMutex&) = delete;

  int Lock() { return SCMutex_Lock(mutex_); }
  int Unlock() { return SCMutex_Unlock(mutex_); }
  bool TryLock() { return SCMutex_TryLock(mutex_) == 0; }
  SCMutex* Ptr() { return mutex_; }

 private:
  SCMutex* mutex_;
};

#endif  // VIDORA_BASE_XMUTEX_H
