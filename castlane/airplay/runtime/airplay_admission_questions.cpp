#include "airplay/runtime/airplay_admission_questions.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "airplay/runtime/airplay_result.h"

namespace zephcastlane::ios_airplay {
namespace {

constexpr std::uint32_t kAdmissionKind = ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_ADMISSION;
constexpr std::uint32_t kCapabilityKind = ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_CAPABILITY;
constexpr const char* kCapabilityKeyPrefix = "airplay-capability:";
constexpr const char* kProviderUnavailable = "ios airplay admission provider unavailable";
constexpr const char* kProviderRequestFailed = "ios airplay admission provider request failed";
constexpr std::uint32_t kStageAdmission = 3;
constexpr std::uint32_t kCategoryAdmission = 4;

// What the host is told when an admission ends in anything but acceptance.
struct AdmissionFailure {
  std::uint32_t code;
  std::uint32_t stopReason;
  std::uint32_t finalState;
  const char* text;
};

AdmissionFailure FailureFor(std::int32_t outcome) {
  switch (outcome) {
    case kAdmissionProviderFailed:
      return {100, 10, kSessionFailed, "ios airplay admission provider failed"};
    case kAdmissionTimedOut:
      return {4, 8, kSessionFailed, "ios airplay admission timed out"};
    case kAdmissionCanceled:
    case kAdmissionCanceledOther:
      return {6, 9, kSessionCanceled, "ios airplay admission canceled"};
    default:  // denied, and outcomes that name no decision
      return {10, 7, kSessionFailed, "ios airplay admission denied"};
  }
}

}  // namespace

AirPlayAdmissionQuestions::AirPlayAdmissionQuestions(AirPlaySessionBook& sessions,
                                                     AirPlayEventTranslation& events,
                                                     std::weak_ptr<ListenerRuntime> listener)
    : sessions_(sessions), events_(events), listener_(std::move(listener)) {}

void AirPlayAdmissionQuestions::SetProviderSink(AirPlayProviderSink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

void AirPlayAdmissionQuestions::Open(std::uint32_t capabilityTimeoutMs) {
  std::lock_guard lock(mutex_);
  stopping_ = false;
  capabilityTimeoutMs_ = capabilityTimeoutMs != 0 ? capabilityTimeoutMs : kDefaultCapabilityTimeoutMs;
}

void AirPlayAdmissionQuestions::Close() {
  std::vector<std::shared_ptr<CapabilityWaitState>> waiting;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const auto& waiter : waiters_) {
      if (auto state = waiter.lock()) waiting.push_back(std::move(state));
    }
    waiters_.clear();
  }
  for (const auto& state : waiting) {
    std::lock_guard lock(state->mutex);
    state->done = true;
    state->answered.notify_all();
  }
}

std::string AirPlayAdmissionQuestions::AdmissionPayload(const AdmissionRequest& request) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  const std::pair<const char*, const std::string*> members[] = {
      {"connectionId", &request.connectionId}, {"sessionId", &request.sessionId},
      {"deviceId", &request.deviceId},         {"model", &request.model},
      {"name", &request.name},                 {"duplicateKey", &request.deviceId}};
  for (const auto& [key, value] : members) {
    writer.Key(key);
    writer.String(value->c_str(), static_cast<rapidjson::SizeType>(value->size()));
  }
  writer.EndObject();
  return buffer.GetString();
}

std::string AirPlayAdmissionQuestions::CapabilityPayload(const CapabilityRequest& request) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("deviceId");
  writer.String(request.deviceId.c_str(), static_cast<rapidjson::SizeType>(request.deviceId.size()));
  writer.Key("model");
  writer.String(request.model.c_str(), static_cast<rapidjson::SizeType>(request.model.size()));
  writer.Key("defaultWidth");
  writer.Uint(request.defaultWidth);
  writer.Key("defaultHeight");
  writer.Uint(request.defaultHeight);
  writer.Key("defaultMaxFps");
  writer.Uint(request.defaultMaxFps);
  writer.EndObject();
  return buffer.GetString();
}

std::int32_t AirPlayAdmissionQuestions::AdmissionOutcomeFor(std::uint32_t answerResult) {
  switch (answerResult) {
    case 0:
      return kAdmissionAdmitted;
    case 10:
      return kAdmissionDenied;
    case 4:
      return kAdmissionTimedOut;
    case 6:
      return kAdmissionCanceled;
    default:
      return kAdmissionProviderFailed;
  }
}

void AirPlayAdmissionQuestions::ResolveWithFailure(const AdmissionRequest& request,
                                                   const char* message) {
  if (const auto listener = listener_.lock()) {
    listener->ResolveAdmission(
        {request.requestId, request.sessionId, kAdmissionProviderFailed, 0, message});
  }
}

