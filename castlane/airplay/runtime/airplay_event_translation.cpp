#include "airplay/runtime/airplay_event_translation.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "airplay/runtime/airplay_event_layout.h"

namespace zephcastlane::ios_airplay {
namespace {

namespace layout = event_layout;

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

std::uint64_t SteadyNowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count()) /
         1000000u;
}

const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

zephcc_event_t NewEvent(std::uint32_t type) {
  zephcc_event_t event;
  std::memset(&event, 0, sizeof event);
  layout::Put<std::uint32_t>(event, layout::kSize, layout::kEventSize);
  layout::Put<std::uint32_t>(event, layout::kType, type);
  layout::Put<std::uint32_t>(event, layout::kRoute, kRouteAirPlay);
  layout::Put<std::uint64_t>(event, layout::kTimestampMs, SteadyNowMs());
  layout::Put<std::uint32_t>(event, layout::kAirPlaySize, layout::kAirPlayFactsSize);
  return event;
}

void WriteError(zephcc_event_t& event, const AirPlayErrorInfo& error) {
  layout::Put<std::uint32_t>(event, layout::kErrorSize, layout::kErrorInfoSize);
  layout::Put<std::uint32_t>(event, layout::kErrorCode, error.code);
  layout::Put<std::uint32_t>(event, layout::kErrorDetailCode, error.detailCode);
  layout::Put<std::uint32_t>(event, layout::kErrorDomain, kRouteAirPlay);
  layout::Put<std::uint32_t>(event, layout::kErrorStage, error.stage);
  layout::Put<std::uint32_t>(event, layout::kErrorCategory, error.category);
  layout::Put<std::uint8_t>(event, layout::kErrorRetryable, error.retryable ? 1 : 0);
  layout::Put<std::uint8_t>(event, layout::kErrorTerminal, error.terminal ? 1 : 0);
  layout::Put<std::uint8_t>(event, layout::kErrorAuxFlag, 0);
  layout::Put<const char*>(event, layout::kErrorMessage, error.message);
  layout::Put<const char*>(event, layout::kErrorDetail, nullptr);
}

void WriteStates(zephcc_event_t& event, std::uint32_t previous, std::uint32_t state) {
  layout::Put<std::uint32_t>(event, layout::kPreviousState, previous);
  layout::Put<std::uint32_t>(event, layout::kState, state);
}

void WriteKeys(zephcc_event_t& event, const std::string& sessionId, const std::string& deviceId) {
  layout::Put<const char*>(event, layout::kSessionKey, sessionId.c_str());
  layout::Put<const char*>(event, layout::kPeerKey, deviceId.c_str());
}

void WriteMediaPart(zephcc_event_t& event, std::uint32_t mediaKind,
                    const std::vector<std::uint8_t>& payload, std::uint64_t ntpTimeLocal,
                    bool first, std::int32_t format) {
  layout::Put<std::uint32_t>(event, layout::kMediaKind, mediaKind);
  layout::Put<const std::uint8_t*>(event, layout::kMediaData,
                                   payload.empty() ? nullptr : payload.data());
  layout::Put<std::uint64_t>(event, layout::kMediaLength, payload.size());
  layout::Put<std::uint64_t>(event, layout::kMediaTimestampMs, ntpTimeLocal / 1000000u);
  layout::Put<std::uint8_t>(event, layout::kMediaFirst, first ? 1 : 0);
  layout::Put<std::int32_t>(event, layout::kMediaFormat, format);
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
  layout::Put<std::uint32_t>(event, layout::kAirPlayEventKind, kAirPlayEventListenerReady);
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
  layout::Put<std::uint32_t>(event, layout::kAirPlayEventKind, kAirPlayEventListenerError);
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

  layout::Put<std::uint32_t>(event, layout::kIdentitySize, layout::kIdentityFactsSize);
  layout::Put<std::uint32_t>(event, layout::kIdentityKind, layout::kIdentityFactsKind);
  layout::Put<const char*>(event, layout::kIdentityText0, TextOrNull(facts.deviceId));
  layout::Put<const char*>(event, layout::kIdentityText1, TextOrNull(facts.deviceId));
  layout::Put<const char*>(event, layout::kIdentityText6, TextOrNull(facts.name));

  layout::Put<std::uint32_t>(event, layout::kAirPlayEventKind, eventKind);
  layout::Put<const char*>(event, layout::kAirPlayConnectionId, facts.connectionId.c_str());
  layout::Put<const char*>(event, layout::kAirPlayModel, facts.model.c_str());
  layout::Put<const char*>(event, layout::kAirPlayName, facts.name.c_str());
  layout::Put<std::uint32_t>(event, layout::kAirPlayStopReason, stopReason);

  if (withStopFacts) {
    layout::Put<std::uint32_t>(event, layout::kStopSize, layout::kStopFactsSize);
    layout::Put<std::uint32_t>(event, layout::kStopFieldMask, layout::kStopFieldMaskValue);
    for (const std::size_t offset : layout::kStopFlagBytes) {
      layout::Put<std::uint8_t>(event, offset, 1);
    }
    layout::Put<std::uint32_t>(event, layout::kStopReason, stopReason);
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
  layout::Put<std::uint32_t>(
      event, layout::kAirPlayEventKind,
      known ? kAirPlayEventFirstAudioItem + static_cast<std::uint32_t>(item.kind) : 0);
  layout::Put<std::uint64_t>(event, layout::kAirPlayNtpTimeLocal, item.ntpTimeLocal);
  layout::Put<std::uint64_t>(event, layout::kAirPlayNtpTimeRemote, item.ntpTimeRemote);
  layout::Put<std::uint64_t>(event, layout::kAirPlayRtpTime, item.rtpTime);
  layout::Put<std::uint32_t>(event, layout::kAirPlaySequenceNumber, item.sequenceNumber);
  layout::Put<float>(event, layout::kAirPlayVolume, item.volume);
  layout::Put<std::uint32_t>(event, layout::kAirPlayProgressStart, item.progressStart);
  layout::Put<std::uint32_t>(event, layout::kAirPlayProgressCurrent, item.progressCurrent);
  layout::Put<std::uint32_t>(event, layout::kAirPlayProgressEnd, item.progressEnd);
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
  layout::Put<std::uint32_t>(
      event, layout::kAirPlayEventKind,
      known ? kAirPlayEventFirstVideoItem + static_cast<std::uint32_t>(item.kind) : 0);
  layout::Put<std::uint64_t>(event, layout::kAirPlayNtpTimeLocal, item.ntpTimeLocal);
  layout::Put<std::uint64_t>(event, layout::kAirPlayNtpTimeRemote, item.ntpTimeRemote);
  layout::Put<std::int32_t>(event, layout::kAirPlayNalCount, std::max(item.nalCount, 0));
  layout::Put<float>(event, layout::kAirPlaySourceWidth, item.sourceWidth);
  layout::Put<float>(event, layout::kAirPlaySourceHeight, item.sourceHeight);
  layout::Put<float>(event, layout::kAirPlayWidth, item.width);
  layout::Put<float>(event, layout::kAirPlayHeight, item.height);
  layout::Put<std::uint8_t>(event, layout::kAirPlayWasReset, item.wasReset ? 1 : 0);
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
