#ifndef CASTLANE_SESSION_ANDROID_WIRED_ANDROID_WIRED_RUNTIME_H
#define CASTLANE_SESSION_ANDROID_WIRED_ANDROID_WIRED_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>

#include "core/records/session_snapshot.h"
#include "session/android_wired/android_wired_route_records.h"
#include "zephcc/zephcc.h"

// The Android wired route as the service and its sessions use it.
namespace zephcc::session::android_wired {

// Held by the service; used only by Android wired sessions.
class AndroidWiredStartPreflightRuntime {
 public:
  virtual ~AndroidWiredStartPreflightRuntime() = default;

  virtual zephcc_result_e Run(const AndroidWiredStartPreflightRequest& request,
                              AndroidWiredStartPreflightResult* result) = 0;
  // The preflight runtime's session registry, or null.
  virtual zephcc::core::SessionRegistry* Registry() = 0;

 protected:
  AndroidWiredStartPreflightRuntime() = default;
};

// One per Android wired session.
class AndroidWiredSessionRuntime {
 public:
  using EventCallback = std::function<void(const zephcc_event_t& event)>;

  virtual ~AndroidWiredSessionRuntime() = default;

  virtual zephcc_result_e OnAoaDeviceConnected(const AndroidWiredDeviceRecord& device,
                                               AndroidWiredStartResult* result) = 0;
  virtual zephcc_result_e OnDriverInstallFinished(const AndroidWiredDeviceRecord& device,
                                                  bool succeeded,
                                                  AndroidWiredStartResult* result) = 0;
  // May fill a command result event itself; leaves its size 0 when it did not.
  virtual zephcc_result_e SendRawCommand(const zephcc_raw_command_t& command,
                                         zephcc_event_t* event) = 0;
  virtual void SetEventCallback(EventCallback callback) = 0;
  virtual zephcc_result_e Start(const AndroidWiredStartPreflightResult& preflight,
                                AndroidWiredStartResult* result) = 0;
  // reason: 0 stop, 1 cancel, 2 destroy, 3 failure clean-up, 4 cancelled by the route.
  virtual zephcc_result_e Stop(uint32_t reason, AndroidWiredStopResult* result) = 0;

 protected:
  AndroidWiredSessionRuntime() = default;
};

// The library's runtimes, never empty. Until the route is built they answer 3 (unsupported).
std::unique_ptr<AndroidWiredStartPreflightRuntime> CreateAndroidWiredStartPreflightRuntime();
std::unique_ptr<AndroidWiredSessionRuntime> CreateDefaultAndroidWiredRuntime();

}  // namespace zephcc::session::android_wired

#endif  // CASTLANE_SESSION_ANDROID_WIRED_ANDROID_WIRED_RUNTIME_H