void AirPlayAdmissionQuestions::OnAdmissionRequest(const AdmissionRequest& request) {
  const SessionConnectionFacts facts{request.connectionId, request.sessionId, request.deviceId,
                                     request.model, request.name};
  sessions_.Enter(facts);
  AirPlayProviderSink sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  events_.DeliverSessionState(facts, kSessionAdmissionPending, nullptr,
                              kAirPlayEventAdmissionPending, 0, false);
  if (!sink) {
    ResolveWithFailure(request, kProviderUnavailable);
    return;
  }
  const std::uint64_t requestId = request.requestId;
  const std::string sessionId = request.sessionId;
  ProviderAnswerHandler onAnswer = [weakListener = listener_, requestId, sessionId](
                                       const zephcc_provider_result_t& record) {
    const auto listener = weakListener.lock();
    if (!listener) return;
    const ProviderAnswer answer = ProviderAnswer::From(record);
    listener->ResolveAdmission({requestId, sessionId, AdmissionOutcomeFor(answer.result),
                                static_cast<std::int32_t>(answer.detailCode), answer.text});
  };
  std::uint64_t filedId = 0;
  const zephcc_result_e filed = sink(kAdmissionKind, request.sessionId, request.deviceId,
                                     AdmissionPayload(request), request.timeoutMs,
                                     std::move(onAnswer), &filedId);
  if (filed != kResultOk) ResolveWithFailure(request, kProviderRequestFailed);
}

void AirPlayAdmissionQuestions::OnSnapshot(const SessionConnectionSnapshot& snapshot) {
  if (snapshot.admissionOutcome == kAdmissionAdmitted) return;
  const AdmissionFailure failure = FailureFor(snapshot.admissionOutcome);
  AirPlayErrorInfo error;
  error.code = failure.code;
  error.detailCode = static_cast<std::uint32_t>(snapshot.admissionCode);
  error.stage = kStageAdmission;
  error.category = kCategoryAdmission;
  error.terminal = true;
  error.message =
      snapshot.admissionMessage.empty() ? failure.text : snapshot.admissionMessage.c_str();
  events_.DeliverSessionState(snapshot, kSessionStopping, &error, kAirPlayEventSessionTerminal,
                              failure.stopReason, false);
  events_.DeliverSessionState(snapshot, failure.finalState, &error, kAirPlayEventSessionTerminal,
                              failure.stopReason, true);
  sessions_.Remove(snapshot.deviceId, snapshot.sessionId);
}

CapabilityResult AirPlayAdmissionQuestions::OnCapabilityRequest(const CapabilityRequest& request) {
  auto state = std::make_shared<CapabilityWaitState>();
  state->result = {request.defaultWidth, request.defaultHeight, request.defaultMaxFps};
  AirPlayProviderSink sink;
  std::uint32_t timeoutMs = 0;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return state->result;
    sink = sink_;
    timeoutMs = capabilityTimeoutMs_;
    waiters_.push_back(state);
  }
  if (!sink) {
    ForgetWaiter(state);
    return state->result;
  }
  std::uint64_t filedId = 0;
  const zephcc_result_e filed = sink(
      kCapabilityKind, kCapabilityKeyPrefix + request.deviceId, request.deviceId,
      CapabilityPayload(request), timeoutMs,
      [state](const zephcc_provider_result_t& answer) { StoreCapabilityAnswer(*state, answer); },
      &filedId);
  if (filed != kResultOk) {
    ForgetWaiter(state);
    return state->result;
  }
  CapabilityResult result;
  {
    std::unique_lock lock(state->mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    state->answered.wait_until(lock, deadline, [&] { return state->done; });
    result = state->result;
  }
  ForgetWaiter(state);
  return result;
}

void AirPlayAdmissionQuestions::StoreCapabilityAnswer(CapabilityWaitState& state,
                                                      const zephcc_provider_result_t& record) {
  const ProviderAnswer answer = ProviderAnswer::From(record);
  std::lock_guard lock(state.mutex);
  if (state.done) return;
  if (answer.result == 0 && !answer.secondText.empty()) {
    rapidjson::Document document;
    document.Parse(answer.secondText.c_str(), answer.secondText.size());
    const auto member = [&](const char* key) -> std::uint32_t {
      const auto found = document.FindMember(key);
      return found != document.MemberEnd() && found->value.IsUint() ? found->value.GetUint() : 0;
    };
    if (!document.HasParseError() && document.IsObject()) {
      const std::uint32_t width = member("width");
      const std::uint32_t height = member("height");
      const std::uint32_t maxFps = member("maxFps");
      if (width != 0 && height != 0 && maxFps != 0 &&
          width <= std::numeric_limits<std::uint16_t>::max() &&
          height <= std::numeric_limits<std::uint16_t>::max() &&
          maxFps <= std::numeric_limits<std::uint8_t>::max()) {
        state.result = {static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                        static_cast<std::uint8_t>(maxFps)};
      }
    }
  }
  state.done = true;
  state.answered.notify_all();
}

void AirPlayAdmissionQuestions::ForgetWaiter(const std::shared_ptr<CapabilityWaitState>& state) {
  std::lock_guard lock(mutex_);
  waiters_.erase(std::remove_if(waiters_.begin(), waiters_.end(),
                                [&](const std::weak_ptr<CapabilityWaitState>& waiter) {
                                  const auto held = waiter.lock();
                                  return !held || held == state;
                                }),
                 waiters_.end());
}

}  // namespace zephcastlane::ios_airplay
