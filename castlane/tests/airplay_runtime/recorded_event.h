// The AirPlay fields of the events a test host received, read from the shared recorded events
// (testing/recorded_event.h).
#ifndef CASTLANE_TESTS_AIRPLAY_RUNTIME_RECORDED_EVENT_H
#define CASTLANE_TESTS_AIRPLAY_RUNTIME_RECORDED_EVENT_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "airplay_event_layout.h"
#include "testing/event_log.h"
#include "testing/recorded_event.h"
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

  // Read from an event that is still alive (a runtime's return value, a host call in progress).
  static RecordedEvent From(const zephcc_event_t& event) {
    return From(zephcc::testing::RecordedEvent::From(event));
  }

  // Numbers are read at their byte offsets in the copied record, texts and payload from the
  // copies taken while the event was alive.
  static RecordedEvent From(const zephcc::testing::RecordedEvent& recorded) {
    namespace l = event_layout;
    const zephcc_event_t& event = recorded.raw;
    RecordedEvent r;
    r.size = l::Get<std::uint32_t>(event, l::kSize);
    r.type = l::Get<std::uint32_t>(event, l::kType);
    r.route = l::Get<std::uint32_t>(event, l::kRoute);
    r.sessionKey = recorded.session_key;
    r.peerKey = recorded.peer_key;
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
    r.message = recorded.message;
    r.mediaKind = l::Get<std::uint32_t>(event, l::kMediaKind);
    r.payload = recorded.media_data;
    r.mediaTimestampMs = l::Get<std::uint64_t>(event, l::kMediaTimestampMs);
    r.firstMedia = l::Get<std::uint8_t>(event, l::kMediaFirst);
    r.format = l::Get<std::uint32_t>(event, l::kMediaFormat);
    r.identitySize = l::Get<std::uint32_t>(event, l::kIdentitySize);
    r.identityDevice = recorded.identity_texts[0];
    r.identityName = recorded.identity_texts[6];
    r.stopFactsSize = l::Get<std::uint32_t>(event, l::kStopSize);
    r.stopFieldMask = l::Get<std::uint32_t>(event, l::kStopFieldMask);
    r.stopFactsReason = l::Get<std::uint32_t>(event, l::kStopReason);
    r.airplaySize = l::Get<std::uint32_t>(event, l::kAirPlaySize);
    r.eventKind = l::Get<std::uint32_t>(event, l::kAirPlayEventKind);
    r.connectionId = recorded.airplay_connection_id;
    r.model = recorded.airplay_model;
    r.name = recorded.airplay_name;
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

// The shared event log (testing/event_log.h), read through the AirPlay fields.
class EventLog {
 public:
  void Add(const zephcc_event_t& event) { log_.Add(event); }
  std::vector<RecordedEvent> Events() const { return AirPlayFields(log_.Events()); }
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
    return log_.WaitFor(
        [&](const std::vector<zephcc::testing::RecordedEvent>& events) {
          return done(AirPlayFields(events));
        },
        timeout);
  }

 private:
  static std::vector<RecordedEvent> AirPlayFields(
      const std::vector<zephcc::testing::RecordedEvent>& events) {
    std::vector<RecordedEvent> fields;
    fields.reserve(events.size());
    for (const auto& event : events) fields.push_back(RecordedEvent::From(event));
    return fields;
  }

  zephcc::testing::EventLog log_;
};

}  // namespace zephcastlane::ios_airplay::testing

#endif  // CASTLANE_TESTS_AIRPLAY_RUNTIME_RECORDED_EVENT_H
