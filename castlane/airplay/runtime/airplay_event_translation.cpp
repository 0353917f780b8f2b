#include "airplay/runtime/airplay_event_translation.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "core/records/event_record.h"

namespace zephcastlane::ios_airplay {
namespace {

constexpr std::uint32_t kRouteAirPlay = 4;
constexpr std::uint32_t kEventReady = 0;
constexpr std::uint32_t kEventState = 2;
constexpr std::uint32_t kEventError = 4;
constexpr std::uint32_t kEventMedia = 5;

constexpr std::uint32_t kMediaKindVideoPacket = 1;
constexpr std::uint32_t kMediaKindAudioPacket = 2;
constexpr std::uint32_t kMediaKindOther = 3;

constexpr std::uint32_t kStageListener = 1;
constexpr std::uint32_t kStageSession = 4;
constexpr std::uint32_t kStageTiming = 5;
constexpr std::uint32_t kStageAudio = 6;
constexpr std::uint32_t kStageVideo = 7;
constexpr std::uint32_t kStageTerminal = 8;

// Detail codes of the session failures.
constexpr std::uint32_t kDetailSenderClosedAfterTimeouts = 52003;
constexpr std::uint32_t kDetailTimingLimit = 52004;
constexpr std::uint32_t kDetailVideoUnsupported = 52005;
constexpr std::uint32_t kDetailAudioUnsupported = 52006;
constexpr std::uint32_t kDetailDecoderUnavailable = 52007;
constexpr std::uint32_t kDetailSenderClosed = 52008;
constexpr std::uint32_t kDetailMirrorLost = 52009;
constexpr std::uint32_t kDetailEngineBase = 55001;

constexpr std::uint32_t kAudioItemCount = 10;
constexpr std::uint32_t kVideoItemCount = 8;

const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// Sizes the fact parts announce; hosts read a part only when its size covers the field.
constexpr std::uint32_t kEventSize = 1336;
constexpr std::uint32_t kErrorInfoSize = 48;
constexpr std::uint32_t kAirPlayFactsSize = 120;
constexpr std::uint32_t kIdentityFactsSize = 224;
constexpr std::uint32_t kIdentityFactsKind = 1;  // bit 0: the texts are present
constexpr std::uint32_t kStopFactsSize = 68;
constexpr std::uint32_t kStopFieldMask = 306;
// The stop facts bytes AirPlay sets to 1 (event offsets 664, 667, 674 and 696 to 701), as
// indexes into the part's values, which begin at offset 664.
constexpr std::size_t kStopFlagValues[] = {0, 3, 10, 32, 33, 34, 35, 36, 37};
// The identity texts AirPlay fills: the device id twice, then the sender's name.
constexpr std::size_t kIdentityDevice = 0;
constexpr std::size_t kIdentityPeer = 1;
constexpr std::size_t kIdentityName = 6;
constexpr std::size_t kStopReasonValue = 40;

zephcc_event_t NewEvent(std::uint32_t type) {
  zephcc_event_t event;
  std::memset(&event, 0, sizeof event);
  event.size = kEventSize;
  event.type = type;
  event.route = kRouteAirPlay;
  event.timestamp_ms = zephcc::core::SteadyNowMs();
  event.ios_airplay.size = kAirPlayFactsSize;
  return event;
}

void WriteError(zephcc_event_t& event, const AirPlayErrorInfo& error) {
  event.error.size = kErrorInfoSize;
  event.error.code = error.code;
  event.error.detail_code = error.detailCode;
  event.error.domain = kRouteAirPlay;
  event.error.stage = error.stage;
  event.error.category = error.category;
  event.error.retryable = error.retryable ? 1 : 0;
  event.error.terminal = error.terminal ? 1 : 0;
  event.error.aux_flag = 0;
  event.error.message = error.message;
  event.error.detail = nullptr;
}

void WriteStates(zephcc_event_t& event, std::uint32_t previous, std::uint32_t state) {
  event.previous_state = previous;
  event.state = state;
}

void WriteKeys(zephcc_event_t& event, const std::string& sessionId, const std::string& deviceId) {
  event.session_key = sessionId.c_str();
  event.peer_key = deviceId.c_str();
}

// The media part: kind, payload, the due time in milliseconds, the first-media flag, and
// the announced audio format or video codec in the third parameter word (offset 188).
void WriteMediaPart(zephcc_event_t& event, std::uint32_t mediaKind,
                    const std::vector<std::uint8_t>& payload, std::uint64_t ntpTimeLocal,
                    bool first, std::int32_t format) {
  event.media.media_kind = mediaKind;
  event.media.data = payload.empty() ? nullptr : payload.data();
  event.media.length = payload.size();
  event.media.timestamp = ntpTimeLocal / 1000000u;
  event.media.first_media = first ? 1 : 0;
  event.media.param3 = static_cast<std::uint32_t>(format);
}

// Detail code of a failed stop; 0 when the reason is not a failure.
std::uint32_t FailureDetail(std::int32_t reason, std::int32_t code) {
  switch (reason) {
    case kTerminalSenderClosed:
      return code > 0 ? kDetailSenderClosedAfterTimeouts : kDetailSenderClosed;
    case kTerminalTimingLimit:
      return kDetailTimingLimit;
    case kTerminalMirrorLost:
      return kDetailMirrorLost;
    case kTerminalCodecUnsupported:
      return kDetailVideoUnsupported;
    default:
      return 0;
  }
}

std::int32_t KnownReason(std::int32_t reason) {
  return reason >= kTerminalHostDisconnect && reason <= kTerminalCodecUnsupported ? reason
                                                                                    : kTerminalNone;
}

bool IsFailure(std::int32_t reason) {
  return reason >= kTerminalSenderClosed && reason <= kTerminalCodecUnsupported;
}

SessionConnectionFacts FactsOf(const SessionTerminalEvent& event) {
  return {event.connectionId, event.sessionId, event.deviceId, event.model, event.name};
}

}  // namespace

AirPlayEventTranslation::AirPlayEventTranslation(AirPlaySessionBook& sessions, Deliver deliver)
    : sessions_(sessions), deliver_(std::move(deliver)) {}

zephcc_event_t AirPlayEventTranslation::MakeListenerReadyEvent() {
  zephcc_event_t event = NewEvent(kEventReady);
  WriteError(event, {0, 0, kStageListener, 3, false, false, "ios airplay listener ready"});
  event.ios_airplay.event_kind = kAirPlayEventListenerReady;
  return event;
}

zephcc_event_t AirPlayEventTranslation::MakeListenerErrorEvent(ListenerError kind,
                                                               std::int32_t code) {
  zephcc_event_t event = NewEvent(kEventError);
  AirPlayErrorInfo error{5, 0, kStageListener, 3, false, false, "ios airplay listener error"};
  if (kind == kListenerConfigurationInvalid) {
    error = {1, 0, kStageListener, 1, false, false, "ios airplay configuration invalid"};
  } else if (kind == kListenerPlatformUnsupported) {
    error = {3, 0, kStageListener, 2, false, false, "ios airplay platform unsupported"};
  } else if (code != 0) {
    error = {5, kDetailEngineBase + static_cast<std::uint32_t>(code), kStageListener, 5, false,
             false, "ios airplay protocol engine error"};
  }
  WriteError(event, error);
  event.ios_airplay.event_kind = kAirPlayEventListenerError;
  return event;
}

zephcc_event_t AirPlayEventTranslation::MakeSessionStateEvent(
    const SessionConnectionFacts& facts, std::uint32_t previousState, std::uint32_t state,
    const AirPlayErrorInfo& error, std::uint32_t eventKind, std::uint32_t stopReason,
    bool withStopFacts) {
  zephcc_event_t event = NewEvent(kEventState);
  WriteKeys(event, facts.sessionId, facts.deviceId);
  WriteStates(event, previousState, state);
  WriteError(event, error);

  event.route_identity.size = kIdentityFactsSize;
  event.route_identity.facts_kind = kIdentityFactsKind;
  event.route_identity.texts[kIdentityDevice] = TextOrNull(facts.deviceId);
  event.route_identity.texts[kIdentityPeer] = TextOrNull(facts.deviceId);
  event.route_identity.texts[kIdentityName] = TextOrNull(facts.name);

  event.ios_airplay.event_kind = eventKind;
  event.ios_airplay.connection_id = facts.connectionId.c_str();
  event.ios_airplay.model = facts.model.c_str();
  event.ios_airplay.name = facts.name.c_str();
  event.ios_airplay.stop_reason = stopReason;

  if (withStopFacts) {
    event.stop_facts.size = kStopFactsSize;
    event.stop_facts.field_mask = kStopFieldMask;
    for (const std::size_t index : kStopFlagValues) event.stop_facts.values[index] = 1;
    // The stop reason again, at offset 704.
    std::memcpy(&event.stop_facts.values[kStopReasonValue], &stopReason, sizeof stopReason);
  }
  return event;
}

zephcc_event_t AirPlayEventTranslation::MakeAudioEvent(const AudioEvent& item) {
  zephcc_event_t event = NewEvent(kEventMedia);
  WriteKeys(event, item.sessionId, item.deviceId);
  WriteStates(event, kSessionStreaming, kSessionStreaming);
  AirPlayErrorInfo error{0, 0, kStageAudio, kStageAudio, false, false, "ok"};
  if (item.kind == kAudioFormatUnsupported) {
    error = {3, kDetailAudioUnsupported, kStageAudio, kStageAudio, false, false,
             "ios airplay audio codec unsupported"};
  } else if (item.kind == kAudioDecoderUnavailable) {
    error = {3, kDetailDecoderUnavailable, kStageAudio, kStageAudio, false, false,
             "ios airplay audio decoder unavailable"};
  }
  WriteError(event, error);
  WriteMediaPart(event, item.kind == kAudioPacket ? kMediaKindAudioPacket : kMediaKindOther,
                 item.payload, item.ntpTimeLocal, false, item.format);
  const bool known = item.kind >= 0 && static_cast<std::uint32_t>(item.kind) < kAudioItemCount;
  auto& facts = event.ios_airplay;
  facts.event_kind = known ? kAirPlayEventFirstAudioItem + static_cast<std::uint32_t>(item.kind) : 0;
  facts.ntp_time_local = item.ntpTimeLocal;
  facts.ntp_time_remote = item.ntpTimeRemote;
  facts.rtp_time = item.rtpTime;
  facts.sequence_number = item.sequenceNumber;
  facts.volume = item.volume;
  facts.progress_start = item.progressStart;
  facts.progress_current = item.progressCurrent;
  facts.progress_end = item.progressEnd;
  return event;
}

zephcc_event_t AirPlayEventTranslation::MakeVideoEvent(const VideoEvent& item) {
  zephcc_event_t event = NewEvent(kEventMedia);
  WriteKeys(event, item.sessionId, item.deviceId);
  WriteStates(event, kSessionStreaming, kSessionStreaming);
  AirPlayErrorInfo error{0, 0, kStageVideo, kStageVideo, false, false, "ok"};
  if (item.kind == kVideoUnsupported) {
    error = {3, kDetailVideoUnsupported, kStageVideo, kStageVideo, false, true,
             "ios airplay video codec unsupported"};
  } else if (item.kind == kVideoChannelFault) {
    error = {5, kDetailMirrorLost, kStageVideo, kStageVideo, false, true,
             "ios airplay video channel fault"};
  }
  WriteError(event, error);
  WriteMediaPart(event, item.kind == kVideoPacket ? kMediaKindVideoPacket : kMediaKindOther,
                 item.payload, item.ntpTimeLocal, item.kind == kVideoPacket && item.firstPacket,
                 item.codec);
  const bool known = item.kind >= 0 && static_cast<std::uint32_t>(item.kind) < kVideoItemCount;
  auto& facts = event.ios_airplay;
  facts.event_kind = known ? kAirPlayEventFirstVideoItem + static_cast<std::uint32_t>(item.kind) : 0;
  facts.ntp_time_local = item.ntpTimeLocal;
  facts.ntp_time_remote = item.ntpTimeRemote;
  facts.nal_count = std::max(item.nalCount, 0);
  facts.source_width = item.sourceWidth;
  facts.source_height = item.sourceHeight;
  facts.width = item.width;
  facts.height = item.height;
  facts.was_reset = item.wasReset ? 1 : 0;
  return event;
}

AirPlayErrorInfo AirPlayEventTranslation::StoppingError(std::int32_t reason, std::int32_t code) {
  constexpr const char* kMessage = "ios airplay session stopping";
  switch (reason) {
    case kTerminalHostDisconnect:
    case kTerminalListenerStopping:
      return {0, 0, kStageTerminal, 1, false, false, kMessage};
    case kTerminalTimingLimit:
      return {4, kDetailTimingLimit, kStageTiming, 8, false, true, kMessage};
    case kTerminalSenderClosed:
    case kTerminalMirrorLost:
    case kTerminalCodecUnsupported:
      return {5, FailureDetail(reason, code), kStageTerminal, 8, false, true, kMessage};
    default:
      return {0, 0, kStageTerminal, 8, false, false, kMessage};
  }
}

AirPlayErrorInfo AirPlayEventTranslation::EndedError(std::int32_t reason, std::int32_t code) {
  reason = KnownReason(reason);
  const bool failed = IsFailure(reason);
  AirPlayErrorInfo error;
  error.code = reason == kTerminalTimingLimit ? 4u : (failed ? 5u : 0u);
  error.detailCode = FailureDetail(reason, code);
  error.stage = kStageTerminal;
  error.category = failed ? 8 : 1;
  error.terminal = failed;
  error.message = failed ? "ios airplay session failed" : "ios airplay session stopped";
  return error;
}

void AirPlayEventTranslation::DeliverListenerReady() { deliver_(MakeListenerReadyEvent()); }

void AirPlayEventTranslation::DeliverSessionState(const SessionConnectionFacts& facts,
                                                  std::uint32_t state,
                                                  const AirPlayErrorInfo* error,
                                                  std::uint32_t eventKind,
                                                  std::uint32_t stopReason, bool withStopFacts) {
  const std::uint32_t previous = sessions_.ExchangeState(facts.sessionId, state);
  const AirPlayErrorInfo ok{0, 0, kStageSession, 3, false, false, "ok"};
  deliver_(MakeSessionStateEvent(facts, previous, state, error != nullptr ? *error : ok, eventKind,
                                 stopReason, withStopFacts));
}

void AirPlayEventTranslation::OnListenerError(ListenerError kind, std::int32_t code) {
  deliver_(MakeListenerErrorEvent(kind, code));
}

void AirPlayEventTranslation::OnFacts(const SessionConnectionFacts& facts) {
  for (const std::uint32_t state : {kSessionEstablishing, kSessionConnected, kSessionStreaming}) {
    DeliverSessionState(facts, state, nullptr, kAirPlayEventConnectionEstablished, 0, false);
  }
}

void AirPlayEventTranslation::OnAudioEvent(const AudioEvent& event) {
  deliver_(MakeAudioEvent(event));
}

void AirPlayEventTranslation::OnVideoEvent(const VideoEvent& event) {
  deliver_(MakeVideoEvent(event));
}

void AirPlayEventTranslation::OnSessionStopping(const SessionTerminalEvent& event) {
  if (!sessions_.MarkStoppingReported(event.sessionId)) return;
  const AirPlayErrorInfo error = StoppingError(event.reason, event.code);
  DeliverSessionState(FactsOf(event), kSessionStopping, &error, kAirPlayEventSessionTerminal,
                      static_cast<std::uint32_t>(KnownReason(event.reason)), false);
}

void AirPlayEventTranslation::OnSessionEnded(const SessionTerminalEvent& event) {
  if (!sessions_.MarkEndedReported(event.sessionId)) return;
  const std::int32_t reason = KnownReason(event.reason);
  const AirPlayErrorInfo error = EndedError(reason, event.code);
  DeliverSessionState(FactsOf(event), IsFailure(reason) ? kSessionFailed : kSessionStopped, &error,
                      kAirPlayEventSessionTerminal, static_cast<std::uint32_t>(reason), true);
  sessions_.Remove(event.deviceId, event.sessionId);
}

}  // namespace zephcastlane::ios_airplay
