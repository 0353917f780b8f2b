#ifndef CASTLANE_DLNA_DLNA_RUNTIME_H
#define CASTLANE_DLNA_DLNA_RUNTIME_H

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "dlna/dlna_engine.h"
#include "dlna/dlna_public_runtime.h"
#include "dlna/session_behavior_runtime.h"
#include "dlna/session_timer_queue.h"
#include "dlna/stop_cleanup_runtime.h"
#include "platform/timer.h"

namespace zephcc::session::dlna {

// The DLNA receive runtime: it runs the engine under the service name, keeps one session per
// announced renderer device, asks the host to admit new media and reports everything as DLNA
// events. All session work is serialised on one recursive lock, held also while it calls the
// engine, the sessions and the host's callbacks; only the engine stop runs outside it.
class DlnaRuntime final : public DlnaPublicRuntime {
 public:
  using TimerFactory = std::function<std::unique_ptr<zephcc::platform::ITimer>()>;

  DlnaRuntime(std::unique_ptr<IDlnaEngine> engine, TimerFactory timerFactory);
  ~DlnaRuntime() override;

  zephcc_result_e CloseSession(const std::string& session_id) override;
  zephcc_result_e ExternalPolicyDisconnect(
      const zephcc_dlna_external_policy_disconnect_t& policy) override;
  zephcc_result_e GetPlatformCapabilities(
      zephcc_dlna_platform_capabilities_t* capabilities) override;
  zephcc_result_e Restart(const zephcc_dlna_service_config_t& config) override;
  void SetEventCallback(EventCallback callback) override;
  void SetProviderRequestCallback(ProviderRequestCallback callback) override;
  zephcc_result_e Start(const zephcc_dlna_service_config_t& config) override;
  zephcc_result_e StartSession(const std::string& session_id) override;
  zephcc_result_e Stop() override;
  zephcc_result_e SubmitPlayerFeedback(const zephcc_dlna_player_feedback_t& feedback) override;

 private:
  struct SessionEntry {
    std::string sessionId;
    std::string rendererId;
    std::unique_ptr<zephcc::platform::ITimer> behaviourTimer;
    std::unique_ptr<zephcc::platform::ITimer> cleanupTimer;
    std::unique_ptr<zephcastlane::dlna::SessionBehaviorRuntime> behaviour;
    std::unique_ptr<zephcastlane::dlna::StopCleanupRuntime> cleanup;
    std::uint32_t libraryState = 0;
  };
  // Lets answers that arrive after the runtime is gone do nothing. Answers hold it shared, so
  // two of them (one nested in a host callback that the other waits for) never block each
  // other; only the destructor takes it alone.
  struct Lifeline {
    std::shared_mutex mutex;
    bool alive = true;
  };

  zephcc_result_e StartLocked(const zephcc_dlna_service_config_t& config);
  void EmitServiceEvent(std::uint32_t kind, std::uint32_t reason);

  // Sessions and their events.
  void CreateSession(const std::string& rendererId);
  void OnDeviceAnnounced(const std::string& rendererId);
  bool OnControllerAction(const std::string& rendererId, const ControllerAction& action);
  void OnSessionEvent(const std::string& sessionId, const zephcastlane::dlna::SessionEvent& event);
  void OnCleanupEvent(const std::string& sessionId,
                      const zephcastlane::dlna::StopCleanupEvent& event);
  void EmitSessionEvent(SessionEntry& entry, std::uint32_t type, std::uint32_t kind,
                        std::uint32_t reason, const zephcastlane::dlna::SessionEvent* event);
  void EmitCleanupEvent(SessionEntry& entry, std::uint32_t kind,
                        const zephcastlane::dlna::StopCleanupEvent& event);
  void RemoveSessionDevice(SessionEntry& entry, std::uint64_t generation);
  void OnCleanupActionDone(const std::string& sessionId, std::uint64_t generation,
                           zephcc_result_e result);
  SessionEntry* FindSessionLocked(const std::string& sessionId);

  // Admission.
  void OnAdmissionRequest(const std::string& sessionId,
                          const zephcastlane::dlna::AdmissionRequest& request);
  void OnProviderResult(const std::string& sessionId,
                        const zephcastlane::dlna::AdmissionRequest& request,
                        const zephcc_provider_result_t& answer);

  std::recursive_mutex mutex_;
  std::unique_ptr<IDlnaEngine> engine_;
  TimerFactory timer_factory_;
  EventCallback event_callback_;
  ProviderRequestCallback provider_callback_;
  // Declared before the sessions, whose timers it serves, so that it outlives them.
  zephcastlane::dlna::SessionTimerQueue timer_queue_;
  std::map<std::string, std::unique_ptr<SessionEntry>> sessions_;
  std::vector<std::string> pending_renderer_ids_;
  std::vector<std::pair<std::string, std::uint64_t>> pending_cleanup_completions_;
  std::string service_name_;
  std::uint32_t admission_time_span_ms_ = 0;
  bool starting_ = false;
  bool started_ = false;
  bool stopping_ = false;
  std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
};

}  // namespace zephcc::session::dlna

#endif  // CASTLANE_DLNA_DLNA_RUNTIME_H
