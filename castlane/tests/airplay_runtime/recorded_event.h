// Copies of the AirPlay events a test host received: the record's texts are valid only
// during the host call, so everything a test checks is copied out then.
#ifndef CASTLANE_TESTS_AIRPLAY_RUNTIME_RECORDED_EVENT_H
#define CASTLANE_TESTS_AIRPLAY_RUNTIME_RECORDED_EVENT_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "airplay_event_layout.h"
#include "testsupport/deadline.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay::testing {

struct RecordedEvent {
  std::uint32_t size = 0;
  std::uint32_t type = 0;
  std::uint32_t route = 0;
  std::string sessionKey;
  std::string peerKey;
  std::uint32_t requestKind = 0;
  std::uint64_t timestampMs = 0;
  std::uint32_t previousState = 0;
  std::uint32_t state = 0;
  std::uint32_t code = 0;
  std::uint32_t detailCode = 0;
  std::uint32_t domain = 0;
  std::uint32_t stage = 0;
  std::uint32_t category = 0;
  std::uint8_t terminal = 0;
  std::string message;
  std::uint32_t mediaKind = 0;
  std::vector<std::uint8_t> payload;
  std::uint64_t mediaTimestampMs = 0;
  std::uint8_t firstMedia = 0;
  std::uint32_t format = 0;
  std::uint32_t identitySize = 0;
  std::string identityDevice;
  std::string identityName;
  std::uint32_t stopFactsSize = 0;
  std::uint32_t stopFieldMask = 0;
  std::uint32_t stopFactsReason = 0;
  std::uint32_t airplaySize = 0;
  std::uint32_t eventKind = 0;
  std::string connectionId;
  std::string model;
  std::string name;
  std::uint64_t ntpTimeLocal = 0;
  std::uint32_t sequenceNumber = 0;
  std::int32_t nalCount = 0;
  float volume = 0;
  float width = 0;
  std::uint32_t stopReason = 0;
  std::uint8_t wasReset = 0;

  static RecordedEvent From(const zephcc_event_t& event) {
    namespace l = event_layout;
    const auto text = [&](std::size_t offset) {
      const char* value = l::Get<const char*>(event, offset);
      return value != nullptr ? std::string(value) : std::string();
    };
    RecordedEvent r;
    r.size = l::Get<std::uint32_t>(event, l::kSize);
    r.type = l::Get<std::uint32_t>(event, l::kType);
    r.route = l::Get<std::uint32_t>(event, l::kRoute);
    r.sessionKey = text(l::kSessionKey);
    r.peerKey = text(l::kPeerKey);
    r.requestKind = l::Get<std::uint32_t>(event, 32);
    r.timestampMs = l::Get<std::uint64_t>(event, l::kTimestampMs);
    r.previousState = l::Get<std::uint32_t>(event, l::kPreviousState);
    r.state = l::Get<std::uint32_t>(event, l::kState);
    r.code = l::Get<std::uint32_t>(event, l::kErrorCode);
    r.detailCode = l::Get<std::uint32_t>(event, l::kErrorDetailCode);
    r.domain = l::Get<std::uint32_t>(event, l::kErrorDomain);
    r.stage = l::Get<std::uint32_t>(event, l::kErrorStage);
    r.category = l::Get<std::uint32_t>(event, l::kErrorCategory);
    r.terminal = l::Get<std::uint8_t>(event, l::kErrorTerminal);
    r.message = text(l::kErrorMessage);
    r.mediaKind = l::Get<std::uint32_t>(event, l::kMediaKind);
    const auto* data = l::Get<const std::uint8_t*>(event, l::kMediaData);
    const auto length = l::Get<std::uint64_t>(event, l::kMediaLength);
    if (data != nullptr) r.payload.assign(data, data + length);
    r.mediaTimestampMs = l::Get<std::uint64_t>(event, l::kMediaTimestampMs);
    r.firstMedia = l::Get<std::uint8_t>(event, l::kMediaFirst);
    r.format = l::Get<std::uint32_t>(event, l::kMediaFormat);
    r.identitySize = l::Get<std::uint32_t>(event, l::kIdentitySize);
    r.identityDevice = text(l::kIdentityText0);
    r.identityName = text(l::kIdentityText6);
    r.stopFactsSize = l::Get<std::uint32_t>(event, l::kStopSize);
    r.stopFieldMask = l::Get<std::uint32_t>(event, l::kStopFieldMask);
    r.stopFactsReason = l::Get<std::uint32_t>(event, l::kStopReason);
    r.airplaySize = l::Get<std::uint32_t>(event, l::kAirPlaySize);
    r.eventKind = l::Get<std::uint32_t>(event, l::kAirPlayEventKind);
    r.connectionId = text(l::kAirPlayConnectionId);
    r.model = text(l::kAirPlayModel);
    r.name = text(l::kAirPlayName);
    r.ntpTimeLocal = l::Get<std::uint64_t>(event, l::kAirPlayNtpTimeLocal);
    r.sequenceNumber = l::Get<std::uint32_t>(event, l::kAirPlaySequenceNumber);
    r.nalCount = l::Get<std::int32_t>(event, l::kAirPlayNalCount);
    r.volume = l::Get<float>(event, l::kAirPlayVolume);
    r.width = l::Get<float>(event, l::kAirPlayWidth);
    r.stopReason = l::Get<std::uint32_t>(event, l::kAirPlayStopReason);
    r.wasReset = l::Get<std::uint8_t>(event, l::kAirPlayWasReset);
    return r;
  }
};

// A thread-safe list of the events a host received.
class EventLog {
 public:
  void Add(const zephcc_event_t& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(RecordedEvent::From(event));
    changed_.notify_all();
  }
  std::vector<RecordedEvent> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // The states of the session state events, in order.
  std::vector<std::uint32_t> States() const {
    std::vector<std::uint32_t> states;
    for (const auto& event : Events()) {
      if (event.type == 2) states.push_back(event.state);
    }
    return states;
  }
  bool WaitFor(const std::function<bool(const std::vector<RecordedEvent>&)>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, zeph::testing::allowed(timeout), [&] { return done(events_); });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<RecordedEvent> events_;
};

}  // namespace zephcastlane::ios_airplay::testing

#endif  // CASTLANE_TESTS_AIRPLAY_RUNTIME_RECORDED_EVENT_H
