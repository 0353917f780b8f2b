#ifndef VIDORA_BASE_XSEMAPHORE_H
#define VIDORA_BASE_XSEMAPHORE_H

#include "vidora/sc_sync.h"

// An owned counting semaphore of the flat layer.
class XSemaphore {
 public:
  explicit XSemaphore(int initialCount) : semaphore_(SCSemaphore_Create(initialCount)) {}
  ~XSemaphore() { SCSemaphore_Destroy(semaphore_); }
  XSemaphore(const XSemaphore&) = delete;
  XSemaphore& operator=(const XSemaphore&) = delete;

  void Wait() { SCSemaphore_Wait(semaphore_); }
  bool WaitTimeout(int milliseconds) {
    return SCSemaphore_WaitTimeout(semaphore_, static_cast<uint32_t>(milliseconds)) == 0;
  }
  bool TryWait() { return SCSemaphore_TryWait(semaphore_) == 0; }
  int Value() { return SCSemaphore_Value(semaphore_); }
  void Post() { SCSemaphore_Post(semaphore_); }

 private:
  SCSemaphore* semaphore_;
};

#endif  // VIDORA_BASE_XSEMAPHORE_H
