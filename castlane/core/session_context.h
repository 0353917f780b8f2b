#ifndef CASTLANE_CORE_SESSION_CONTEXT_H
#define CASTLANE_CORE_SESSION_CONTEXT_H

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/mutex.h"
#include "base/thread_annotations.h"
#include "core/records/session_snapshot.h"
#include "core/service_context.h"
#include "core/start_request_builders.h"
#include "platform/worker_task_runner.h"
#include "session/android_adb/android_adb_runtime.h"
#include "session/android_wired/android_wired_runtime.h"
#include "session/ios_wired/ios_wired_public_runtime.h"
#include "session/wireless_send/wireless_send_runtime.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {

// The object behind a zephcc_session_t handle: one cast on one route that the host starts.
//
// It keeps the identity the host gave at creation, the owning service (shared, so it outlives a
// release by the host), the two owned USB runtimes and two workers, and turns each session
// operation into calls on the runtime that serves its route. Rules every operation shares:
// service missing or not started: 2, not recorded; every other result recorded on the service;
// route types no session serves: 3. The mutex guards the texts, the state and the stored route
// results only; it is never held across a runtime call or a delivery to the host.
class SessionContext {
 public:
  SessionContext(std::shared_ptr<ServiceContext> service, zephcc_service_t* service_handle,
                 const zephcc_session_create_config_t& config);
  ~SessionContext();
  SessionContext(const SessionContext&) = delete;
  SessionContext& operator=(const SessionContext&) = delete;

  static SessionContext* FromHandle(zephcc_session_t* handle) {
    return reinterpret_cast<SessionContext*>(handle);
  }
  zephcc_session_t* Handle() { return reinterpret_cast<zephcc_session_t*>(this); }

  // zephcc_session_destroy: destruction, then the memory is freed (when the calling thread is
  // inside a library call, once it has left it). Destruction joins the session's workers, so on
  // one of those workers it is refused instead (9, recorded on the service; the session stays).
  static void Destroy(SessionContext* session);

  ServiceContext* Service() const { return service_.get(); }
  // The owning service's handle, passed back to the host with every event the session delivers.
  zephcc_service_t* ServiceHandle() const { return service_handle_; }
  uint32_t RouteType() const { return route_type_; }
  uint32_t DeviceFamily() const { return device_family_; }
  uint32_t Profile() const { return profile_; }
  // The texts given at creation never change afterwards.
  const std::string& DeviceId() const { return device_id_; }
  const std::string& DeviceKey() const { return device_key_; }
  const std::string& SessionKey() const { return session_key_; }
  // The route's session identifier (empty until a route assigns one) and last reported state.
  std::string SessionId() const;
  uint32_t State() const;
  // 420 for route type 2, 592 for 3, 544 for 5 and 6, 256 otherwise.
  uint64_t MinimumStartOptionsSize() const;

  zephcc_result_e Start(zephcc_service_t* handle, const zephcc_session_start_options_t& options);
  zephcc_result_e Stop(zephcc_service_t* handle);
  zephcc_result_e Cancel(zephcc_service_t* handle);
  zephcc_result_e OnAoaDeviceConnected(zephcc_service_t* handle,
                                       const zephcc_android_wired_device_t& device);
  zephcc_result_e OnDriverInstallFinished(zephcc_service_t* handle,
                                          const zephcc_android_wired_device_t& device,
                                          bool succeeded);
  zephcc_result_e SendRawCommand(zephcc_service_t* handle, const zephcc_raw_command_t& command);
  zephcc_result_e SendVideoPacket(zephcc_service_t* handle, const zephcc_video_packet_t& packet);
  zephcc_result_e SendAudioPacket(zephcc_service_t* handle, const zephcc_audio_packet_t& packet);
  zephcc_result_e HandleWirelessSendP2pMessage(zephcc_service_t* handle,
                                               const zephcc_wireless_send_p2p_message_t& message);

  // The start requests of each route (builders: start_request_builders.h), under the mutex.
  session::android_adb::AndroidAdbRouteOrchestrationRequest MakeAndroidAdbRequest(
      const zephcc_session_start_options_t& options);
  session::android_wired::AndroidWiredStartPreflightRequest MakeAndroidWiredRequest(
      const zephcc_session_start_options_t& options);
  zephcastlane::ios_wired::IosWiredPublicStartRequest MakeIosWiredRequest(
      const zephcc_session_start_options_t& options);
  // Also fixes the session id of the wireless routes.
  session::wireless_send::WirelessSendPublicStartRequest MakeWirelessSendRequest(
      const zephcc_session_start_options_t& options);

  void ReplaceAndroidWiredRuntime(
      std::unique_ptr<session::android_wired::AndroidWiredSessionRuntime> runtime);
  void ReplaceIosWiredRuntime(std::unique_ptr<zephcastlane::ios_wired::IosWiredPublicRuntime> runtime);

 private:
  // The common entry rule: the service exists and is started.
  bool ServiceStarted() const;
  zephcc_result_e Record(zephcc_result_e result);
  static bool ServesRoute(uint32_t route_type);
  zephcc_service_t* HandleOr(zephcc_service_t* handle) const {
    return handle != nullptr ? handle : service_handle_;
  }
  // Queues a task that runs marked as this session's, so the session can tell its own workers.
  zephcc_result_e Post(platform::WorkerTaskRunner& worker, std::function<void()> task);
  // Storing rule of a route result: a non-empty session id replaces sessionId; state is taken.
  void StoreRouteResultLocked(const std::string& session_id, uint32_t state) REQUIRES(mutex_);
  SessionIdentity IdentityLocked() const REQUIRES(mutex_);

