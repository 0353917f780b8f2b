#include "dlna/session_behavior_runtime.h"

#include "dlna/didl_metadata.h"

namespace zephcastlane::dlna {
namespace {
constexpr std::int32_t kLastGate = 3;
constexpr std::int32_t kLastAttempt = 3;
}  // namespace

SessionBehaviorRuntime::SessionBehaviorRuntime(std::string sessionId, std::string rendererId,
                                               zephcc::platform::ITimer* admissionTimer,
                                               std::uint32_t admissionTimeoutMs)
    : session_id_(std::move(sessionId)),
      renderer_id_(std::move(rendererId)),
      admission_timer_(admissionTimer),
      admission_timeout_ms_(admissionTimeoutMs) {}

SessionBehaviorRuntime::~SessionBehaviorRuntime() { CancelTimer(); }

void SessionBehaviorRuntime::SetAdmissionRequestCallback(AdmissionRequestCallback callback) {
  on_admission_request_ = std::move(callback);
}

void SessionBehaviorRuntime::SetSessionEventCallback(SessionEventCallback callback) {
  on_session_event_ = std::move(callback);
}

void SessionBehaviorRuntime::CancelTimer() {
  if (admission_timer_ != nullptr) admission_timer_->Cancel();
}

SessionEvent SessionBehaviorRuntime::EventOfThisMedia(SessionEventKind kind) const {
  SessionEvent event;
  event.kind = kind;
  event.generation = generation_;
  return event;
}

void SessionBehaviorRuntime::Emit(SessionEvent event) {
  if (on_session_event_) on_session_event_(event);
}

void SessionBehaviorRuntime::TransitionTo(BehaviorState state) {
  if (state == state_) return;
  state_ = state;
  SessionEvent event = EventOfThisMedia(kStateChanged);
  event.state = static_cast<std::int32_t>(state);
  Emit(std::move(event));
}

void SessionBehaviorRuntime::SetPlaybackStatus(PlaybackStatus status) {
  playback_status_ = status;
  SessionEvent event = EventOfThisMedia(kPlaybackStatusChanged);
  event.status = status;
  Emit(std::move(event));
}

void SessionBehaviorRuntime::EmitPlayerCommand(PlayerCommand command, std::uint64_t value) {
  SessionEvent event = EventOfThisMedia(kPlayerCommandIssued);
  event.command = command;
  event.commandValue = value;
  event.uri = current_uri_;
  Emit(std::move(event));
}

void SessionBehaviorRuntime::EmitStale(std::uint64_t generation) {
  SessionEvent event;
  event.kind = kStaleCallback;
  event.generation = generation;
  Emit(std::move(event));
}

void SessionBehaviorRuntime::Close() {
  pending_request_id_ = 0;
  CancelTimer();
  if (state_ != BehaviorState::kTerminated) TransitionTo(BehaviorState::kClosed);
}

void SessionBehaviorRuntime::Terminate() {
  pending_request_id_ = 0;
  CancelTimer();
  TransitionTo(BehaviorState::kTerminated);
}

void SessionBehaviorRuntime::EmitStopCommand() { EmitPlayerCommand(kCommandStop, 0); }

void SessionBehaviorRuntime::Activate() {
  if (state_ == BehaviorState::kCreated) TransitionTo(BehaviorState::kIdle);
}

bool SessionBehaviorRuntime::InAdmittedSession() const {
  return state_ == BehaviorState::kAdmitted || state_ == BehaviorState::kStarting ||
         state_ == BehaviorState::kActive;
}

bool SessionBehaviorRuntime::HandleRendererAction(const RendererAction& action,
                                                  std::uint64_t nowMs) {
  const bool active = state_ == BehaviorState::kActive;
  switch (action.type) {
    case kActionPause:
      if (!InAdmittedSession()) return false;
      play_requested_ = false;
      if (active) EmitPlayerCommand(kCommandPause, 0);
      return true;
    case kActionPlay:
      if (!InAdmittedSession()) return false;
      play_requested_ = true;
      if (active) EmitPlayerCommand(kCommandPlay, 0);
      return true;
    case kActionSeek:
      if (!InAdmittedSession()) return false;
      EmitPlayerCommand(kCommandSeek,
                        static_cast<std::uint64_t>(ParseTimePosition(action.target)));
      return true;
    case kActionStop:
      if (!InAdmittedSession()) return false;
      current_uri_.clear();
      current_metadata_.clear();
      title_.clear();
      artist_.clear();
      album_art_uri_.clear();
      EmitPlayerCommand(kCommandStop, 0);
      SetPlaybackStatus(kStatusStopped);
      return true;
    case kActionSetAVTransportURI:
      return HandleSetTransportUri(action, nowMs);
    default:
      return true;
  }
}

bool SessionBehaviorRuntime::HandleSetTransportUri(const RendererAction& action,
                                                   std::uint64_t nowMs) {
  if (action.uri.empty()) {
    SessionEvent event;
    event.kind = kUriMissing;
    Emit(std::move(event));
    return false;
  }
  pending_request_id_ = 0;
  CancelTimer();
  generation_ += 1;
  started_at_ms_ = nowMs;
  deadline_ms_ = admission_timeout_ms_ == 0 ? 0 : nowMs + admission_timeout_ms_;
  if (InAdmittedSession()) {
    ApplyNewMedia(action.uri, action.metadata, state_ == BehaviorState::kActive);
    return true;
  }
  if (state_ == BehaviorState::kIdle) {
    pending_uri_ = action.uri;
    pending_metadata_ = action.metadata;
    BeginAdmission(0, 0);
    return true;
  }
  return false;
}

void SessionBehaviorRuntime::BeginAdmission(std::int32_t gate, std::int32_t attempt) {
  const std::uint64_t request_id = next_request_id_++;
  pending_request_id_ = request_id;
  gate_ = gate;
  attempt_ = attempt;
  AdmissionRequest request;
  request.requestId = request_id;
  request.generation = generation_;
  request.gate = gate;
  request.attempt = attempt;
  request.startedAtMs = started_at_ms_;
  request.deadlineMs = deadline_ms_;
  request.soapSuccessSent = true;
  request.sessionId = session_id_;
  request.rendererId = renderer_id_;
  request.uriSize = pending_uri_.size();
  request.metadataSize = pending_metadata_.size();
  SessionEvent started = EventOfThisMedia(kAdmissionStarted);
  Emit(std::move(started));
  if (on_admission_request_) on_admission_request_(request);
}

bool SessionBehaviorRuntime::CompleteAdmission(const AdmissionResult& result) {
  if (result.requestId == 0 || result.requestId != pending_request_id_ ||
      result.generation == 0 || result.generation != generation_) {
    EmitStale(result.generation);
    return false;
  }
  AdvanceAdmission(result);
  return true;
}

void SessionBehaviorRuntime::Refuse(std::int32_t detail) {
  SessionEvent event = EventOfThisMedia(kAdmissionRefused);
  event.detail = detail;
  Emit(std::move(event));
  pending_request_id_ = 0;
  CancelTimer();
  if (state_ != BehaviorState::kTerminated) TransitionTo(BehaviorState::kClosed);
}

void SessionBehaviorRuntime::AdvanceAdmission(const AdmissionResult& result) {
  pending_request_id_ = 0;
  switch (result.decision) {
    case kDecisionProceed:
      if (gate_ < kLastGate) {
        BeginAdmission(gate_ + 1, gate_ + 1 == kLastGate ? 1 : 0);
      } else {
        StartAdmittedMedia();
      }
      return;
    case kDecisionRetry:
      if (gate_ < kLastGate) {
        Refuse(0);
        return;
      }
      // Admission fails closed: a host still asking for time at the last attempt has not
      // said yes.
      if (attempt_ >= kLastAttempt) {
        Refuse(result.detail);
        return;
      }
      if (admission_timer_ == nullptr) {
        StartAdmittedMedia();
        return;
      }
      {
        const std::uint64_t generation = generation_;
        const std::int32_t next_attempt = attempt_ + 1;
        admission_timer_->Start(kRetryDelayMs, [this, generation, next_attempt] {
          if (generation_ == generation && state_ == BehaviorState::kIdle) {
            BeginAdmission(kLastGate, next_attempt);
          }
        });
      }
      return;
    default:  // Denied, Failed, Canceled, and decisions without a name: no
      Refuse(result.detail);
      return;
  }
}

void SessionBehaviorRuntime::StartAdmittedMedia() {
  std::string uri = std::move(pending_uri_);
  std::string metadata = std::move(pending_metadata_);
  pending_uri_.clear();
  pending_metadata_.clear();
  ApplyNewMedia(std::move(uri), std::move(metadata), false);
  TransitionTo(BehaviorState::kAdmitted);
}

void SessionBehaviorRuntime::ApplyNewMedia(std::string uri, std::string metadata, bool whileActive) {
  current_uri_ = std::move(uri);
  current_metadata_ = std::move(metadata);
  DidlMetadata parsed = ParseDidlMetadata(current_metadata_);
  title_ = std::move(parsed.title);
  artist_ = std::move(parsed.artist);
  album_art_uri_ = std::move(parsed.albumArtUri);
  player_ready_ = false;
  player_stopped_ = false;
  SetPlaybackStatus(kStatusTransitioning);
  SessionEvent media = EventOfThisMedia(kMediaMetadata);
  media.title = title_;
  media.artist = artist_;
  media.albumArtUri = album_art_uri_;
  Emit(std::move(media));
  SessionEvent uri_event = EventOfThisMedia(kMediaUri);
  uri_event.uri = current_uri_;
  Emit(std::move(uri_event));
  EmitPlayerCommand(whileActive ? kCommandLoadWhileActive : kCommandLoad, 0);
}

bool SessionBehaviorRuntime::CompleteStart() {
  if (state_ != BehaviorState::kAdmitted) return false;
  TransitionTo(player_ready_ ? BehaviorState::kActive : BehaviorState::kStarting);
  if (state_ == BehaviorState::kActive && play_requested_) EmitPlayerCommand(kCommandPlay, 0);
  return true;
}

bool SessionBehaviorRuntime::ApplyPlayerFeedback(const std::string& uri, std::uint64_t generation) {
  if (generation == 0 || generation != generation_ || uri != current_uri_) {
    EmitStale(generation);
    return false;
  }
  player_ready_ = true;
  if (state_ == BehaviorState::kStarting) {
    TransitionTo(BehaviorState::kActive);
    if (play_requested_) EmitPlayerCommand(kCommandPlay, 0);
  }
  return true;
}

bool SessionBehaviorRuntime::ApplyPlayerProgress(std::uint64_t durationMs, std::uint64_t positionMs,
                                                 std::int32_t playerState,
                                                 std::uint64_t generation) {
  if (generation == 0 || generation != generation_) {
    EmitStale(generation);
    return false;
  }
  playback_status_ = playerState < 1    ? kStatusStopped
                     : playerState == 2 ? kStatusPaused
                                        : kStatusPlaying;
  SessionEvent event = EventOfThisMedia(kPlaybackStatusChanged);
  event.status = playback_status_;
  event.durationMs = durationMs;
  event.positionMs = positionMs;
  event.playerState = playerState;
  event.fromPlayer = true;
  Emit(std::move(event));
  return true;
}

bool SessionBehaviorRuntime::MarkPlayerStopped(std::uint64_t generation) {
  if (generation == 0 || generation != generation_) return false;
  player_stopped_ = true;
  return true;
}

}  // namespace zephcastlane::dlna
