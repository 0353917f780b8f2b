// The AirPlay receive service as the rest of the library sees it: start, stop, restart,
// disconnect a sender, report an undecodable stream, and the capability record. Reports
// reach the host through the event sink and questions through the provider sink.
#ifndef CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_PUBLIC_RUNTIME_H
#define CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_PUBLIC_RUNTIME_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "airplay/runtime/airplay_admission_questions.h"
#include "airplay/runtime/airplay_event_translation.h"
#include "airplay/runtime/airplay_provider_sink.h"
#include "airplay/runtime/airplay_session_book.h"
#include "airplay/runtime/listener_runtime.h"
#include "zephcc/zephcc.h"

namespace zephcc::session::ios_airplay {

class IosAirPlayPublicRuntime {
 public:
  using EventCallback = std::function<void(const zephcc_event_t&)>;
  using ProviderRequestCallback = zephcastlane::ios_airplay::AirPlayProviderSink;

  static std::unique_ptr<IosAirPlayPublicRuntime> Create();

  explicit IosAirPlayPublicRuntime(
      std::unique_ptr<zephcastlane::ios_airplay::ListenerRuntime> listener);
  ~IosAirPlayPublicRuntime();
  IosAirPlayPublicRuntime(const IosAirPlayPublicRuntime&) = delete;
  IosAirPlayPublicRuntime& operator=(const IosAirPlayPublicRuntime&) = delete;

  void SetEventCallback(EventCallback callback);
  void SetProviderRequestCallback(ProviderRequestCallback callback);

  zephcc_result_e Start(const zephcc_ios_airplay_service_config_t& config);
  zephcc_result_e Stop();
  zephcc_result_e DisconnectPeer(const std::string& peer);
  zephcc_result_e ReportDecoderUnavailable(const std::string& peer);
  zephcc_result_e GetPlatformCapabilities(zephcc_ios_airplay_platform_capabilities_t* record);

 private:
  void ConfigureListenerCallbacks();
  void DeliverEvent(const zephcc_event_t& event);

  std::unique_ptr<zephcastlane::ios_airplay::ListenerRuntime> listener_;
  std::mutex mutex_;
  EventCallback eventSink_;
  zephcastlane::ios_airplay::AirPlaySessionBook sessions_;
  zephcastlane::ios_airplay::AirPlayEventTranslation events_;
  zephcastlane::ios_airplay::AirPlayAdmissionQuestions questions_;
};

}  // namespace zephcc::session::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_PUBLIC_RUNTIME_H
