#include "base/message_pump_default.h"

namespace base {

using std::chrono::milliseconds;

void MessagePumpDefault::run(Delegate* delegate) {
  for (;;) {
    bool didWork = delegate->doWork();
    if (!keep_running_) break;
    didWork |= delegate->doDelayedWork(&delayed_work_time_);
    if (!keep_running_) break;
    if (didWork) continue;

    didWork = delegate->doIdleWork();
    if (!keep_running_) break;
    if (didWork) continue;

    std::unique_lock lock(mutex_);
    if (delayed_work_time_ == TimeTicks()) {
      event_.wait(lock, [this] { return have_work_; });
    } else {
      const auto delay = delayed_work_time_ - std::chrono::steady_clock::now();
      // The last fraction of a millisecond before a due task is spent in passes, not asleep.
      if (delay < milliseconds(1)) {
        delayed_work_time_ = TimeTicks();
        continue;
      }
      const auto wakeAt =
          std::chrono::steady_clock::now() + std::chrono::floor<milliseconds>(delay);
      event_.wait_until(lock, wakeAt, [this] { return have_work_; });
    }
    have_work_ = false;
  }
  keep_running_ = true;
}

void MessagePumpDefault::quit() { keep_running_ = false; }

void MessagePumpDefault::scheduleWork() {
  {
    std::lock_guard lock(mutex_);
    have_work_ = true;
  }
  event_.notify_one();
}

void MessagePumpDefault::scheduleDelayedWork(const TimeTicks& delayedWorkTime) {
  delayed_work_time_ = delayedWorkTime;
}

}  // namespace base
