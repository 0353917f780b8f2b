#ifndef CASTLANE_DLNA_ASYNC_ONE_SHOT_TIMER_H
#define CASTLANE_DLNA_ASYNC_ONE_SHOT_TIMER_H

#include <memory>

#include "platform/timer.h"

namespace zephcastlane::dlna {

// A one-shot timer whose every arming sleeps on a thread of its own. A generation counter in
// a state shared with those threads cancels them, so a thread that outlives its timer never
// touches freed memory or runs a stale callback. Cancel waits for a callback running on another
// thread, never for one running on the calling thread (a callback may re-arm its own timer).
class AsyncOneShotTimer final : public zephcc::platform::ITimer {
 public:
  AsyncOneShotTimer();
  ~AsyncOneShotTimer() override;
  AsyncOneShotTimer(const AsyncOneShotTimer&) = delete;
  AsyncOneShotTimer& operator=(const AsyncOneShotTimer&) = delete;

  // 1 for an empty callback (the arming stays), 5 when no thread can be started, else 0.
  zephcc_result_e Start(std::uint32_t delay_ms, zephcc::platform::TimerCallback callback) override;
  void Cancel() override;

  struct State;  // shared with the arming threads

 private:
  std::shared_ptr<State> state_;
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_ASYNC_ONE_SHOT_TIMER_H
