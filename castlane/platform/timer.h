#ifndef CASTLANE_PLATFORM_TIMER_H
#define CASTLANE_PLATFORM_TIMER_H

#include <cstdint>
#include <functional>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

using TimerCallback = std::function<void()>;

// Arms a callback with a delay and cancels it. Results are zephcc_result_e numbers.
class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual zephcc_result_e Start(std::uint32_t delay_ms, TimerCallback callback) = 0;
  virtual void Cancel() = 0;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_TIMER_H
