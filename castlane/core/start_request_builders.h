#ifndef CASTLANE_CORE_START_REQUEST_BUILDERS_H
#define CASTLANE_CORE_START_REQUEST_BUILDERS_H

#include <cstdint>
#include <string>

#include "session/android_adb/android_adb_route_records.h"
#include "session/android_wired/android_wired_route_records.h"
#include "session/ios_wired/ios_wired_start_request.h"
#include "session/wireless_send/wireless_send_route_records.h"
#include "zephcc/zephcc.h"

// The start request of each session route, filled from the session's identity and the host's
// start options. The builders never fail: Start checks the options before it calls them.
namespace zephcc::core {

class ServiceContext;

// The session texts a start request carries.
struct SessionIdentity {
  std::uint32_t routeType = 0;
  std::string sessionId;
  std::string sessionKey;
  std::string deviceId;
  std::string deviceKey;
};

// Where the callables a request carries raise their events and questions.
struct RequestCallbackTarget {
  ServiceContext* service = nullptr;
  zephcc_service_t* handle = nullptr;
};

session::android_adb::AndroidAdbRouteOrchestrationRequest BuildAndroidAdbRequest(
    const SessionIdentity& identity, const zephcc_session_start_options_t& options,
    const RequestCallbackTarget& target);

session::android_wired::AndroidWiredStartPreflightRequest BuildAndroidWiredRequest(
    const SessionIdentity& identity, const zephcc_session_start_options_t& options);

zephcastlane::ios_wired::IosWiredPublicStartRequest BuildIosWiredRequest(
    const SessionIdentity& identity, const zephcc_session_start_options_t& options);

// Chooses the session id first (the session's own, else the device GUID, the device key, the
// session key) and writes it back into identity.sessionId.
session::wireless_send::WirelessSendPublicStartRequest BuildWirelessSendRequest(
    SessionIdentity& identity, const zephcc_session_start_options_t& options,
    const RequestCallbackTarget& target);

// The session type a dial announces to the peer, from the peer's client platform.
std::int32_t DialSessionTypeForPlatform(std::uint32_t platform);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_START_REQUEST_BUILDERS_H
