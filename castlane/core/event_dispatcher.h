#ifndef CASTLANE_CORE_EVENT_DISPATCHER_H
#define CASTLANE_CORE_EVENT_DISPATCHER_H

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "zephcc/zephcc.h"

// Calls the host's event function of one service: synchronously, on the thread that
// produced the event, with no library lock held, counting the calls in flight so that callbacks
// can be removed safely.
namespace zephcc::core {

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Stores the function and user data (null function allowed); does not wait.
  void SetCallbacks(zephcc_event_fn function, void* user_data);
  // Clears them, then waits until no host call of this dispatcher runs, unless the calling thread
  // is itself inside a host call of this dispatcher (then it returns at once).
  void ClearCallbacks();
  void Enable();
  // Disables delivery, waiting under the same rule as ClearCallbacks.
  void Disable();

  // Calls the host function when enabled and set; returns whether it was called. With
  // even_when_disabled the enabled flag is not looked at (a callback must still be set).
  // Exceptions thrown by the host are caught and discarded.
  bool Deliver(zephcc_service_t* service, const zephcc_event_t& event,
               bool even_when_disabled = false);

  bool IsEnabled() const;
  // Whether the calling thread is running a host call of this dispatcher (at any depth).
  bool IsCurrentThreadDelivering() const;

 private:
  void WaitForCallsInFlight(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable idle_;
  zephcc_event_fn function_ = nullptr;
  void* user_data_ = nullptr;
  bool enabled_ = false;
  uint32_t in_flight_ = 0;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_EVENT_DISPATCHER_H
