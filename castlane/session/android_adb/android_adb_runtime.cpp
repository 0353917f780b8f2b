#include "session/android_adb/android_adb_runtime.h"

#include <mutex>
#include <utility>

namespace zephcc::session::android_adb {
namespace {

class UnsupportedAndroidAdbRuntime final : public AndroidAdbDefaultRuntime {
 public:
  bool IsCommandChannelOpen(const std::string&) override { return false; }
  zephcc_result_e RunRouteOrchestration(const AndroidAdbRouteOrchestrationRequest&,
                                        AndroidAdbRouteOrchestrationResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  void SetEventCallback(EventCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex_);
    event_callback_ = std::move(callback);
  }
  zephcc_result_e Stop(const AndroidAdbStopRequest&, AndroidAdbCleanupResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Cancel(const AndroidAdbStopRequest&, AndroidAdbCleanupResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e SubmitCommand(uint32_t, const std::string&, const std::string&,
                                const zephcc_raw_command_t&, zephcc_command_receipt_t*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  void StartPostStartStreams(const AndroidAdbRouteOrchestrationResult&) override {}

 private:
  std::mutex mutex_;
  EventCallback event_callback_;
};

}  // namespace

std::unique_ptr<AndroidAdbDefaultRuntime> CreateAndroidAdbDefaultRuntime() {
  return std::make_unique<UnsupportedAndroidAdbRuntime>();
}

}  // namespace zephcc::session::android_adb
