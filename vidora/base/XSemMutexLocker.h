#ifndef VIDORA_BASE_XSEMMUTEXLOCKER_H
#define VIDORA_BASE_XSEMMUTEXLOCKER_H

#include "base/XSemMutex.h"

// Holds an XSemMutex for its scope; Unlock() releases it early, once.
class XSemMutexLocker {
 public:
  explicit XSemMutexLocker(XSemMutex* mutex) : mutex_(mutex) { mutex_->Lock(); }
  ~XSemMutexLocker() { Unlock(); }
  XSemMutexLocker(const XSemMutexLocker&) = delete;
  XSemMutexLocker& operator=(const XSemMutexLocker&) = delete;

  void Unlock() {
    if (unlocked_) return;
    unlocked_ = true;
    mutex_->Unlock();
  }

 private:
  bool unlocked_ = false;
  XSemMutex* mutex_;
};

#endif  // VIDORA_BASE_XSEMMUTEXLOCKER_H
