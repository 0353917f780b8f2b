#ifndef CASTLANE_TESTS_RTMP_SESSION_EVENT_RECORDER_H
#define CASTLANE_TESTS_RTMP_SESSION_EVENT_RECORDER_H

// Records the session events of an RTMP runtime (packets without their bytes) and waits for them.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "rtmp/rtmp_session_runtime.h"
#include "testsupport/deadline.h"

namespace rtmp_test {

using zephcastlane::rtmp::RtmpSessionRuntimeEvent;
namespace kinds = zephcastlane::rtmp;

// Session events as the runtime reports them (packets without their bytes).
class Recorder {
 public:
  std::function<void(const RtmpSessionRuntimeEvent&)> Callback() {
    return [this](const RtmpSessionRuntimeEvent& event) {
      RtmpSessionRuntimeEvent copy = event;
      copy.packet.data.clear();
      // Notified under the lock: a waiter that sees the event may destroy the recorder.
      std::lock_guard<std::mutex> lock(mutex_);
      events_.push_back(std::move(copy));
      changed_.notify_all();
    };
  }
  std::vector<RtmpSessionRuntimeEvent> Events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  // Waits until `match` holds for `count` events in all.
  std::optional<RtmpSessionRuntimeEvent> WaitFor(const std::function<bool(const RtmpSessionRuntimeEvent&)>& match,
                                                 size_t count = 1, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    std::unique_lock<std::mutex> lock(mutex_);
    std::optional<RtmpSessionRuntimeEvent> found;
    changed_.wait_for(lock, zeph::testing::allowed(limit), [&] {
      size_t seen = 0;
      for (const auto& event : events_) {
        if (match(event) && ++seen == count) {
          found = event;
          return true;
        }
      }
      return false;
    });
    return found;
  }
  size_t Count(const std::function<bool(const RtmpSessionRuntimeEvent&)>& match) {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(events_.begin(), events_.end(), match));
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RtmpSessionRuntimeEvent> events_;
};

inline auto Kind(uint32_t kind) {
  return [kind](const RtmpSessionRuntimeEvent& event) { return event.kind == kind; };
}

inline auto SessionState(const std::string& sessionId, uint32_t state) {
  return [sessionId, state](const RtmpSessionRuntimeEvent& event) {
    return event.kind == kinds::kSessionStateChanged && event.sessionId == sessionId && event.sessionState == state;
  };
}

inline auto PacketOf(const std::string& sessionId) {
  return [sessionId](const RtmpSessionRuntimeEvent& event) {
    return event.kind == kinds::kMediaPacket && event.sessionId == sessionId;
  };
}

}  // namespace rtmp_test

#endif  // CASTLANE_TESTS_RTMP_SESSION_EVENT_RECORDER_H
