#ifndef VIDORA_BASE_XSEMMUTEX_H
#define VIDORA_BASE_XSEMMUTEX_H

#include "base/XSemaphore.h"

// A mutex made of a semaphore of count 1: not recursive (a second Lock by the holder blocks)
// and any thread may unlock it.
class XSemMutex {
 public:
  XSemMutex() : semaphore_(1) {}

  void Lock() { semaphore_.Wait(); }
  bool TryLock() { return semaphore_.TryWait(); }
  void Unlock() { semaphore_.Post(); }

 private:
  XSemaphore semaphore_;
};

#endif  // VIDORA_BASE_XSEMMUTEX_H
