#ifndef CASTLANE_DLNA_SESSION_TIMER_QUEUE_H
#define CASTLANE_DLNA_SESSION_TIMER_QUEUE_H

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/timer.h"

namespace zephcastlane::dlna {

// Brings the session timers' work under the session lock. A timer made here only queues its
// callback, tagged with the arming's generation, when its inner timer fires; the queue's one
// worker takes the session lock and runs the callback unless the timer was cancelled or re-armed
// since. So a Cancel made under the session lock never waits for a callback that waits for that
// lock: the inner callback never takes it.
class SessionTimerQueue {
 public:
  explicit SessionTimerQueue(std::recursive_mutex& sessionLock);
  ~SessionTimerQueue();
  SessionTimerQueue(const SessionTimerQueue&) = delete;
  SessionTimerQueue& operator=(const SessionTimerQueue&) = delete;

  // Wraps a timer; the result must be destroyed before this queue.
  std::unique_ptr<zephcc::platform::ITimer> Wrap(std::unique_ptr<zephcc::platform::ITimer> inner);

  struct Arming {
    std::mutex mutex;
    std::uint64_t generation = 0;
  };

  void Post(std::shared_ptr<Arming> arming, std::uint64_t generation,
            zephcc::platform::TimerCallback callback);

 private:
  struct Item {
    std::shared_ptr<Arming> arming;
    std::uint64_t generation = 0;
    zephcc::platform::TimerCallback callback;
  };

  void Run();

  std::recursive_mutex& session_lock_;
  std::mutex mutex_;  // guards the queue and the flag
  std::condition_variable wake_;
  std::deque<Item> queue_;
  bool exiting_ = false;
  std::thread worker_;
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_SESSION_TIMER_QUEUE_H
