#include "base/message_pump_default.h"

namespace base {

using std::chrono::milliseconds;

void MessagePumpDefault::run(Delegate* delegate) {
  for (;;) {
    bool didWork = delegate->doWork();
    if (!keepRunning_) break;
    didWork |= delegate->doDelayedWork(&delayedWorkTime_);
    if (!keepRunning_) break;
    if (didWork) continue;

    didWork = delegate->doIdleWork();
    if (!keepRunning_) break;
    if (didWork) continue;

    std::unique_lock lock(mutex_);
    if (delayedWorkTime_ == TimeTicks()) {
      event_.wait(lock, [this] { return haveWork_; });
    } else {
      const auto delay = delayedWorkTime_ - std::chrono::steady_clock::now();
      // The last fraction of a millisecond before a due task is spent in passes, not asleep.
      if (delay < milliseconds(1)) {
        delayedWorkTime_ = TimeTicks();
        continue;
      }
      const auto wakeAt =
          std::chrono::steady_clock::now() + std::chrono::floor<milliseconds>(delay);
      event_.wait_until(lock, wakeAt, [this] { return haveWork_; });
    }
    haveWork_ = false;
  }
  keepRunning_ = true;
}

void MessagePumpDefault::quit() { keepRunning_ = false; }

void MessagePumpDefault::scheduleWork() {
  {
    std::lock_guard lock(mutex_);
    haveWork_ = true;
  }
  event_.notify_one();
}

void MessagePumpDefault::scheduleDelayedWork(const TimeTicks& delayedWorkTime) {
  delayedWorkTime_ = delayedWorkTime;
}

}  // namespace base
