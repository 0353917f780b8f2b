#ifndef CASTLANE_BASE_MESSAGE_PUMP_H
#define CASTLANE_BASE_MESSAGE_PUMP_H

#include "base/pending_task.h"

namespace base {

// Drives a message loop: calls its delegate steps in passes and sleeps between them.
// run, quit and scheduleDelayedWork belong to the loop's thread; scheduleWork may be called
// from any thread.
class MessagePump {
 public:
  // The loop side of a pump. Each step does at most one unit of work and says whether it did.
  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual bool doWork() = 0;
    // Sets *nextDelayedWorkTime to the run time of the next delayed task (zero when none).
    virtual bool doDelayedWork(TimeTicks* nextDelayedWorkTime) = 0;
    virtual bool doIdleWork() = 0;
  };

  virtual ~MessagePump() = default;
  // Returns after quit; a later run starts afresh.
  virtual void run(Delegate* delegate) = 0;
  virtual void quit() = 0;
  virtual void scheduleWork() = 0;
  virtual void scheduleDelayedWork(const TimeTicks& delayedWorkTime) = 0;
};

}  // namespace base

#endif  // CASTLANE_BASE_MESSAGE_PUMP_H
