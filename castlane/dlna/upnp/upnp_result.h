#ifndef CASTLANE_DLNA_UPNP_UPNP_RESULT_H
#define CASTLANE_DLNA_UPNP_UPNP_RESULT_H

namespace zephcastlane::upnp {

// Result codes of the device host: 0 is success, everything else a failure.
inline constexpr int kUpnpOk = 0;
inline constexpr int kUpnpFailure = -1;
inline constexpr int kUpnpInvalidArgs = -20000;
inline constexpr int kUpnpSocketError = -20001;
inline constexpr int kUpnpNotFound = -20005;
inline constexpr int kUpnpInvalidState = -20009;
inline constexpr int kUpnpLimitReached = -20010;

// UPnP control errors answered to control points.
inline constexpr int kUpnpErrorInvalidAction = 401;
inline constexpr int kUpnpErrorInvalidArgs = 402;
inline constexpr int kUpnpErrorActionFailed = 501;
inline constexpr int kUpnpErrorNotAuthorized = 606;

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_UPNP_RESULT_H
