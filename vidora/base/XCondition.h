#ifndef VIDORA_BASE_XCONDITION_H
#define VIDORA_BASE_XCONDITION_H

#include "base/XMutex.h"
#include "vidora/sc_sync.h"

// An owned condition variable of the flat layer. Waits are made holding the XMutex that
// guards the waited-for state.
class XCondition {
 public:
  XCondition() : condition_(SCCondition_Create()) {}
  ~XCondition() { SCCondition_Destroy(condition_); }
  XCondition(const XCondition&) = delete;
  XCondition& operator=(const XCondition&) = delete;

  int Signal() { return SCCondition_Signal(condition_); }
  int Broadcast() { return SCCondition_Broadcast(condition_); }
  int Wait(XMutex* mutex) { return SCCondition_Wait(condition_, mutex->Ptr()); }
  // True when woken before the time ran out; false on time-out or error.
  bool WaitTimeout(XMutex* mutex, int milliseconds) {
    return SCCondition_WaitTimeout(condition_, mutex->Ptr(),
                                   static_cast<uint32_t>(milliseconds)) == 0;
  }

 private:
  SCCondition* condition_;
};

#endif  // VIDORA_BASE_XCONDITION_H
