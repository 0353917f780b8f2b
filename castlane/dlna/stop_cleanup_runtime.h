#ifndef CASTLANE_DLNA_STOP_CLEANUP_RUNTIME_H
#define CASTLANE_DLNA_STOP_CLEANUP_RUNTIME_H

#include <cstdint>
#include <functional>
#include <string>

#include "dlna/renderer/renderer_action.h"
#include "dlna/session_behavior_runtime.h"
#include "dlna/session_records.h"
#include "platform/timer.h"

namespace zephcastlane::dlna {

struct CleanupFlags {
  bool admissionSettled = false;
  bool stopTimerSettled = false;
  bool protocolCleanupDone = false;
  bool protocolCleanupSucceeded = false;
  bool playerStopped = false;
  bool finished = false;
  bool sessionClosed = false;
};

enum CleanupEventKind : std::uint32_t {
  kCleanupNotice = 0,
  kCleanupStarted = 1,
  kCleanupFinished = 2,
  kCleanupRejected = 3,
};

enum CleanupReason : std::uint32_t {
  kReasonNone = 0,
  kReasonPeerStop = 1,
  kReasonHostClose = 2,
  kReasonPolicyDisconnect = 4,
  kReasonAdmissionRefused = 5,
};

enum CleanupNotice : std::uint32_t {
  kNoticeNone = 0,
  kNoticePeerCanceledBeforeStart = 1,
  kNoticePeerClosedActiveSession = 2,
  kNoticeExternalPolicyDisconnect = 3,
  kNoticeProtocolCleanupFailed = 4,
};

struct StopCleanupEvent {
  std::uint32_t kind = 0;
  std::uint32_t reason = 0;
  std::uint32_t detail = 0;
  std::uint64_t generation = 0;
  std::uint32_t code = 0;
  std::string text;
  CleanupFlags flags;
};

struct PolicyDisconnectRequest {
  std::string sessionId;
  std::uint64_t generation = 0;
  std::uint32_t code = 0;
  bool suppressNotice = false;
  std::string text;
};

enum class PolicyDisconnectOutcome : std::int32_t {
  kAccepted = 0,
  kInvalidRequest = 1,
  kSessionMismatch = 2,
  kGenerationMismatch = 3,
  kNotActive = 4,
  kAlreadyClosing = 5,
  kAlreadyFinished = 6,
};

// Decides when a DLNA session ends and drives its cleanup: a controller's Stop without new
// media within the grace, the host closing, a policy disconnect or a refused admission begins
// it; it then ends once the renderer device is removed and the host's player has stopped.
// Every renderer action and admission answer of the session passes through here first. No
// lock of its own: the runtime above calls it with its session lock held.
class StopCleanupRuntime {
 public:
  using EventCallback = std::function<void(const StopCleanupEvent&)>;
  static constexpr std::uint32_t kStopGraceMs = 2000;

  StopCleanupRuntime(SessionBehaviorRuntime* behaviour, zephcc::platform::ITimer* stopTimer);
  ~StopCleanupRuntime();
  StopCleanupRuntime(const StopCleanupRuntime&) = delete;
  StopCleanupRuntime& operator=(const StopCleanupRuntime&) = delete;

  void SetEventCallback(EventCallback callback);
  bool HandleAction(const RendererAction& action, std::uint64_t nowMs);
  bool OnAdmissionResult(const AdmissionResult& result);
  bool RequestClose();
  PolicyDisconnectOutcome PolicyDisconnect(const PolicyDisconnectRequest& request);
  bool NotifyPlaybackFinished(std::uint64_t generation);
  bool CompleteCleanupAction(std::uint64_t generation, bool succeeded);
  bool IsFinished() const { return finished_; }

 private:
  void CompleteStop(std::uint64_t generation);
  bool BeginCleanup(CleanupReason reason, CleanupNotice notice, std::uint32_t code, std::string text);
  void FinishIfReady();
  void EmitRejected(std::uint64_t generation);
  void Emit(CleanupEventKind kind, std::uint32_t detail, std::uint64_t generation);
  void DisarmStopTimer();
  bool BehaviourInSession() const;

  SessionBehaviorRuntime* behaviour_;
  zephcc::platform::ITimer* stop_timer_;
  EventCallback on_cleanup_event_;
  CleanupFlags flags_;
  std::uint32_t reason_ = kReasonNone;
  std::uint64_t cleanup_generation_ = 0;
  bool stop_timer_armed_ = false;
  bool cleanup_begun_ = false;
  bool protocol_cleanup_done_ = false;
  bool player_stopped_ = false;
  bool finished_ = false;
  std::uint32_t code_ = 0;
  std::string text_;
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_STOP_CLEANUP_RUNTIME_H
