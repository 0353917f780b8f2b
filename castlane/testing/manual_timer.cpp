#include "testing/manual_timer.h"

#include <utility>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

zephcc_result_e ManualTimer::Start(std::uint32_t delay_ms, TimerCallback callback) {
  if (!callback) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  TimerCallback replaced;  // destroyed after the lock is released
  std::lock_guard lock(mutex_);
  delay_ms_ = delay_ms;
  replaced = std::exchange(callback_, std::move(callback));
  armed_ = true;
  return ZEPHCC_RESULT_OK;
}

void ManualTimer::Cancel() {
  TimerCallback dropped;
  std::lock_guard lock(mutex_);
  armed_ = false;
  dropped = std::move(callback_);
  callback_ = nullptr;
}

bool ManualTimer::Fire() {
  TimerCallback callback;
  {
    std::lock_guard lock(mutex_);
    if (!armed_ || !callback_) return false;
    callback = std::move(callback_);
    callback_ = nullptr;
    armed_ = false;
  }
  callback();
  return true;
}

bool ManualTimer::IsArmed() const {
  std::lock_guard lock(mutex_);
  return armed_;
}

std::uint32_t ManualTimer::DelayMs() const {
  std::lock_guard lock(mutex_);
  return delay_ms_;
}

}  // namespace zephcc::platform
