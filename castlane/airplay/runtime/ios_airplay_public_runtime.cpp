#include "airplay/runtime/ios_airplay_public_runtime.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace zephcc::session::ios_airplay {
namespace {

// The runtime of a build without the AirPlay runtime chain: the platform code is 0, which
// the runtime answers with 3 (AirPlay receiving unsupported) and feature bytes 0.
class UnsupportedIosAirPlayRuntime final : public IosAirPlayPublicRuntime {
 public:
  void SetEventCallback(EventCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex_);
    event_callback_ = std::move(callback);
  }
  void SetProviderRequestCallback(ProviderRequestCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex_);
    provider_callback_ = std::move(callback);
  }
  zephcc_result_e Start(const zephcc_ios_airplay_service_config_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Stop() override { return ZEPHCC_RESULT_OK; }
  zephcc_result_e DisconnectPeer(const std::string&) override { return ZEPHCC_RESULT_UNSUPPORTED; }
  zephcc_result_e ReportDecoderUnavailable(const std::string&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e GetPlatformCapabilities(
      zephcc_ios_airplay_platform_capabilities_t* capabilities) override {
    if (capabilities == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
    capabilities->size = sizeof(zephcc_ios_airplay_platform_capabilities_t);
    capabilities->platform = 0;
    std::memset(capabilities->features, 0, sizeof(capabilities->features));
    capabilities->reserved = 0;
    return ZEPHCC_RESULT_UNSUPPORTED;
  }

 private:
  std::mutex mutex_;
  EventCallback event_callback_;
  ProviderRequestCallback provider_callback_;
};

}  // namespace

std::unique_ptr<IosAirPlayPublicRuntime> IosAirPlayPublicRuntime::Create() {
  return std::make_unique<UnsupportedIosAirPlayRuntime>();
}

}  // namespace zephcc::session::ios_airplay
