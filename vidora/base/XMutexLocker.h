#ifndef VIDORA_BASE_XMUTEXLOCKER_H
#define VIDORA_BASE_XMUTEXLOCKER_H

#include "base/XMutex.h"

// Holds an XMutex for its scope; Unlock() releases it early, once.
class XMutexLocker {
 public:
  explicit XMutexLocker(XMutex* mutex) : mutex_(mutex) { mutex_->Lock(); }
  ~XMutexLocker() { Unlock(); }
  XMutexLocker(const XMutexLocker&) = delete;
  XMutexLocker& operator=(const XMutexLocker&) = delete;

  void Unlock() {
    if (unlocked_) return;
    unlocked_ = true;
    mutex_->Unlock();
  }

 private:
  bool unlocked_ = false;
  XMutex* mutex_;
};

#endif  // VIDORA_BASE_XMUTEXLOCKER_H
