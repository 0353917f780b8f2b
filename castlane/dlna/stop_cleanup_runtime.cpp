#include "dlna/stop_cleanup_runtime.h"

namespace zephcastlane::dlna {

StopCleanupRuntime::StopCleanupRuntime(SessionBehaviorRuntime* behaviour,
                                       zephcc::platform::ITimer* stopTimer)
    : behaviour_(behaviour), stop_timer_(stopTimer) {}

StopCleanupRuntime::~StopCleanupRuntime() {
  if (stop_timer_ != nullptr) stop_timer_->Cancel();
  flags_.stopTimerSettled = true;
  stop_timer_armed_ = false;
}

void StopCleanupRuntime::SetEventCallback(EventCallback callback) {
  on_cleanup_event_ = std::move(callback);
}

void StopCleanupRuntime::Emit(CleanupEventKind kind, std::uint32_t detail,
                              std::uint64_t generation) {
  if (!on_cleanup_event_) return;
  StopCleanupEvent event;
  event.kind = kind;
  event.reason = reason_;
  event.detail = detail;
  event.generation = generation;
  event.code = code_;
  event.text = text_;
  event.flags = flags_;
  on_cleanup_event_(event);
}

void StopCleanupRuntime::EmitRejected(std::uint64_t generation) {
  Emit(kCleanupRejected, 0, generation);
}

void StopCleanupRuntime::DisarmStopTimer() {
  if (stop_timer_ != nullptr) stop_timer_->Cancel();
  flags_.stopTimerSettled = true;
  stop_timer_armed_ = false;
}

bool StopCleanupRuntime::BehaviourInSession() const {
  const BehaviorState state = behaviour_->State();
  return state == BehaviorState::kAdmitted || state == BehaviorState::kStarting ||
         state == BehaviorState::kActive;
}

bool StopCleanupRuntime::HandleAction(const RendererAction& action, std::uint64_t nowMs) {
  if (behaviour_ == nullptr) return false;
  if (action.type == kActionSetAVTransportURI && !action.uri.empty()) DisarmStopTimer();
  if (!behaviour_->HandleRendererAction(action, nowMs)) return false;
  if (action.type != kActionStop) return true;
  if (stop_timer_ == nullptr || !BehaviourInSession()) return false;
  const std::uint64_t generation = behaviour_->Generation();
  stop_timer_armed_ = true;
  flags_.stopTimerSettled = false;
  const zephcc_result_e armed =
      stop_timer_->Start(kStopGraceMs, [this, generation] { CompleteStop(generation); });
  if (armed == ZEPHCC_RESULT_OK) return true;
  stop_timer_armed_ = false;
  flags_.stopTimerSettled = true;
  CompleteStop(generation);
  return false;
}

void StopCleanupRuntime::CompleteStop(std::uint64_t generation) {
  stop_timer_armed_ = false;
  flags_.stopTimerSettled = true;
  if (behaviour_->Generation() == generation && BehaviourInSession()) {
    const CleanupNotice notice = behaviour_->State() == BehaviorState::kActive
                                     ? kNoticePeerClosedActiveSession
                                     : kNoticePeerCanceledBeforeStart;
    BeginCleanup(kReasonPeerStop, notice, 0, {});
  } else {
    EmitRejected(generation);
  }
}

bool StopCleanupRuntime::BeginCleanup(CleanupReason reason, CleanupNotice notice,
                                      std::uint32_t code, std::string text) {
  if (behaviour_ == nullptr || cleanup_begun_ || finished_ ||
      behaviour_->State() == BehaviorState::kTerminated) {
    return false;
  }
  DisarmStopTimer();
  cleanup_begun_ = true;
  reason_ = reason;
  cleanup_generation_ = behaviour_->Generation();
  code_ = code;
  text_ = std::move(text);
  player_stopped_ = behaviour_->PlayerStopped();
  flags_.playerStopped = player_stopped_;
  if (notice != kNoticeNone) Emit(kCleanupNotice, notice, cleanup_generation_);
  if (behaviour_->State() != BehaviorState::kClosed) behaviour_->Close();
  flags_.admissionSettled = behaviour_->PendingRequestId() == 0;
  flags_.sessionClosed = true;
  if (!player_stopped_) behaviour_->EmitStopCommand();
  Emit(kCleanupStarted, 0, cleanup_generation_);
  FinishIfReady();
  return true;
}

bool StopCleanupRuntime::OnAdmissionResult(const AdmissionResult& result) {
  if (behaviour_ == nullptr || finished_) {
    EmitRejected(result.generation);
    return false;
  }
  if (!behaviour_->CompleteAdmission(result)) return false;
  if (behaviour_->State() == BehaviorState::kClosed && !cleanup_begun_) {
    BeginCleanup(kReasonAdmissionRefused, kNoticeNone, static_cast<std::uint32_t>(result.detail), {});
  }
  return true;
}

bool StopCleanupRuntime::RequestClose() { return BeginCleanup(kReasonHostClose, kNoticeNone, 0, {}); }

PolicyDisconnectOutcome StopCleanupRuntime::PolicyDisconnect(const PolicyDisconnectRequest& request) {
  if (behaviour_ == nullptr || request.sessionId.empty() || request.generation == 0) {
    return PolicyDisconnectOutcome::kInvalidRequest;
  }
  if (request.sessionId != behaviour_->SessionId()) {
    EmitRejected(request.generation);
    return PolicyDisconnectOutcome::kSessionMismatch;
  }
  if (request.generation != behaviour_->Generation()) {
    EmitRejected(request.generation);
    return PolicyDisconnectOutcome::kGenerationMismatch;
  }
  if (finished_ || behaviour_->State() == BehaviorState::kTerminated) {
    EmitRejected(request.generation);
    return PolicyDisconnectOutcome::kAlreadyFinished;
  }
  if (cleanup_begun_ || behaviour_->State() == BehaviorState::kClosed) {
    EmitRejected(request.generation);
    return PolicyDisconnectOutcome::kAlreadyClosing;
  }
  if (!BehaviourInSession()) return PolicyDisconnectOutcome::kNotActive;
  const CleanupNotice notice =
      request.suppressNotice ? kNoticeNone : kNoticeExternalPolicyDisconnect;
  return BeginCleanup(kReasonPolicyDisconnect, notice, request.code, request.text)
             ? PolicyDisconnectOutcome::kAccepted
             : PolicyDisconnectOutcome::kNotActive;
}

bool StopCleanupRuntime::NotifyPlaybackFinished(std::uint64_t generation) {
  if (behaviour_ == nullptr || finished_ ||
      (cleanup_begun_ && (generation == 0 || generation != cleanup_generation_))) {
    EmitRejected(generation);
    return false;
  }
  // Once a cleanup runs, its own generation is the one that counts: a URI the sender sets on
  // the closed session moves the behaviour on, yet must not keep the cleanup from ending.
  if (!behaviour_->MarkPlayerStopped(generation) && !cleanup_begun_) {
    EmitRejected(generation);
    return false;
  }
  if (cleanup_begun_) {
    player_stopped_ = true;
    flags_.playerStopped = true;
    FinishIfReady();
  }
  return true;
}

bool StopCleanupRuntime::CompleteCleanupAction(std::uint64_t generation, bool succeeded) {
  if (!cleanup_begun_ || generation == 0 || finished_ || generation != cleanup_generation_) {
    EmitRejected(generation);
    return false;
  }
  protocol_cleanup_done_ = true;
  flags_.protocolCleanupDone = true;
  flags_.protocolCleanupSucceeded = succeeded;
  if (!succeeded) {
    code_ = 0;
    Emit(kCleanupNotice, kNoticeProtocolCleanupFailed, cleanup_generation_);
  }
  FinishIfReady();
  return true;
}

void StopCleanupRuntime::FinishIfReady() {
  if (!cleanup_begun_ || finished_ || !protocol_cleanup_done_ || !player_stopped_) return;
  finished_ = true;
  flags_.finished = true;
  behaviour_->Terminate();
  Emit(kCleanupFinished, 0, cleanup_generation_);
}

}  // namespace zephcastlane::dlna
