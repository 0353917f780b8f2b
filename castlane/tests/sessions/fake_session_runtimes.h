#ifndef CASTLANE_TESTS_SESSIONS_FAKE_SESSION_RUNTIMES_H
#define CASTLANE_TESTS_SESSIONS_FAKE_SESSION_RUNTIMES_H

// Fake route runtimes for sessions. Each records its calls, keeps the event callback the session
// installs (so a test can report as the route would, from any thread), and can hold a start until
// the test lets it go.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "session/android_adb/android_adb_runtime.h"
#include "session/android_wired/android_wired_runtime.h"
#include "session/wireless_send/wireless_send_runtime.h"
#include "testing/call_log.h"
#include "testing/callback_slot.h"
#include "testing/fake_ios_wired_runtime.h"
#include "testing/gate.h"

namespace zephcc::testing {

class FakeAndroidAdbRuntime final : public zephcc::session::android_adb::AndroidAdbDefaultRuntime {
 public:
  using Request = zephcc::session::android_adb::AndroidAdbRouteOrchestrationRequest;
  using Result = zephcc::session::android_adb::AndroidAdbRouteOrchestrationResult;
  using StopRequest = zephcc::session::android_adb::AndroidAdbStopRequest;
  using Cleanup = zephcc::session::android_adb::AndroidAdbCleanupResult;

  explicit FakeAndroidAdbRuntime(CallLog* log) : log_(log) {}

