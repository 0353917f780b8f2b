#include "base/message_pump_for_asio.h"

#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>

namespace base {

using std::chrono::milliseconds;

void MessagePumpForAsio::run(Delegate* delegate) {
  // Running out of I/O work must not end a blocking step early.
  auto guard = asio::make_work_guard(io_context_);
  for (;;) {
    const bool didWork = delegate->doWork();
    if (!keep_running_) break;
    const bool didDelayedWork = delegate->doDelayedWork(&delayed_work_time_);
    if (!keep_running_) break;
    io_context_.restart();
    const std::size_t handlersRun = io_context_.poll();
    if (!keep_running_) break;
    if (didWork || didDelayedWork || handlersRun > 0) continue;

    const bool didIdleWork = delegate->doIdleWork();
    if (!keep_running_) break;
    if (didIdleWork) continue;

    if (delayed_work_time_ != TimeTicks()) {
      const auto now = std::chrono::steady_clock::now();
      const auto delay = delayed_work_time_ - now;
      if (delay < milliseconds(1)) {
        delayed_work_time_ = TimeTicks();
        continue;
      }
      io_context_.restart();
      io_context_.run_one_until(now + std::chrono::floor<milliseconds>(delay));
      continue;
    }
    io_context_.restart();
    io_context_.run_one();
  }
  keep_running_ = true;
}

void MessagePumpForAsio::quit() { keep_running_ = false; }

// A handler that does nothing ends a blocking run-one step.
void MessagePumpForAsio::scheduleWork() { asio::post(io_context_, [] {}); }

void MessagePumpForAsio::scheduleDelayedWork(const TimeTicks& delayedWorkTime) {
  delayed_work_time_ = delayedWorkTime;
}

}  // namespace base
