#include "core/session_event_forwarders.h"

#include "core/records/event_record.h"
#include "core/route_identity_facts.h"
#include "core/service_context.h"
#include "core/session_context.h"
#include "core/session_reports.h"

namespace zephcc::core {
namespace {

// The phase the debug-bridge route is in while it waits for the helper to connect.
constexpr uint32_t kStateConnecting = 4;
constexpr uint32_t kStateCancelAtEnd = 9;
constexpr uint32_t kCancelAtEndCode = ZEPHCC_RESULT_CANCELED;
// Stop reasons of the Android wired runtime after an error it reported itself.
constexpr uint32_t kStopReasonFailure = 3;
constexpr uint32_t kStopReasonRouteCancelled = 4;

bool WellFormedError(const zephcc_event_t& event) {
  return event.type == ZEPHCC_EVENT_ERROR && event.error.size >= sizeof(zephcc_error_info_t);
}

}  // namespace

RouteEventForwarder MakeRouteEventForwarder(ServiceContext* service, zephcc_service_t* handle) {
  return [service, handle](const zephcc_event_t& event) {
    if (service == nullptr) return;
    if (StateEndsPendingQuestions(event.state)) {
      service->FailPendingProviderRequest(event.session_key != nullptr ? event.session_key : "");
    }
    service->DeliverEvent(handle, event);
  };
}

session::android_adb::AndroidAdbConnectTimeoutHandler MakeAndroidAdbConnectTimeoutHandler(
    ServiceContext* service, zephcc_service_t* handle) {
  return [service, handle](const session::android_adb::AndroidAdbConnectTimeoutEvent& timeout) {
    if (service == nullptr) return;
    const zephcc_error_info_t error = ToErrorInfo(timeout.result);
    zephcc_event_t event = service->MakeStateEvent(
        ZEPHCC_ROUTE_ANDROID_ADB, TextOrNull(timeout.sessionId), TextOrNull(timeout.deviceId),
        kStateConnecting, timeout.state, &error);
    event.type = ZEPHCC_EVENT_ERROR;
    const char* device_key = TextOrNull(timeout.deviceKey);
    FillRouteIdentityFacts(&event, {TextOrNull(timeout.deviceId), device_key,
                                    TextOrNull(timeout.routeKey), TextOrNull(timeout.adbSerial),
                                    device_key, device_key, nullptr, nullptr});
    service->DeliverEvent(handle, event);
    service->SetLastResult(timeout.result.code);
  };
}

void SessionContext::ForwardAndroidWiredEvent(zephcc_service_t* handle, const zephcc_event_t& event) {
  if (!service_) return;
  const bool well_formed_error = WellFormedError(event);
  const bool cancel_at_end =
      well_formed_error && event.error.code == kCancelAtEndCode && event.state == kStateCancelAtEnd;
  const bool terminal = well_formed_error && event.error.terminal != 0;

  session::android_wired::AndroidWiredFacts facts;
  std::string session_key;
  std::string peer_key;
  {
    base::MutexLock lock(mutex_);
    facts = android_wired_facts_.facts;
    session_key = event.session_key != nullptr ? std::string(event.session_key) : session_id_;
    peer_key = event.peer_key != nullptr ? std::string(event.peer_key) : device_id_;
    if (cancel_at_end || terminal || event.type == ZEPHCC_EVENT_STATE) state_ = event.state;
  }
  zephcc_event_t copy = event;
  copy.session_key = TextOrNull(session_key);
  copy.peer_key = TextOrNull(peer_key);
  session::android_wired::FillAndroidWiredEventFacts(facts, &copy);

  if (terminal && !cancel_at_end) {
    StopAndroidWiredRuntime(handle, kStopReasonFailure, &copy);
    return;
  }
  service_->DeliverEvent(handle, copy);
  if (cancel_at_end) StopAndroidWiredRuntime(handle, kStopReasonRouteCancelled, nullptr);
}

void SessionContext::ForwardIosWiredEvent(zephcc_service_t* handle, const zephcc_event_t& event) {
  if (!service_) return;
  if (event.type == ZEPHCC_EVENT_STATE) {
    base::MutexLock lock(mutex_);
    state_ = event.state;
    if (event.session_key != nullptr) session_id_ = event.session_key;
  }
  service_->DeliverEvent(handle, event);
}

}  // namespace zephcc::core
