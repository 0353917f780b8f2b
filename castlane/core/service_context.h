#ifndef CASTLANE_CORE_SERVICE_CONTEXT_H
#define CASTLANE_CORE_SERVICE_CONTEXT_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "airplay/runtime/ios_airplay_public_runtime.h"
#include "base/mutex.h"
#include "base/thread_annotations.h"
#include "core/event_dispatcher.h"
#include "core/provider_request_table.h"
#include "dlna/dlna_public_runtime.h"
#include "rtmp/rtmp_service_runtime.h"
#include "session/android_adb/android_adb_runtime.h"
#include "session/android_wired/android_wired_runtime.h"
#include "session/wireless_send/wireless_send_providers.h"
#include "session/wireless_send/wireless_send_runtime.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {

enum ServiceState : uint32_t {
  kServiceCreated = 0,
  kServiceStarted = 1,
  kServiceStopping = 2,
  kServiceStopped = 3,
};

// The object behind a zephcc_service_t handle.
//
// Ownership: the host's handle is one owner; every session made on the service is another
// (SessionContext keeps a shared pointer). zephcc_service_release stops the service, clears its
// callbacks and gives up the host's ownership; the service is destroyed (runtimes in the fixed
// order) when its last session is destroyed too, so a session never points at a freed service.
// Destruction that would happen while the releasing thread is still inside a library call (the
// host released the service from its event callback or an answer handler) waits until that
// thread leaves the library (LibraryFrame).
class ServiceContext : public std::enable_shared_from_this<ServiceContext> {
 public:
  using AnswerHandler = std::function<void(const zephcc_provider_result_t& answer)>;
  using EventDecorator = std::function<void(zephcc_event_t& event)>;
  using RtmpEventSink = zephcastlane::rtmp::RtmpServiceRuntime::SessionEventCallback;
  using RtmpLogSink = zephcastlane::rtmp::RtmpServiceRuntime::LogCallback;

  // Builds a service and its six runtimes. 100 when allocation or a runtime factory fails (nothing
  // is left behind); *out stays null then.
  static zephcc_result_e Create(const zephcc_service_config_t& config, ServiceContext** out);

  static ServiceContext* FromHandle(zephcc_service_t* handle) {
    return reinterpret_cast<ServiceContext*>(handle);
  }
  zephcc_service_t* Handle() { return reinterpret_cast<zephcc_service_t*>(this); }

  ~ServiceContext();
  ServiceContext(const ServiceContext&) = delete;
  ServiceContext& operator=(const ServiceContext&) = delete;

  // --- core -------------------------------------------------------------------------------
  zephcc_result_e SetLastResult(uint32_t code) EXCLUDES(mutex_);
  zephcc_result_e LastResult() const EXCLUDES(mutex_);
  // Copies the 48-byte last error, its size set to 48; does not record.
  void ReadLastError(zephcc_error_info_t* out) const EXCLUDES(mutex_);
  bool IsInitialized() const EXCLUDES(mutex_);
  uint32_t State() const EXCLUDES(mutex_);
  zephcc_result_e Start() EXCLUDES(mutex_);
  zephcc_result_e Stop() EXCLUDES(mutex_);
  // zephcc_service_release: stop, clear the callbacks (waiting), give up the host's ownership.
  void Release();
  zephcc_result_e SetCallbacks(const zephcc_service_callbacks_t& callbacks);
  zephcc_result_e ClearCallbacks();

  // Delivers a copy of a ready event: next sequence number, and the current steady-clock time when
  // its timestamp is 0. Sessions use it for every event they raise. Returns 0 whether or not the
  // host was called. A session's terminal event (type 2 or 4 with state 10, 11 or 12) also reaches
  // the host after the service was stopped, as long as its callbacks are set: a stopped service
  // drops its sessions' other events, never the news that a session ended.
  zephcc_result_e DeliverEvent(zephcc_service_t* handle, const zephcc_event_t& event);
  // A state event (type 2) with the next sequence number.
  zephcc_event_t MakeStateEvent(uint32_t route, const char* first_text, const char* second_text,
                                uint32_t previous_state, uint32_t state,
                                const zephcc_error_info_t* error);
  uint64_t NextEventSequence();

