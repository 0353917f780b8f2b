#include <string>

#include "dlna/dlna_event_record.h"
#include "dlna/dlna_runtime.h"

namespace zephcc::session::dlna {
namespace {

namespace cl = zephcastlane::dlna;

constexpr std::uint32_t kFeedbackLoaded = 0;
constexpr std::uint32_t kFeedbackProgress = 1;
constexpr std::uint32_t kFeedbackFinished = 2;

std::string AdmissionDetail(const cl::AdmissionRequest& request) {
  return "{\"generation\":" + std::to_string(request.generation) +
         ",\"gate\":" + std::to_string(request.gate) +
         ",\"attempt\":" + std::to_string(static_cast<std::uint32_t>(request.attempt)) +
         ",\"uriSize\":" + std::to_string(request.uriSize) +
         ",\"metadataSize\":" + std::to_string(request.metadataSize) +
         ",\"soapSuccessSent\":true}";
}

// The host's answer as a decision; anything the host did not mean as yes, no, later or
// cancelled fails closed.
std::int32_t DecisionFor(std::int32_t resultCode) {
  switch (resultCode) {
    case ZEPHCC_RESULT_OK: return cl::kDecisionProceed;
    case ZEPHCC_RESULT_ACCESS_DENIED: return cl::kDecisionDenied;
    case ZEPHCC_RESULT_TIMEOUT:
    case ZEPHCC_RESULT_IO_ERROR: return cl::kDecisionRetry;
    case ZEPHCC_RESULT_CANCELED: return cl::kDecisionCanceled;
    default: return cl::kDecisionFailed;
  }
}

}  // namespace

void DlnaRuntime::OnAdmissionRequest(const std::string& sessionId,
                                     const cl::AdmissionRequest& request) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  SessionEntry* entry = FindSessionLocked(sessionId);
  if (entry == nullptr) return;
  zephcc_dlna_event_facts_t facts{};
  facts.size = sizeof(zephcc_dlna_event_facts_t);
  facts.kind = kKindAdmissionRequest;
  facts.session_state = static_cast<std::uint32_t>(entry->behaviour->State());
  facts.gate = request.gate;
  facts.generation = request.generation;
  facts.request_id = request.requestId;
  facts.started_at_ms = static_cast<std::int64_t>(request.startedAtMs);
  facts.deadline_ms = static_cast<std::int64_t>(request.deadlineMs);
  facts.attempt = static_cast<std::uint32_t>(request.attempt);
  facts.uri_size = static_cast<std::uint32_t>(request.uriSize);
  facts.metadata_size = static_cast<std::uint32_t>(request.metadataSize);
  facts.soap_success_sent = request.soapSuccessSent ? 1 : 0;
  facts.renderer_id = entry->rendererId.c_str();
  const std::string rendererId = entry->rendererId;

  zephcc_result_e asked = ZEPHCC_RESULT_NOT_INITIALIZED;
  if (provider_callback_) {
    AnswerHandler completion = [this, lifeline = lifeline_, sessionId,
                                request](const zephcc_provider_result_t& answer) {
      std::shared_lock<std::shared_mutex> guard(lifeline->mutex);
      if (lifeline->alive) OnProviderResult(sessionId, request, answer);
    };
    std::uint64_t requestId = 0;
    asked = provider_callback_(sessionId, rendererId, AdmissionDetail(request),
                               admission_time_span_ms_, facts, std::move(completion), &requestId);
  }
  if (asked != ZEPHCC_RESULT_OK && !stopping_) {
    if (SessionEntry* again = FindSessionLocked(sessionId)) {
      again->cleanup->OnAdmissionResult({request.requestId, request.generation, cl::kDecisionFailed, 0});
    }
  }
}

void DlnaRuntime::OnProviderResult(const std::string& sessionId, const cl::AdmissionRequest& request,
                                   const zephcc_provider_result_t& answer) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (stopping_) return;
  SessionEntry* entry = FindSessionLocked(sessionId);
  if (entry == nullptr) return;
  entry->cleanup->OnAdmissionResult({request.requestId, request.generation,
                                     DecisionFor(static_cast<std::int32_t>(answer.result)),
                                     static_cast<std::int32_t>(answer.detail_code)});
}

