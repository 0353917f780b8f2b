#include "session/android_wired/android_wired_runtime.h"

#include <mutex>
#include <utility>

namespace zephcc::session::android_wired {
namespace {

class UnsupportedPreflightRuntime final : public AndroidWiredStartPreflightRuntime {
 public:
  zephcc_result_e Run(const AndroidWiredStartPreflightRequest&,
                      AndroidWiredStartPreflightResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc::core::SessionRegistry* Registry() override { return nullptr; }
};

class UnsupportedSessionRuntime final : public AndroidWiredSessionRuntime {
 public:
  zephcc_result_e OnAoaDeviceConnected(const AndroidWiredDeviceRecord&,
                                       AndroidWiredStartResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e OnDriverInstallFinished(const AndroidWiredDeviceRecord&, bool,
                                          AndroidWiredStartResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e SendRawCommand(const zephcc_raw_command_t&, zephcc_event_t* event) override {
    if (event != nullptr) event->size = 0;
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  void SetEventCallback(EventCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex_);
    event_callback_ = std::move(callback);
  }
  zephcc_result_e Start(const AndroidWiredStartPreflightResult&,
                        AndroidWiredStartResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Stop(uint32_t, AndroidWiredStopResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }

 private:
  std::mutex mutex_;
  EventCallback event_callback_;
};

}  // namespace

std::unique_ptr<AndroidWiredStartPreflightRuntime> CreateAndroidWiredStartPreflightRuntime() {
  return std::make_unique<UnsupportedPreflightRuntime>();
}

std::unique_ptr<AndroidWiredSessionRuntime> CreateDefaultAndroidWiredRuntime() {
  return std::make_unique<UnsupportedSessionRuntime>();
}

}  // namespace zephcc::session::android_wired
