#ifndef CASTLANE_TESTING_MANUAL_TIMER_H
#define CASTLANE_TESTING_MANUAL_TIMER_H

#include <mutex>

#include "platform/timer.h"

namespace zephcc::platform {

// A timer that never fires by itself: its owner fires it. The callback runs without the
// lock held, so it may re-arm the same timer.
class ManualTimer final : public ITimer {
 public:
  zephcc_result_e Start(std::uint32_t delay_ms, TimerCallback callback) override;
  void Cancel() override;
  // Runs the armed callback once on the calling thread; false when nothing was armed.
  bool Fire();
  bool IsArmed() const;
  std::uint32_t DelayMs() const;

 private:
  mutable std::mutex mutex_;
  bool armed_ = false;
  std::uint32_t delay_ms_ = 0;
  TimerCallback callback_;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_TESTING_MANUAL_TIMER_H