  // Start (session_start.cpp).
  zephcc_result_e StartIosWired(zephcc_service_t* handle,
                                const zephcc_session_start_options_t& options);
  void RunStart(zephcc_service_t* handle,
                session::android_adb::AndroidAdbRouteOrchestrationRequest request);
  void RunAndroidWiredStart(zephcc_service_t* handle,
                            session::android_wired::AndroidWiredStartPreflightRequest request);
  void RunWirelessSendStart(zephcc_service_t* handle,
                            session::wireless_send::WirelessSendPublicStartRequest request);
  void RunIosWiredStart(zephcc_service_t* handle,
                        zephcastlane::ios_wired::IosWiredPublicStartRequest request);
  void ReportAndroidAdbResult(zephcc_service_t* handle, zephcc_result_e code,
                              const session::android_adb::AndroidAdbRouteOrchestrationResult& result);
  void ReportAndroidWiredResult(zephcc_service_t* handle, zephcc_result_e code,
                                const session::android_wired::AndroidWiredStartPreflightResult& result);
  void ReportWirelessSendResult(zephcc_service_t* handle, uint32_t event_type, zephcc_result_e code,
                                const session::wireless_send::WirelessSendPublicResult& result);

  // Stop, cancel and notifications (session_stop.cpp).
  zephcc_result_e StopAndroidAdb(zephcc_service_t* handle, uint32_t reason);
  zephcc_result_e StopWireless(zephcc_service_t* handle, uint32_t reason);
  zephcc_result_e StopIosWired(uint32_t reason);
  // The Android wired stop body; returns the runtime's result (9 when there is none).
  zephcc_result_e RunAndroidWiredStop(zephcc_service_t* handle, uint32_t reason);
  void StopAndroidWiredRuntime(zephcc_service_t* handle, uint32_t reason,
                               const zephcc_event_t* pending_event);
  SessionSnapshot MakeSnapshot(uint32_t reason) const;
  session::android_adb::AndroidAdbStopRequest MakeAndroidAdbStopRequest(uint32_t reason) const;
  session::android_wired::AndroidWiredDeviceRecord MakeAndroidWiredDeviceRecord(
      const zephcc_android_wired_device_t& device) const;
  zephcc_result_e OnAndroidWiredDevice(zephcc_service_t* handle,
                                       const zephcc_android_wired_device_t& device,
                                       bool driver_install, bool succeeded);
  void ReportAndroidAdbStopResult(zephcc_service_t* handle, zephcc_result_e code,
                                  uint32_t previous_state,
                                  const session::android_adb::AndroidAdbCleanupResult& result);
  // The state event of an accessory or driver notification, and its error copy on failure.
  void ReportAndroidWiredDeviceResult(zephcc_service_t* handle, zephcc_result_e code,
                                      const session::android_wired::AndroidWiredStartResult& result,
                                      uint32_t previous_state, uint32_t state);
  void ReportAndroidWiredStopResult(zephcc_service_t* handle,
                                    const session::android_wired::AndroidWiredStopResult& result,
                                    uint32_t previous_state);

  // Event forwarding of the USB routes (session_event_forwarders.cpp).
  void ForwardAndroidWiredEvent(zephcc_service_t* handle, const zephcc_event_t& event);
  void ForwardIosWiredEvent(zephcc_service_t* handle, const zephcc_event_t& event);

  std::shared_ptr<ServiceContext> service_;
  zephcc_service_t* const service_handle_;
  // The create configuration: fixed at creation, read without the mutex.
  const std::string device_id_;
  const std::string device_key_;
  const uint32_t route_type_ = 0;
  const uint32_t device_family_ = 0;
  const uint32_t profile_ = 0;
  const std::string session_key_;
  // What a session learns and changes as it runs.
  mutable base::Mutex mutex_;
  std::string session_id_ GUARDED_BY(mutex_);
  uint32_t state_ GUARDED_BY(mutex_) = 0;
  std::string adb_tool_path_ GUARDED_BY(mutex_);
  session::android_adb::AndroidAdbRouteOrchestrationResult adb_result_ GUARDED_BY(mutex_);
  session::android_adb::AndroidAdbCleanupResult adb_stop_result_ GUARDED_BY(mutex_);
  session::android_wired::AndroidWiredStartPreflightResult android_wired_facts_
      GUARDED_BY(mutex_);
  session::wireless_send::WirelessSendPublicResult wireless_send_result_ GUARDED_BY(mutex_);
  // Start tasks and peer-to-peer messages; the USB routes' stop and cancel tasks, so a stop is
  // never queued behind a start that is still running.
  platform::WorkerTaskRunner start_worker_;
  platform::WorkerTaskRunner stop_worker_;
  std::unique_ptr<session::android_wired::AndroidWiredSessionRuntime> android_wired_runtime_;
  std::unique_ptr<zephcastlane::ios_wired::IosWiredPublicRuntime> ios_wired_runtime_;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SESSION_CONTEXT_H
