#ifndef CASTLANE_BASE_WAITABLE_TIMER_H
#define CASTLANE_BASE_WAITABLE_TIMER_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/task_runner.h"

namespace base {

// Calls a callback once, or again and again, after a delay, on a task runner's thread. Each
// expiry is a delayed task that reaches the callback through a shared Impl; stop disarms that
// Impl, so stopping is safe at any moment, even with an expiry queued. start, stop, isActive
// and the destructor belong to the runner's thread.
class WaitableTimer {
 public:
  enum Type : std::int32_t { SINGLE_SHOT = 0, REPEATING = 1 };
  using Callback = std::function<void()>;
  using Delay = std::chrono::milliseconds;

  WaitableTimer(Type type, std::shared_ptr<TaskRunner> taskRunner);
  WaitableTimer(const WaitableTimer&) = delete;
  WaitableTimer& operator=(const WaitableTimer&) = delete;
  ~WaitableTimer();

  // Disarms any earlier start; only this callback runs from now on. A repeating timer counts
  // each interval from the end of the previous callback.
  void start(const Delay& delay, Callback signalCallback);
  void stop();
  // True from start until stop, a new start or destruction (also after a single shot ran).
  bool isActive() const { return impl_ != nullptr; }

 private:
  class Impl;

  std::shared_ptr<Impl> impl_;
  Type type_;
  std::shared_ptr<TaskRunner> task_runner_;
};

}  // namespace base

#endif  // CASTLANE_BASE_WAITABLE_TIMER_H
