#ifndef CASTLANE_TESTING_EVENT_LOG_H
#define CASTLANE_TESTING_EVENT_LOG_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "testing/recorded_event.h"
#include "testsupport/deadline.h"
#include "zephcc/zephcc.h"

namespace zephcc::testing {

// The events a test host received, in order, safe to read from any thread. As a service's
// callback (Callbacks()) it records each event and then runs an optional reaction inside the
// callback, on the library's thread.
class EventLog {
 public:
  using Reaction = std::function<void(zephcc_service_t*, const zephcc_event_t&)>;

  static void OnEvent(zephcc_service_t* service, const zephcc_event_t* event, void* user_data) {
    auto* log = static_cast<EventLog*>(user_data);
    Reaction reaction;
    {
      std::lock_guard<std::mutex> lock(log->mutex_);
      log->events_.push_back(RecordedEvent::From(*event));
      reaction = log->reaction_;
    }
    log->changed_.notify_all();
    if (reaction) reaction(service, *event);
  }

  zephcc_service_callbacks_t Callbacks() {
    zephcc_service_callbacks_t callbacks{};
    callbacks.size = sizeof(callbacks);
    callbacks.on_event = &EventLog::OnEvent;
    callbacks.user_data = this;
    return callbacks;
  }

  void SetReaction(Reaction reaction) {
    std::lock_guard<std::mutex> lock(mutex_);
    reaction_ = std::move(reaction);
  }

  // Records an event handed over some other way (a runtime's own callback).
  void Add(const zephcc_event_t& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(RecordedEvent::From(event));
    changed_.notify_all();
  }

  std::vector<RecordedEvent> Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.size();
  }
  RecordedEvent Last() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.back();
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
  }

  // Waits until `done` holds for the events so far, or the time runs out.
  bool WaitFor(const std::function<bool(const std::vector<RecordedEvent>&)>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, zeph::testing::allowed(timeout), [&] { return done(events_); });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<RecordedEvent> events_;
  Reaction reaction_;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTING_EVENT_LOG_H
