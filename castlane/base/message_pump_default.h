#ifndef CASTLANE_BASE_MESSAGE_PUMP_DEFAULT_H
#define CASTLANE_BASE_MESSAGE_PUMP_DEFAULT_H

#include <condition_variable>
#include <mutex>

#include "base/message_pump.h"

namespace base {

// Sleeps on a condition variable between tasks, at most until the next delayed task is due.
class MessagePumpDefault final : public MessagePump {
 public:
  void run(Delegate* delegate) override;
  void quit() override;
  void scheduleWork() override;
  void scheduleDelayedWork(const TimeTicks& delayedWorkTime) override;

 private:
  bool keep_running_ = true;
  std::condition_variable event_;
  bool have_work_ = false;  // guarded by mutex_
  std::mutex mutex_;
  TimeTicks delayed_work_time_;
};

}  // namespace base

#endif  // CASTLANE_BASE_MESSAGE_PUMP_DEFAULT_H