  bool IsCommandChannelOpen(const std::string& session_id) override {
    log_->Add("IsCommandChannelOpen(" + session_id + ")");
    return channel_open;
  }
  zephcc_result_e RunRouteOrchestration(const Request& request, Result* result) override {
    log_->Add("Run(" + request.adbSerial + ")");
    start_gate.Wait();
    *result = run_result;
    return run_code;
  }
  void SetEventCallback(EventCallback callback) override { events.Set(std::move(callback)); }
  zephcc_result_e Stop(const StopRequest& request, Cleanup* result) override {
    log_->Add("Stop(" + request.sessionId + "," + request.adbToolPath + ")");
    result->state = 10;
    result->factA = 0x1122334455667788ULL;
    result->factC = 0x99;
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e Cancel(const StopRequest& request, Cleanup* result) override {
    log_->Add("Cancel(" + request.sessionId + ")");
    result->state = 12;
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e SubmitCommand(uint32_t route, const std::string& session_id,
                                const std::string& device_id, const zephcc_raw_command_t&,
                                zephcc_command_receipt_t* receipt) override {
    log_->Add("Submit(" + std::to_string(route) + "," + session_id + "," + device_id + ")");
    receipt->size = sizeof(*receipt);
    receipt->sequence = 42;
    receipt->detail_code = 5;
    return submit_result;
  }
  void StartPostStartStreams(const Result&) override { log_->Add("StartPostStartStreams"); }

  Gate start_gate;
  CallbackSlot<EventCallback> events;
  Result run_result;
  zephcc_result_e run_code = ZEPHCC_RESULT_OK;
  bool channel_open = false;
  zephcc_result_e submit_result = ZEPHCC_RESULT_OK;

 private:
  CallLog* log_;
};

class FakeWirelessRuntime final : public zephcc::session::wireless_send::WirelessSendDefaultRuntime {
 public:
  using Request = zephcc::session::wireless_send::WirelessSendPublicStartRequest;
  using Result = zephcc::session::wireless_send::WirelessSendPublicResult;

  explicit FakeWirelessRuntime(CallLog* log) : log_(log) {}

  zephcc_result_e HandleP2pMessage(const std::string& source, const std::string& client,
                                   const std::string& message) override {
    log_->Add("P2p(" + source + "," + client + "," + message + ")");
    return ZEPHCC_RESULT_IO_ERROR;
  }
  bool IsCommandChannelOpen(const std::string& target) override {
    log_->Add("IsCommandChannelOpen(" + target + ")");
    return channel_open;
  }
  zephcc_result_e SendRawCommand(const std::string& target, const std::string& device_id,
                                 const zephcc_raw_command_t&, zephcc_command_receipt_t*) override {
    log_->Add("SendRawCommand(" + target + "," + device_id + ")");
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e SendVideoPacket(const std::string& session_id, const std::string&,
                                  const zephcc_video_packet_t&) override {
    log_->Add("SendVideoPacket(" + session_id + ")");
    return ZEPHCC_RESULT_TIMEOUT;
  }
  zephcc_result_e SendAudioPacket(const std::string& session_id, const std::string&,
                                  const zephcc_audio_packet_t&) override {
    log_->Add("SendAudioPacket(" + session_id + ")");
    return ZEPHCC_RESULT_OK;
  }
  void SetEventCallback(EventCallback callback) override { events.Set(std::move(callback)); }
  zephcc_result_e Start(const Request& request, Result* result) override {
    log_->Add("Start(" + request.route.sessionId + ")");
    {
      std::lock_guard<std::mutex> lock(mutex_);
      last_request = request;
    }
    *result = start_result;
    return start_code;
  }
  zephcc_result_e Stop(const zephcc::core::SessionSnapshot& snapshot, Result* result) override {
    log_->Add("Stop(" + snapshot.sessionId + "," + std::to_string(snapshot.reason) + ")");
    result->state = 10;
    result->sessionId = snapshot.sessionId;
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e Cancel(const zephcc::core::SessionSnapshot& snapshot, Result* result) override {
    log_->Add("Cancel(" + snapshot.sessionId + ")");
    result->state = 12;
    result->sessionId = snapshot.sessionId;
    return ZEPHCC_RESULT_CANCELED;
  }
  zephcc_result_e SetOutboundProviders(
      const zephcc::session::wireless_send::WirelessSendProviderSet&) override {
    return ZEPHCC_RESULT_OK;
  }

  Request LastRequest() {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_request;
  }

  CallbackSlot<EventCallback> events;
  Result start_result;
  zephcc_result_e start_code = ZEPHCC_RESULT_OK;
  bool channel_open = false;

 private:
  std::mutex mutex_;
  Request last_request;
  CallLog* log_;
};

class FakeAndroidWiredPreflight final
    : public zephcc::session::android_wired::AndroidWiredStartPreflightRuntime {
 public:
  using Request = zephcc::session::android_wired::AndroidWiredStartPreflightRequest;
  using Result = zephcc::session::android_wired::AndroidWiredStartPreflightResult;

  zephcc_result_e Run(const Request&, Result* result) override {
    result->sessionId = "sdk-session-1";
    result->secondId = "second";
    result->state = 3;
    result->facts.texts[0] = "wired-fact";
    return ZEPHCC_RESULT_OK;
  }
  zephcc::core::SessionRegistry* Registry() override { return nullptr; }
};

class FakeAndroidWiredRuntime final
    : public zephcc::session::android_wired::AndroidWiredSessionRuntime {
 public:
  using DeviceRecord = zephcc::session::android_wired::AndroidWiredDeviceRecord;
  using StartResult = zephcc::session::android_wired::AndroidWiredStartResult;
  using StopResult = zephcc::session::android_wired::AndroidWiredStopResult;
  using Preflight = zephcc::session::android_wired::AndroidWiredStartPreflightResult;

  explicit FakeAndroidWiredRuntime(CallLog* log) : log_(log) {}

  zephcc_result_e OnAoaDeviceConnected(const DeviceRecord& device, StartResult* result) override {
    log_->Add("OnAoaDeviceConnected(" + device.sessionDeviceId + "," + device.usbPortText + ")");
    result->state = 8;
    return device_result;
  }
  zephcc_result_e OnDriverInstallFinished(const DeviceRecord&, bool succeeded,
                                          StartResult* result) override {
    log_->Add(std::string("OnDriverInstallFinished(") + (succeeded ? "1" : "0") + ")");
    result->state = 5;
    return device_result;
  }
  zephcc_result_e SendRawCommand(const zephcc_raw_command_t&, zephcc_event_t*) override {
    log_->Add("SendRawCommand");
    return ZEPHCC_RESULT_BAD_STATE;
  }
  void SetEventCallback(EventCallback callback) override { events.Set(std::move(callback)); }
  zephcc_result_e Start(const Preflight& preflight, StartResult* result) override {
    log_->Add("Start(" + preflight.sessionId + ")");
    result->sessionId = preflight.sessionId;
    result->state = start_code == ZEPHCC_RESULT_OK ? 6 : 11;
    return start_code;
  }
  zephcc_result_e Stop(uint32_t reason, StopResult* result) override {
    log_->Add("Stop(" + std::to_string(reason) + ")");
    if (stop_reports_state) result->state = reason == 1 ? 12 : (reason >= 3 ? 11 : 10);
    result->report = stop_reports;
    result->deviceRemoved = device_removed;
    result->sessionId = "sdk-session-1";
    return ZEPHCC_RESULT_OK;
  }

  CallbackSlot<EventCallback> events;
  zephcc_result_e start_code = ZEPHCC_RESULT_OK;
  zephcc_result_e device_result = ZEPHCC_RESULT_OK;
  bool device_removed = false;
  bool stop_reports_state = true;
  bool stop_reports = true;

 private:
  CallLog* log_;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_SESSIONS_FAKE_SESSION_RUNTIMES_H
