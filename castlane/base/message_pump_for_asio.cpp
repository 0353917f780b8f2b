#include "base/message_pump_for_asio.h"

#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>

namespace base {

using std::chrono::milliseconds;

void MessagePumpForAsio::run(Delegate* delegate) {
  // Running out of I/O work must not end a blocking step early.
  auto guard = asio::make_work_guard(ioContext_);
  for (;;) {
    const bool didWork = delegate->doWork();
    if (!keepRunning_) break;
    const bool didDelayedWork = delegate->doDelayedWork(&delayedWorkTime_);
    if (!keepRunning_) break;
    ioContext_.restart();
    const std::size_t handlersRun = ioContext_.poll();
    if (!keepRunning_) break;
    if (didWork || didDelayedWork || handlersRun > 0) continue;

    const bool didIdleWork = delegate->doIdleWork();
    if (!keepRunning_) break;
    if (didIdleWork) continue;

    if (delayedWorkTime_ != TimeTicks()) {
      const auto now = std::chrono::steady_clock::now();
      const auto delay = delayedWorkTime_ - now;
      if (delay < milliseconds(1)) {
        delayedWorkTime_ = TimeTicks();
        continue;
      }
      ioContext_.restart();
      ioContext_.run_one_until(now + std::chrono::floor<milliseconds>(delay));
      continue;
    }
    ioContext_.restart();
    ioContext_.run_one();
  }
  keepRunning_ = true;
}

void MessagePumpForAsio::quit() { keepRunning_ = false; }

// A handler that does nothing ends a blocking run-one step.
void MessagePumpForAsio::scheduleWork() { asio::post(ioContext_, [] {}); }

void MessagePumpForAsio::scheduleDelayedWork(const TimeTicks& delayedWorkTime) {
  delayedWorkTime_ = delayedWorkTime;
}

}  // namespace base
