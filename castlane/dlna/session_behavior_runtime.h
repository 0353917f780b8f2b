#ifndef CASTLANE_DLNA_SESSION_BEHAVIOR_RUNTIME_H
#define CASTLANE_DLNA_SESSION_BEHAVIOR_RUNTIME_H

#include <cstdint>
#include <functional>
#include <string>

#include "dlna/renderer/renderer_action.h"
#include "dlna/session_records.h"
#include "platform/timer.h"

namespace zephcastlane::dlna {

// The state machine of one DLNA session: admission rounds for new media (up to four gates,
// timed retries at the last), media and player commands for the host, and the player's
// reports, each checked against the media generation. It has no lock: the runtime above calls
// it with its session lock held, also from the admission timer's callback.
class SessionBehaviorRuntime {
 public:
  using AdmissionRequestCallback = std::function<void(const AdmissionRequest&)>;
  using SessionEventCallback = std::function<void(const SessionEvent&)>;

  static constexpr std::uint32_t kRetryDelayMs = 200;

  SessionBehaviorRuntime(std::string sessionId, std::string rendererId,
                         zephcc::platform::ITimer* admissionTimer, std::uint32_t admissionTimeoutMs);
  ~SessionBehaviorRuntime();
  SessionBehaviorRuntime(const SessionBehaviorRuntime&) = delete;
  SessionBehaviorRuntime& operator=(const SessionBehaviorRuntime&) = delete;

  void SetAdmissionRequestCallback(AdmissionRequestCallback callback);
  void SetSessionEventCallback(SessionEventCallback callback);

  void Activate();
  bool HandleRendererAction(const RendererAction& action, std::uint64_t nowMs);
  bool CompleteAdmission(const AdmissionResult& result);
  bool CompleteStart();
  bool ApplyPlayerFeedback(const std::string& uri, std::uint64_t generation);
  bool ApplyPlayerProgress(std::uint64_t durationMs, std::uint64_t positionMs,
                           std::int32_t playerState, std::uint64_t generation);
  bool MarkPlayerStopped(std::uint64_t generation);
  void Close();
  void Terminate();
  void EmitStopCommand();

  BehaviorState State() const { return state_; }
  std::int32_t PlaybackState() const { return playback_status_; }
  std::uint64_t Generation() const { return generation_; }
  std::uint64_t PendingRequestId() const { return pending_request_id_; }
  const std::string& CurrentUri() const { return current_uri_; }
  const std::string& CurrentMetadata() const { return current_metadata_; }
  const std::string& SessionId() const { return session_id_; }
  bool PlayerStopped() const { return player_stopped_; }

 private:
  bool InAdmittedSession() const;
  void TransitionTo(BehaviorState state);
  bool HandleSetTransportUri(const RendererAction& action, std::uint64_t nowMs);
  void BeginAdmission(std::int32_t gate, std::int32_t attempt);
  void AdvanceAdmission(const AdmissionResult& result);
  void Refuse(std::int32_t detail);
  void StartAdmittedMedia();
  void ApplyNewMedia(std::string uri, std::string metadata, bool whileActive);
  void EmitPlayerCommand(PlayerCommand command, std::uint64_t value);
  void SetPlaybackStatus(PlaybackStatus status);
  void EmitStale(std::uint64_t generation);
  SessionEvent EventOfThisMedia(SessionEventKind kind) const;  // kind and current generation
  void Emit(SessionEvent event);
  void CancelTimer();

  std::string session_id_;
  std::string renderer_id_;
  zephcc::platform::ITimer* admission_timer_;
  AdmissionRequestCallback on_admission_request_;
  SessionEventCallback on_session_event_;
  BehaviorState state_ = BehaviorState::kCreated;
  std::int32_t playback_status_ = kStatusNone;
  std::uint64_t next_request_id_ = 1;
  std::uint64_t pending_request_id_ = 0;
  std::int32_t gate_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t started_at_ms_ = 0;
  std::uint64_t deadline_ms_ = 0;
  std::uint32_t admission_timeout_ms_;
  std::int32_t attempt_ = 0;
  std::string pending_uri_;
  std::string pending_metadata_;
  std::string current_uri_;
  std::string current_metadata_;
  std::string title_;
  std::string artist_;
  std::string album_art_uri_;
  bool player_ready_ = false;
  bool player_stopped_ = true;
  bool play_requested_ = false;
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_SESSION_BEHAVIOR_RUNTIME_H
