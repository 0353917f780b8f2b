#ifndef CASTLANE_SESSION_IOS_WIRED_IOS_WIRED_PUBLIC_RUNTIME_H
#define CASTLANE_SESSION_IOS_WIRED_IOS_WIRED_PUBLIC_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>

#include "session/ios_wired/ios_wired_start_request.h"
#include "zephcc/zephcc.h"

// The iOS wired route as a session uses it.
namespace zephcastlane::ios_wired {

// Each session owns one, made by CreateDefaultIosWiredRuntime. The interface has no state of its
// own, so a test can put a runtime of its own in a session (zephcc::core::
// SetIosWiredRuntimeForTesting).
class IosWiredPublicRuntime {
 public:
  using EventCallback = std::function<void(const zephcc_event_t& event)>;

  virtual ~IosWiredPublicRuntime() = default;

  // Starts the USB session transport once when idle or ended; 9 otherwise.
  virtual zephcc_result_e EnsureTransportStarted() = 0;
  // Records the reason and asks the session runtime to stop without waiting.
  virtual void RequestStop(uint32_t reason) = 0;
  // reason: 0 stop, 1 cancel, 2 destroy.
  virtual zephcc_result_e Stop(uint32_t reason) = 0;
  virtual void StopTransport() = 0;
  virtual zephcc_result_e Start(const IosWiredPublicStartRequest& request,
                                EventCallback callback) = 0;

 protected:
  IosWiredPublicRuntime() = default;
};

// The library's runtime, owned by the caller. Until the route is built it answers 3
// (unsupported).
std::unique_ptr<IosWiredPublicRuntime> CreateDefaultIosWiredRuntime();

}  // namespace zephcastlane::ios_wired

#endif  // CASTLANE_SESSION_IOS_WIRED_IOS_WIRED_PUBLIC_RUNTIME_H
