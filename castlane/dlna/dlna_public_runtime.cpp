#include "dlna/dlna_public_runtime.h"

#include <mutex>
#include <utility>

namespace zephcc::session::dlna {
namespace {

// The runtime of a build without the DLNA renderer: nothing can be started, so every operation
// that would act answers 3 (unsupported); stopping what never ran succeeds.
class UnsupportedDlnaRuntime final : public DlnaPublicRuntime {
 public:
  zephcc_result_e CloseSession(const std::string&) override { return ZEPHCC_RESULT_UNSUPPORTED; }
  zephcc_result_e ExternalPolicyDisconnect(const zephcc_dlna_external_policy_disconnect_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e GetPlatformCapabilities(
      zephcc_dlna_platform_capabilities_t* capabilities) override {
    if (capabilities == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
    capabilities->platform = 3;
    for (uint8_t& flag : capabilities->flags) flag = 0;  // DLNA receive is not supported
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Restart(const zephcc_dlna_service_config_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  void SetEventCallback(EventCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex_);
    event_callback_ = std::move(callback);
  }
  void SetProviderRequestCallback(ProviderRequestCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex_);
    provider_callback_ = std::move(callback);
  }
  zephcc_result_e Start(const zephcc_dlna_service_config_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e StartSession(const std::string&) override { return ZEPHCC_RESULT_UNSUPPORTED; }
  zephcc_result_e Stop() override { return ZEPHCC_RESULT_OK; }
  zephcc_result_e SubmitPlayerFeedback(const zephcc_dlna_player_feedback_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }

 private:
  std::mutex mutex_;
  EventCallback event_callback_;
  ProviderRequestCallback provider_callback_;
};

}  // namespace

std::unique_ptr<DlnaPublicRuntime> DlnaPublicRuntime::Create() {
  return std::make_unique<UnsupportedDlnaRuntime>();
}

}  // namespace zephcc::session::dlna
