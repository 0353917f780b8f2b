#include "session/ios_wired/ios_wired_public_runtime.h"

namespace zephcastlane::ios_wired {
namespace {

class UnsupportedIosWiredRuntime final : public IosWiredPublicRuntime {
 public:
  zephcc_result_e EnsureTransportStarted() override { return ZEPHCC_RESULT_UNSUPPORTED; }
  void RequestStop(uint32_t) override {}
  zephcc_result_e Stop(uint32_t) override { return ZEPHCC_RESULT_UNSUPPORTED; }
  void StopTransport() override {}
  zephcc_result_e Start(const IosWiredPublicStartRequest&, EventCallback) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
};

}  // namespace

std::unique_ptr<IosWiredPublicRuntime> CreateDefaultIosWiredRuntime() {
  return std::make_unique<UnsupportedIosWiredRuntime>();
}

}  // namespace zephcastlane::ios_wired
