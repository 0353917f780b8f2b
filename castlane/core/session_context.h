#ifndef CASTLANE_CORE_SESSION_CONTEXT_H
#define CASTLANE_CORE_SESSION_CONTEXT_H

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/service_context.h"
#include "session/android_wired/android_wired_runtime.h"
#include "session/ios_wired/ios_wired_public_runtime.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {

// The object behind a zephcc_session_t handle (Part 1.107).
//
// This is the part the boundary needs: the identity the host gave at creation, the owning
// service (shared, so it outlives a release by the host), the two owned USB runtimes, and the
// rules every session operation shares (service missing or not started: 2 not recorded; every
// other result recorded on the service; route types no session serves: 3). The route work behind
// each operation (Parts 1.108 to 1.112: workers, start requests, forwarding) belongs to the
// sessions issue; until then the routes a session serves answer 3 (unsupported), as their
// runtimes do.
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
  // inside a library call, once it has left it).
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

  void ReplaceAndroidWiredRuntime(
      std::unique_ptr<session::android_wired::AndroidWiredSessionRuntime> runtime);
  void ReplaceIosWiredRuntime(std::unique_ptr<zephcastlane::ios_wired::IosWiredPublicRuntime> runtime);

 private:
  // The common entry rule: the service exists and is started.
  bool ServiceStarted() const;
  zephcc_result_e Record(zephcc_result_e result);
  static bool ServesRoute(uint32_t route_type);

  std::shared_ptr<ServiceContext> service_;
  zephcc_service_t* const service_handle_;
  mutable std::mutex mutex_;  // strings, state and stored route results
  std::string device_id_;
  std::string device_key_;
  uint32_t route_type_ = 0;
  uint32_t device_family_ = 0;
  uint32_t profile_ = 0;
  std::string session_key_;
  std::string session_id_;
  uint32_t state_ = 0;
  std::unique_ptr<session::android_wired::AndroidWiredSessionRuntime> android_wired_runtime_;
  std::unique_ptr<zephcastlane::ios_wired::IosWiredPublicRuntime> ios_wired_runtime_;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SESSION_CONTEXT_H
