#ifndef VIDORA_BASE_XSCOPEDLOCKER_H
#define VIDORA_BASE_XSCOPEDLOCKER_H

// Holds a lock for its scope; Unlock() releases it early, once. Lock is any type with
// Lock() and Unlock(); XMutexLocker and XSemMutexLocker are the names callers use.
template <typename Lock>
class XScopedLocker {
 public:
  explicit XScopedLocker(Lock* mutex) : mutex_(mutex) { mutex_->Lock(); }
  ~XScopedLocker() { Unlock(); }
  XScopedLocker(const XScopedLocker&) = delete;
  XScopedLocker& operator=(const XScopedLocker&) = delete;

  void Unlock() {
    if (unlocked_) return;
    unlocked_ = true;
    mutex_->Unlock();
  }

 private:
  bool unlocked_ = false;
  Lock* mutex_;
};

#endif  // VIDORA_BASE_XSCOPEDLOCKER_H
