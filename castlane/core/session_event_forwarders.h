#ifndef CASTLANE_CORE_SESSION_EVENT_FORWARDERS_H
#define CASTLANE_CORE_SESSION_EVENT_FORWARDERS_H

#include <functional>

#include "session/android_adb/android_adb_route_records.h"
#include "zephcc/zephcc.h"

// How the events of the service-owned session routes reach the host.
namespace zephcc::core {

class ServiceContext;

using RouteEventForwarder = std::function<void(const zephcc_event_t& event)>;

// The debug-bridge and wireless forwarder: a session state that ends the questions of a session
// cancels its pending provider requests before the host sees the event. A null service drops
// every event.
RouteEventForwarder MakeRouteEventForwarder(ServiceContext* service, zephcc_service_t* handle);

// Reports the debug-bridge connect time-out as an error event and as the last result.
session::android_adb::AndroidAdbConnectTimeoutHandler MakeAndroidAdbConnectTimeoutHandler(
    ServiceContext* service, zephcc_service_t* handle);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SESSION_EVENT_FORWARDERS_H
