#include "airplay/runtime/session_connection_runtime.h"

#include <chrono>
#include <utility>

#include "airplay/runtime/airplay_result.h"

namespace zephcastlane::ios_airplay {
namespace {

constexpr std::uint32_t kDefaultAdmissionTimeoutMs = 30000;
constexpr const char* kProviderUnavailable = "admission provider is unavailable";
constexpr const char* kProviderCallbackFailed = "admission provider callback failed";
constexpr const char* kProviderTimedOut = "admission provider timed out";

// The connection state an admission outcome leads to.
std::int32_t StateForOutcome(std::int32_t outcome) {
  switch (outcome) {
    case kAdmissionAdmitted:
      return kConnectionAdmitted;
    case kAdmissionProviderFailed:
      return kConnectionFailed;
    case kAdmissionCanceled:
    case kAdmissionCanceledOther:
      return kConnectionEnded;
    default:  // no answer, denied, timed out
      return kConnectionRefused;
  }
}

bool IsCanceledOutcome(std::int32_t outcome) {
  return outcome == kAdmissionCanceled || outcome == kAdmissionCanceledOther;
}

}  // namespace

SessionConnectionRuntime::SessionConnectionRuntime(SessionConnectionFacts facts)
    : facts_(std::move(facts)),
      audio_(facts_.sessionId, facts_.deviceId),
      video_(facts_.sessionId, facts_.deviceId) {
  static_cast<SessionConnectionFacts&>(state_) = facts_;
}

bool SessionConnectionRuntime::IsTerminal(std::int32_t state) {
  return state == kConnectionRefused || state == kConnectionFailed || state == kConnectionEnded;
}

void SessionConnectionRuntime::ApplyOutcome(std::int32_t outcome, std::int32_t code,
                                            std::string message) {
  state_.admissionOutcome = outcome;
  state_.admissionCode = code;
  state_.admissionMessage = std::move(message);
  if (outcome >= kAdmissionNoAnswer && outcome <= kAdmissionCanceledOther) {
    state_.state = StateForOutcome(outcome);
  }
}

bool SessionConnectionRuntime::RequestAdmission(std::uint64_t requestId, std::uint32_t timeoutMs,
                                                const AdmissionRequestHandler& handler) {
  AdmissionRequest request;
  {
    std::lock_guard lock(mutex_);
    if (state_.state != kConnectionNew) return false;
    if (requestId == 0 || !handler) {
      ApplyOutcome(kAdmissionProviderFailed, 0, kProviderUnavailable);
      return false;
    }
    state_.state = kConnectionAwaitingAdmission;
    state_.admissionRequestId = requestId;
    request.requestId = requestId;
    request.connectionId = facts_.connectionId;
    request.sessionId = facts_.sessionId;
    request.deviceId = facts_.deviceId;
    request.model = facts_.model;
    request.name = facts_.name;
    request.timeoutMs = timeoutMs == 0 ? kDefaultAdmissionTimeoutMs : timeoutMs;
  }

  try {
    handler(request);
  } catch (...) {
    ResolveAdmission({requestId, facts_.sessionId, kAdmissionProviderFailed, 0,
                      kProviderCallbackFailed});
  }

  std::unique_lock lock(mutex_);
  // The wait counts from the handler's return, so a host that answers while the question
  // is being raised has already been applied here.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMs);
  admissionChanged_.wait_until(
      lock, deadline, [this] { return state_.admissionOutcome != kAdmissionNoAnswer; });
  if (state_.admissionOutcome == kAdmissionNoAnswer) {
    ApplyOutcome(kAdmissionTimedOut, 0, kProviderTimedOut);
  }
  return state_.admissionOutcome == kAdmissionAdmitted;
}

zephcc_result_e SessionConnectionRuntime::ResolveAdmission(const AdmissionDecision& decision) {
  std::lock_guard lock(mutex_);
  if (decision.requestId == 0 || decision.requestId != state_.admissionRequestId) {
    return kResultNotFound;
  }
  if (decision.sessionId.empty()) return kResultInvalidArgument;
  if (decision.sessionId != facts_.sessionId) return kResultNotFound;
  if (IsCanceledOutcome(state_.admissionOutcome)) return kResultCanceled;
  if (state_.admissionOutcome != kAdmissionNoAnswer) {
    return state_.admissionOutcome == kAdmissionTimedOut ? kResultTimeout : kResultAlreadyExists;
  }
  if (decision.outcome == kAdmissionNoAnswer) return kResultInvalidArgument;
  ApplyOutcome(decision.outcome, decision.code, decision.message);
  admissionChanged_.notify_all();
  return kResultOk;
}

void SessionConnectionRuntime::CancelAdmission(std::int32_t outcome) {
  if (!IsCanceledOutcome(outcome)) outcome = kAdmissionCanceled;
  {
    std::lock_guard lock(mutex_);
    if (IsTerminal(state_.state)) return;
    state_.state = kConnectionEnded;
    state_.admissionOutcome = outcome;
    admissionChanged_.notify_all();
  }
  CloseChannels();
}

zephcc_result_e SessionConnectionRuntime::MarkActive() {
  std::lock_guard lock(mutex_);
  if (state_.state == kConnectionAdmitted && state_.admissionOutcome == kAdmissionAdmitted) {
    state_.state = kConnectionActive;
    return kResultOk;
  }
  return IsTerminal(state_.state) ? kResultCanceled : kResultBadState;
}

zephcc_result_e SessionConnectionRuntime::BeginTerminal(std::int32_t reason, bool flag,
                                                        std::int32_t code,
                                                        const SessionTerminalHandler& handler) {
  if (reason == kTerminalNone) return kResultInvalidArgument;
  SessionTerminalEvent event;
  {
    std::lock_guard lock(mutex_);
    if (state_.terminalReason != kTerminalNone) return kResultAlreadyExists;
    state_.terminalReason = reason;
    state_.terminalFlag = flag;
    state_.terminalCode = code;
    state_.terminalBegun = 1;
    event = {facts_.connectionId, facts_.sessionId, facts_.deviceId, facts_.model, facts_.name,
             reason, flag, code};
  }
  if (!handler) return kResultOk;
  try {
    handler(event);
  } catch (...) {
    std::lock_guard lock(mutex_);
    ++state_.callbackFailures;
    return kResultIoError;
  }
  return kResultOk;
}

zephcc_result_e SessionConnectionRuntime::RequestStop(std::int32_t reason, bool flag,
                                                      std::int32_t code,
                                                      const SessionTerminalHandler& handler) {
  const zephcc_result_e begun = BeginTerminal(reason, flag, code, handler);
  if (begun == kResultInvalidArgument) return begun;
  {
    std::lock_guard lock(mutex_);
    if (state_.terminalCompleted) return kResultAlreadyExists;
    state_.terminalCompleted = true;
    // The recorded reason wins, which may come from an earlier BeginTerminal.
    const std::int32_t recorded = state_.terminalReason;
    state_.state = (recorded >= kTerminalSenderClosed && recorded <= kTerminalCodecUnsupported)
                       ? kConnectionFailed
                       : kConnectionEnded;
    if (state_.admissionOutcome == kAdmissionNoAnswer) state_.admissionOutcome = kAdmissionCanceled;
    admissionChanged_.notify_all();
  }
  CloseChannels();
  return begun == kResultAlreadyExists ? kResultOk : begun;
}

SessionConnectionSnapshot SessionConnectionRuntime::Snapshot() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void SessionConnectionRuntime::CloseChannels() {
  audio_.Close();
  video_.Close();
}

zephcc_result_e SessionConnectionRuntime::ActiveGate() const {
  std::lock_guard lock(mutex_);
  if (state_.state == kConnectionActive) return kResultOk;
  return IsTerminal(state_.state) ? kResultCanceled : kResultBadState;
}

zephcc_result_e SessionConnectionRuntime::ReportAudioFormat(std::int32_t compressionType,
                                                            const AudioEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate : audio_.ReportFormat(compressionType, handler);
}

zephcc_result_e SessionConnectionRuntime::PushAudioPacket(const AudioPacketInput& packet,
                                                          const AudioEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate : audio_.PushPacket(packet, handler);
}

zephcc_result_e SessionConnectionRuntime::ReportVideoCodec(std::int32_t codec,
                                                           const VideoEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate : video_.ReportCodec(codec, handler);
}

zephcc_result_e SessionConnectionRuntime::ReportVideoSize(float sourceWidth, float sourceHeight,
                                                          float width, float height,
                                                          const VideoEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate
                           : video_.ReportSize(sourceWidth, sourceHeight, width, height, handler);
}

zephcc_result_e SessionConnectionRuntime::ReportVideoPaused(const VideoEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate : video_.ReportPaused(handler);
}

zephcc_result_e SessionConnectionRuntime::ReportVideoResumed(const VideoEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate : video_.ReportResumed(handler);
}

zephcc_result_e SessionConnectionRuntime::PushVideoPacket(const VideoPacketInput& packet,
                                                          const VideoEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate : video_.PushPacket(packet, handler);
}

zephcc_result_e SessionConnectionRuntime::ReportVideoUnsupported(const VideoEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate : video_.ReportUnsupported(handler);
}

zephcc_result_e SessionConnectionRuntime::ReportVideoChannelFault(bool wasReset,
                                                                  const VideoEventHandler& handler) {
  const zephcc_result_e gate = ActiveGate();
  return gate != kResultOk ? gate : video_.ReportChannelFault(wasReset, handler);
}

void SessionConnectionRuntime::MarkTornDownBySender() {
  std::lock_guard lock(mutex_);
  tornDownBySender_ = true;
}

bool SessionConnectionRuntime::TornDownBySender() const {
  std::lock_guard lock(mutex_);
  return tornDownBySender_;
}

}  // namespace zephcastlane::ios_airplay
