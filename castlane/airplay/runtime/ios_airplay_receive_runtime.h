// The library's AirPlay receive service: the listener runtime over the protocol core, with
// every listener report turned into host events and host questions.
#ifndef CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_RECEIVE_RUNTIME_H
#define CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_RECEIVE_RUNTIME_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "airplay/runtime/airplay_admission_questions.h"
#include "airplay/runtime/airplay_event_translation.h"
#include "airplay/runtime/airplay_session_book.h"
#include "airplay/runtime/ios_airplay_public_runtime.h"
#include "airplay/runtime/listener_runtime.h"
#include "zephcc/zephcc.h"

namespace zephcc::session::ios_airplay {

class IosAirPlayReceiveRuntime final : public IosAirPlayPublicRuntime {
 public:
  explicit IosAirPlayReceiveRuntime(
      std::unique_ptr<zephcastlane::ios_airplay::ListenerRuntime> listener);
  ~IosAirPlayReceiveRuntime() override;
  IosAirPlayReceiveRuntime(const IosAirPlayReceiveRuntime&) = delete;
  IosAirPlayReceiveRuntime& operator=(const IosAirPlayReceiveRuntime&) = delete;

  void SetEventCallback(EventCallback callback) override;
  void SetProviderRequestCallback(ProviderRequestCallback callback) override;

  zephcc_result_e Start(const zephcc_ios_airplay_service_config_t& config) override;
  zephcc_result_e Stop() override;
  zephcc_result_e DisconnectPeer(const std::string& peer) override;
  zephcc_result_e ReportDecoderUnavailable(const std::string& peer) override;
  zephcc_result_e GetPlatformCapabilities(
      zephcc_ios_airplay_platform_capabilities_t* record) override;

 private:
  void ConfigureListenerCallbacks();
  void DetachListenerCallbacks();
  void DeliverEvent(const zephcc_event_t& event);

  // Shared with the admission answers the host may still hold.
  std::shared_ptr<zephcastlane::ios_airplay::ListenerRuntime> listener_;
  std::mutex mutex_;
  EventCallback eventSink_;
  zephcastlane::ios_airplay::AirPlaySessionBook sessions_;
  zephcastlane::ios_airplay::AirPlayEventTranslation events_;
  zephcastlane::ios_airplay::AirPlayAdmissionQuestions questions_;
};

}  // namespace zephcc::session::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_RECEIVE_RUNTIME_H