zephcc_result_e DlnaRuntime::SubmitPlayerFeedback(const zephcc_dlna_player_feedback_t& feedback) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (stopping_) return ZEPHCC_RESULT_CANCELED;
  if (feedback.session_id == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  SessionEntry* entry = FindSessionLocked(feedback.session_id);
  if (entry == nullptr) return ZEPHCC_RESULT_NOT_FOUND;
  auto& behaviour = *entry->behaviour;
  switch (feedback.kind) {
    case kFeedbackLoaded:
      if (feedback.uri == nullptr) return ZEPHCC_RESULT_CANCELED;
      return behaviour.ApplyPlayerFeedback(feedback.uri, feedback.generation) ? ZEPHCC_RESULT_OK
                                                                              : ZEPHCC_RESULT_CANCELED;
    case kFeedbackProgress: {
      const auto duration = static_cast<std::uint64_t>(feedback.duration_ms);
      const auto position = static_cast<std::uint64_t>(feedback.position_ms);
      if (feedback.generation == 0 || feedback.generation != behaviour.Generation()) {
        behaviour.ApplyPlayerProgress(duration, position, feedback.player_state, feedback.generation);
        return ZEPHCC_RESULT_CANCELED;
      }
      if (!engine_) return ZEPHCC_RESULT_BAD_STATE;
      const zephcc_result_e updated =
          engine_->UpdatePlayback(entry->rendererId, feedback.duration_ms, feedback.position_ms,
                                  feedback.player_state, behaviour.CurrentUri(), behaviour.CurrentMetadata());
      // The entry may be gone: the behaviour's callbacks run host code under this lock.
      SessionEntry* still = FindSessionLocked(feedback.session_id);
      if (still == nullptr) return ZEPHCC_RESULT_NOT_FOUND;
      const bool taken = still->behaviour->ApplyPlayerProgress(duration, position,
                                                               feedback.player_state, feedback.generation);
      return taken ? updated : ZEPHCC_RESULT_CANCELED;
    }
    case kFeedbackFinished:
      return entry->cleanup->NotifyPlaybackFinished(feedback.generation) ? ZEPHCC_RESULT_OK
                                                                         : ZEPHCC_RESULT_CANCELED;
    default:
      return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
}

zephcc_result_e DlnaRuntime::ExternalPolicyDisconnect(
    const zephcc_dlna_external_policy_disconnect_t& policy) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (stopping_) return ZEPHCC_RESULT_CANCELED;
  if (policy.session_id == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  SessionEntry* entry = FindSessionLocked(policy.session_id);
  if (entry == nullptr) return ZEPHCC_RESULT_NOT_FOUND;
  cl::PolicyDisconnectRequest request;
  request.sessionId = policy.session_id;
  request.generation = policy.generation;
  request.code = static_cast<std::uint32_t>(policy.code);
  request.suppressNotice = policy.suppress_notice != 0;
  request.text = policy.text != nullptr ? policy.text : "";
  switch (entry->cleanup->PolicyDisconnect(request)) {
    case cl::PolicyDisconnectOutcome::kAccepted: return ZEPHCC_RESULT_OK;
    case cl::PolicyDisconnectOutcome::kInvalidRequest: return ZEPHCC_RESULT_INVALID_ARGUMENT;
    case cl::PolicyDisconnectOutcome::kSessionMismatch: return ZEPHCC_RESULT_NOT_FOUND;
    case cl::PolicyDisconnectOutcome::kGenerationMismatch:
    case cl::PolicyDisconnectOutcome::kAlreadyClosing:
    case cl::PolicyDisconnectOutcome::kAlreadyFinished: return ZEPHCC_RESULT_CANCELED;
    default: return ZEPHCC_RESULT_BAD_STATE;
  }
}

}  // namespace zephcc::session::dlna