  // --- provider requests -----------------------------------------------------
  zephcc_result_e RequestProvider(zephcc_service_t* handle, uint32_t kind, uint32_t route,
                                  const char* first_text, const char* second_text,
                                  const char* payload_text, uint32_t value, AnswerHandler handler,
                                  uint64_t* out_id, const char* request_key,
                                  EventDecorator decorator);
  zephcc_result_e SubmitProviderResult(const zephcc_provider_result_t& answer);
  void FailPendingProviderRequest(const std::string& owner);
  // The state of a filed request (tests and diagnostics), false for an unknown id.
  bool ProviderRequestState(uint64_t id, uint32_t* state) const;

  // --- AirPlay ----------------------------------------------------------------------------
  zephcc_result_e StartIosAirPlay(const zephcc_ios_airplay_service_config_t& config);
  zephcc_result_e StopIosAirPlay();
  zephcc_result_e RestartIosAirPlay(const zephcc_ios_airplay_service_config_t& config);
  zephcc_result_e DisconnectIosAirPlayPeer(const std::string& peer);
  zephcc_result_e ReportIosAirPlayDecoderUnavailable(const std::string& session);
  zephcc_result_e GetIosAirPlayCapabilities(zephcc_ios_airplay_platform_capabilities_t* record);

  // --- DLNA -------------------------------------------------------------------------------
  zephcc_result_e StartDlna(const zephcc_dlna_service_config_t& config);
  zephcc_result_e StopDlna();
  zephcc_result_e RestartDlna(const zephcc_dlna_service_config_t& config);
  zephcc_result_e StartDlnaSession(const std::string& session);
  zephcc_result_e SubmitDlnaPlayerFeedback(const zephcc_dlna_player_feedback_t& feedback);
  zephcc_result_e CloseDlnaSession(const std::string& session);
  zephcc_result_e DlnaExternalPolicyDisconnect(
      const zephcc_dlna_external_policy_disconnect_t& policy);
  zephcc_result_e GetDlnaCapabilities(zephcc_dlna_platform_capabilities_t* record);

  // --- RTMP (internal config: the 40-byte copy the exported call takes) -------------------------------
  zephcc_result_e StartRtmp(const zephcc_rtmp_service_config_t& config);
  zephcc_result_e RestartRtmp(const zephcc_rtmp_service_config_t& config);
  zephcc_result_e StopRtmp();
  zephcc_result_e CloseRtmpSession(const zephcc_rtmp_close_session_request_t& request);
  zephcc_result_e GetRtmpCapabilities(zephcc_rtmp_platform_capabilities_t* record);
  // Writes an RTMP error straight into the last error (domain 8, message and detail = text).
  void SetRtmpError(uint32_t code, uint32_t stage, uint32_t category, uint8_t retryable,
                    uint8_t terminal, const char* text);
  // The RTMP event sink (translation into host events) and the RTMP log sink.
  RtmpEventSink ConfigureRtmpRuntime();
  static RtmpLogSink MakeRtmpLogCallback(const zephcc_rtmp_service_config_t& config);

  // --- wireless send providers --------------------------------------------------------------
  zephcc_result_e SetWirelessSendOutboundProviderCallbacks(
      const zephcc_wireless_send_outbound_provider_callbacks_t& table);
  zephcc_result_e SetWirelessSendProductProviderCallbacks(
      const zephcc_wireless_send_product_provider_callbacks_t& table);

