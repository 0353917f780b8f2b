#include "core/event_dispatcher.h"

namespace zephcc::core {
namespace {

// The host calls the current thread is running, innermost first. A single pointer per thread
// would do for one call; the chain also covers a host call of one service that runs inside a
// host call of another and then clears the first service's callbacks.
struct DeliveryFrame {
  const EventDispatcher* dispatcher;
  const DeliveryFrame* outer;
};

thread_local const DeliveryFrame* t_innermost_delivery = nullptr;

class DeliveryFrameScope {
 public:
  explicit DeliveryFrameScope(const EventDispatcher* dispatcher)
      : frame_{dispatcher, t_innermost_delivery} {
    t_innermost_delivery = &frame_;
  }
  ~DeliveryFrameScope() { t_innermost_delivery = frame_.outer; }
  DeliveryFrameScope(const DeliveryFrameScope&) = delete;
  DeliveryFrameScope& operator=(const DeliveryFrameScope&) = delete;

 private:
  DeliveryFrame frame_;
};

}  // namespace

void EventDispatcher::SetCallbacks(zephcc_event_fn function, void* user_data) {
  std::lock_guard<std::mutex> lock(mutex_);
  function_ = function;
  user_data_ = user_data;
}

void EventDispatcher::ClearCallbacks() {
  std::unique_lock<std::mutex> lock(mutex_);
  function_ = nullptr;
  user_data_ = nullptr;
  WaitForCallsInFlight(lock);
}

void EventDispatcher::Enable() {
  std::lock_guard<std::mutex> lock(mutex_);
  enabled_ = true;
}

void EventDispatcher::Disable() {
  std::unique_lock<std::mutex> lock(mutex_);
  enabled_ = false;
  WaitForCallsInFlight(lock);
}

bool EventDispatcher::IsEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return enabled_;
}

bool EventDispatcher::IsCurrentThreadDelivering() const {
  for (const DeliveryFrame* frame = t_innermost_delivery; frame != nullptr; frame = frame->outer) {
    if (frame->dispatcher == this) return true;
  }
  return false;
}

void EventDispatcher::WaitForCallsInFlight(std::unique_lock<std::mutex>& lock) {
  if (IsCurrentThreadDelivering()) return;  // the caller's own call is still counted
  idle_.wait(lock, [this] { return in_flight_ == 0; });
}

bool EventDispatcher::Deliver(zephcc_service_t* service, const zephcc_event_t& event,
                              bool even_when_disabled) {
  zephcc_event_fn function = nullptr;
  void* user_data = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if ((!enabled_ && !even_when_disabled) || function_ == nullptr) return false;
    function = function_;
    user_data = user_data_;
    ++in_flight_;
  }
  {
    DeliveryFrameScope scope(this);
    try {
      function(service, &event, user_data);
    } catch (...) {
      // The host's exceptions are swallowed; the delivery counts as done.
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (--in_flight_ == 0) idle_.notify_all();
  return true;
}

}  // namespace zephcc::core
