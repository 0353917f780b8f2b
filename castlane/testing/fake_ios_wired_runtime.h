#ifndef CASTLANE_TESTING_FAKE_IOS_WIRED_RUNTIME_H
#define CASTLANE_TESTING_FAKE_IOS_WIRED_RUNTIME_H

// An iOS wired runtime a test puts into a session (zephcc::core::SetIosWiredRuntimeForTesting):
// it records its calls, keeps the event callback the session installs and can hold a start until
// the test opens its gate.

#include <cstdint>
#include <functional>
#include <string>

#include "session/ios_wired/ios_wired_public_runtime.h"
#include "testing/call_log.h"
#include "testing/callback_slot.h"
#include "testing/gate.h"
#include "zephcc/zephcc.h"

namespace zephcc::testing {

class FakeIosWiredRuntime final : public zephcastlane::ios_wired::IosWiredPublicRuntime {
 public:
  explicit FakeIosWiredRuntime(CallLog* log) : log_(log) {}
  ~FakeIosWiredRuntime() override { log_->Add("destroyed"); }

  zephcc_result_e EnsureTransportStarted() override {
    log_->Add("EnsureTransportStarted");
    return ZEPHCC_RESULT_OK;
  }
  void RequestStop(uint32_t reason) override { log_->Add("RequestStop(" + std::to_string(reason) + ")"); }
  zephcc_result_e Stop(uint32_t reason) override {
    log_->Add("Stop(" + std::to_string(reason) + ")");
    return stop_result;
  }
  void StopTransport() override { log_->Add("StopTransport"); }
  zephcc_result_e Start(const zephcastlane::ios_wired::IosWiredPublicStartRequest& request,
                        EventCallback callback) override {
    log_->Add("Start(" + request.sessionIdentity + ")");
    events.Set(callback);
    if (on_start) on_start(callback);
    start_gate.Wait();
    log_->Add("Start returned");
    return ZEPHCC_RESULT_OK;
  }

  Gate start_gate;
  CallbackSlot<EventCallback> events;
  std::function<void(const EventCallback&)> on_start;
  zephcc_result_e stop_result = ZEPHCC_RESULT_OK;

 private:
  CallLog* log_;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTING_FAKE_IOS_WIRED_RUNTIME_H
