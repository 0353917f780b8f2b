// Turns what the listener reports into the host's zephcc_event_t records: listener ready
// and errors, each sender's session states, and every audio and video item.
#ifndef CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_EVENT_TRANSLATION_H
#define CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_EVENT_TRANSLATION_H

#include <cstdint>
#include <functional>

#include "airplay/runtime/airplay_session_book.h"
#include "airplay/runtime/listener_records.h"
#include "airplay/runtime/session_connection_records.h"
#include "airplay/runtime/session_media_records.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

// The result part of an AirPlay event before it is written into the record.
struct AirPlayErrorInfo {
  std::uint32_t code = 0;
  std::uint32_t detailCode = 0;
  std::uint32_t stage = 0;
  std::uint32_t category = 0;
  bool retryable = false;
  bool terminal = false;
  const char* message = "ok";
};

enum AirPlayEventKind : std::uint32_t {
  kAirPlayEventListenerError = 0,
  kAirPlayEventListenerReady = 1,
  kAirPlayEventAdmissionPending = 2,
  kAirPlayEventConnectionEstablished = 3,
  kAirPlayEventFirstAudioItem = 4,
  kAirPlayEventFirstVideoItem = 14,
  kAirPlayEventSessionTerminal = 22,
};

// Session states the host sees for an AirPlay sender.
enum AirPlaySessionState : std::uint32_t {
  kSessionAdmissionPending = 5,
  kSessionEstablishing = 6,
  kSessionConnected = 7,
  kSessionStreaming = 8,
  kSessionStopping = 9,
  kSessionStopped = 10,
  kSessionFailed = 11,
  kSessionCanceled = 12,
};

class AirPlayEventTranslation {
 public:
  using Deliver = std::function<void(const zephcc_event_t&)>;

  AirPlayEventTranslation(AirPlaySessionBook& sessions, Deliver deliver);

  void DeliverListenerReady();
  void DeliverSessionState(const SessionConnectionFacts& facts, std::uint32_t state,
                           const AirPlayErrorInfo* error, std::uint32_t eventKind,
                           std::uint32_t stopReason, bool withStopFacts);

  // Listener handlers.
  void OnListenerError(ListenerError kind, std::int32_t code);
  void OnFacts(const SessionConnectionFacts& facts);
  void OnAudioEvent(const AudioEvent& event);
  void OnVideoEvent(const VideoEvent& event);
  void OnSessionStopping(const SessionTerminalEvent& event);
  void OnSessionEnded(const SessionTerminalEvent& event);

  // The records themselves, built without delivering (the translation tables).
  static zephcc_event_t MakeListenerReadyEvent();
  static zephcc_event_t MakeListenerErrorEvent(ListenerError kind, std::int32_t code);
  static zephcc_event_t MakeAudioEvent(const AudioEvent& event);
  static zephcc_event_t MakeVideoEvent(const VideoEvent& event);
  static zephcc_event_t MakeSessionStateEvent(const SessionConnectionFacts& facts,
                                              std::uint32_t previousState, std::uint32_t state,
                                              const AirPlayErrorInfo& error,
                                              std::uint32_t eventKind, std::uint32_t stopReason,
                                              bool withStopFacts);
  static AirPlayErrorInfo StoppingError(std::int32_t reason, std::int32_t code);
  static AirPlayErrorInfo EndedError(std::int32_t reason, std::int32_t code);

 private:
  AirPlaySessionBook& sessions_;
  const Deliver deliver_;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_EVENT_TRANSLATION_H
