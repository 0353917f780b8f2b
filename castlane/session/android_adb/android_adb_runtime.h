#ifndef CASTLANE_SESSION_ANDROID_ADB_ANDROID_ADB_RUNTIME_H
#define CASTLANE_SESSION_ANDROID_ADB_ANDROID_ADB_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "session/android_adb/android_adb_route_records.h"
#include "zephcc/zephcc.h"

// The Android debug-bridge route runtime as the service and its sessions use it.
namespace zephcc::session::android_adb {


// The debug-bridge operations a session calls.
class AndroidAdbPublicRuntime {
 public:
  using EventCallback = std::function<void(const zephcc_event_t& event)>;

  virtual ~AndroidAdbPublicRuntime() = default;

  virtual bool IsCommandChannelOpen(const std::string& session_id) = 0;
  // Runs preflight, helper push and launch, port forward, control connection and request-connect
  // on the caller's thread (the session's start worker).
  virtual zephcc_result_e RunRouteOrchestration(const AndroidAdbRouteOrchestrationRequest& request,
                                                AndroidAdbRouteOrchestrationResult* result) = 0;
  virtual void SetEventCallback(EventCallback callback) = 0;
  virtual zephcc_result_e Stop(const AndroidAdbStopRequest& request,
                               AndroidAdbCleanupResult* result) = 0;
  virtual zephcc_result_e Cancel(const AndroidAdbStopRequest& request,
                                 AndroidAdbCleanupResult* result) = 0;
  virtual zephcc_result_e SubmitCommand(uint32_t route_type, const std::string& session_id,
                                        const std::string& device_id,
                                        const zephcc_raw_command_t& command,
                                        zephcc_command_receipt_t* receipt) = 0;

 protected:
  AndroidAdbPublicRuntime() = default;
};

// The runtime a service owns (its Android debug-bridge slot).
class AndroidAdbDefaultRuntime : public AndroidAdbPublicRuntime {
 public:
  // After the session has reported the start result, starts the control and media stream threads
  // of a started route.
  virtual void StartPostStartStreams(const AndroidAdbRouteOrchestrationResult& result) = 0;

 protected:
  AndroidAdbDefaultRuntime() = default;
};

// The library's debug-bridge runtime, never empty. Until the route is built it answers 3
// (unsupported) to every operation.
std::unique_ptr<AndroidAdbDefaultRuntime> CreateAndroidAdbDefaultRuntime();

}  // namespace zephcc::session::android_adb

#endif  // CASTLANE_SESSION_ANDROID_ADB_ANDROID_ADB_RUNTIME_H
