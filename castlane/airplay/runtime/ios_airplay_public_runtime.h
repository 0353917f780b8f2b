#ifndef CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_PUBLIC_RUNTIME_H
#define CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_PUBLIC_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::session::ios_airplay {

// The AirPlay receive service as the rest of the library sees it. The service owns
// exactly one, made by Create, and installs an event sink and a provider sink before every start.
// The interface has no state of its own, so a test can put a runtime of its own in
// a service's slot (zephcc::core::SetIosAirPlayRuntimeForTesting).
class IosAirPlayPublicRuntime {
 public:
  using EventCallback = std::function<void(const zephcc_event_t& event)>;
  using AnswerHandler = std::function<void(const zephcc_provider_result_t& answer)>;
  // (kind 12 or 13, first text, second text, payload text, value, answer handler, out request id).
  using ProviderRequestCallback = std::function<zephcc_result_e(
      uint32_t kind, const std::string& first_text, const std::string& second_text,
      const std::string& payload_text, uint32_t value, AnswerHandler answer,
      uint64_t* request_id)>;

  // The library's runtime, never empty. Its destructor stops it.
  static std::unique_ptr<IosAirPlayPublicRuntime> Create();

  virtual ~IosAirPlayPublicRuntime() = default;

  // Replace the callable; an empty callable clears it.
  virtual void SetEventCallback(EventCallback callback) = 0;
  virtual void SetProviderRequestCallback(ProviderRequestCallback callback) = 0;
  // The service passes its 64-byte copy of the host's config.
  virtual zephcc_result_e Start(const zephcc_ios_airplay_service_config_t& config) = 0;
  virtual zephcc_result_e Stop() = 0;
  virtual zephcc_result_e DisconnectPeer(const std::string& peer) = 0;
  virtual zephcc_result_e ReportDecoderUnavailable(const std::string& peer) = 0;
  virtual zephcc_result_e GetPlatformCapabilities(
      zephcc_ios_airplay_platform_capabilities_t* capabilities) = 0;

 protected:
  IosAirPlayPublicRuntime() = default;
};

}  // namespace zephcc::session::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_IOS_AIRPLAY_PUBLIC_RUNTIME_H