  // --- runtimes used by sessions ------------------------------------------------------------
  session::android_adb::AndroidAdbDefaultRuntime* AndroidAdbRuntime() { return adb_.get(); }
  session::android_wired::AndroidWiredStartPreflightRuntime* AndroidWiredPreflightRuntime() {
    return preflight_.get();
  }
  session::wireless_send::WirelessSendDefaultRuntime* WirelessSendRuntime() {
    return wireless_send_.get();
  }
  session::wireless_send::WirelessSendOutboundProviderBridge* ProviderBridge() {
    return bridge_.get();
  }

  // --- slot replacement (test injection); the old runtime is destroyed ------------------------
  void ReplaceIosAirPlayRuntime(std::unique_ptr<session::ios_airplay::IosAirPlayPublicRuntime> r);
  void ReplaceDlnaRuntime(std::unique_ptr<session::dlna::DlnaPublicRuntime> r);
  // Stops the old runtime before it is replaced.
  void ReplaceRtmpRuntime(std::unique_ptr<zephcastlane::rtmp::RtmpServiceRuntime> r);
  void ReplaceAndroidAdbRuntime(std::unique_ptr<session::android_adb::AndroidAdbDefaultRuntime> r);
  void ReplaceAndroidWiredPreflightRuntime(
      std::unique_ptr<session::android_wired::AndroidWiredStartPreflightRuntime> r);
  void ReplaceWirelessSendRuntime(
      std::unique_ptr<session::wireless_send::WirelessSendDefaultRuntime> r);

 private:
  ServiceContext(void* context, void* user_data);

  struct AnswerEntry {
    std::string first_key;
    std::string second_key;
    AnswerHandler handler;
  };

  // Stamps nothing; hands a finished event to the dispatcher.
  bool Dispatch(zephcc_service_t* handle, const zephcc_event_t& event, bool pass_terminal);
  // Next sequence number, and the current time when the timestamp is 0, then Dispatch.
  void StampAndDispatch(zephcc_service_t* handle, zephcc_event_t& event, bool pass_terminal);
  void SetLastErrorLocked(uint32_t code, const zephcc_error_info_t& error) REQUIRES(mutex_);
  void CancelAllPendingProviderRequests();
  void InstallIosAirPlaySinks();
  void ConfigureDlnaRuntime();
  zephcc_result_e InstallProviderBridge(
      std::unique_ptr<session::wireless_send::WirelessSendOutboundProviderBridge> bridge);
  zephcc_result_e StartOrRestartRtmp(const zephcc_rtmp_service_config_t& config, bool restart);

  void* const context_;
  void* const user_data_;

  mutable base::Mutex mutex_;
  uint32_t state_ GUARDED_BY(mutex_) = kServiceCreated;
  uint32_t last_result_ GUARDED_BY(mutex_) = 0;
  zephcc_error_info_t last_error_ GUARDED_BY(mutex_){};

  EventDispatcher dispatcher_;
  std::atomic<uint64_t> sequence_{1};

  ProviderRequestTable provider_requests_;
  base::Mutex answer_handlers_mutex_;
  std::map<uint64_t, AnswerEntry> answer_handlers_ GUARDED_BY(answer_handlers_mutex_);

  std::unique_ptr<session::android_adb::AndroidAdbDefaultRuntime> adb_;
  std::unique_ptr<session::android_wired::AndroidWiredStartPreflightRuntime> preflight_;
  std::unique_ptr<session::wireless_send::WirelessSendDefaultRuntime> wireless_send_;
  std::unique_ptr<session::ios_airplay::IosAirPlayPublicRuntime> ios_airplay_;
  std::unique_ptr<session::dlna::DlnaPublicRuntime> dlna_;
  std::unique_ptr<zephcastlane::rtmp::RtmpServiceRuntime> rtmp_;
  std::unique_ptr<session::wireless_send::WirelessSendOutboundProviderBridge> bridge_;

  // The host's ownership, given up by Release.
  std::shared_ptr<ServiceContext> host_reference_;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SERVICE_CONTEXT_H
