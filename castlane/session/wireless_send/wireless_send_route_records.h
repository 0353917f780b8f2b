#ifndef CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_ROUTE_RECORDS_H
#define CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_ROUTE_RECORDS_H

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/peer/authenticator.h"
#include "base/peer/client_config.h"
#include "base/records/user.h"
#include "core/records/event_record.h"

namespace proto::internal {
class RequestEvent;
class RequestResult;
}  // namespace proto::internal

// The records a wireless send or receive session exchanges with the wireless runtime.
namespace zephcc::session::wireless_send {

// Asks the host about one authentication step of the peer whose session the server knows as
// `key`.
using WirelessReceiveAuthCallback = std::function<void(
    const std::string& key, base::Authenticator::UiInfo info, base::Authenticator::ResultCallback done)>;

using TrustRequestCompletion = std::function<void(proto::internal::RequestResult)>;
// Asks the host whether to grant the trust request of the peer whose session is `key`.
using WirelessReceiveTrustCallback = std::function<void(
    const std::string& key, TrustRequestCompletion done, proto::internal::RequestEvent event)>;

struct WirelessSendRoutePart {
  std::int32_t routeType = 5;
  std::int32_t connectionMode = 0;  // 0, 1 on a peer's relay request, 2 on the route's own link
  std::string sessionId;
  std::string sessionKey;
  std::string deviceId;
  std::string deviceKey;
  std::string routeKey;
};

// The receive-side server.
struct WirelessSendServerPart {
  std::int32_t routeType = 5;
  std::int32_t relayRequest = 0;  // 1 for a session started on a peer's relay request
  std::string sessionId;
  std::string sessionKey;
  std::string deviceId;
  std::string deviceKey;
  std::string routeKey;
  std::string deviceDisplayName;
  std::string deviceGuid;
  std::uint16_t listenPort = 0;
  bool flagA = true;
  bool flagBCleared = true;
  base::ClientConfig clientConfig;
  base::User user;
  WirelessReceiveAuthCallback authCallback;    // wireless receive only
  WirelessReceiveTrustCallback trustCallback;  // wireless receive only
  std::string peerSessionId;
  std::string peerText0;
  std::string connectCode;
  std::string peerCastScreenCode;
  std::string peerText2;
  std::string userToken;  // secret of the signed-in user: never logged
  std::string userId;
  std::string peerText3;
  std::string peerPublicIp;
  std::string programVersion;
  std::string peerVersion;
  std::array<std::string, 4> peerTexts6To9;
  std::int32_t networkType = 0;
  std::int32_t valueB = 2;
  std::int32_t peerPlatform = 0;
  bool flagC = false;
  base::User peerUser;
};

// The sending side's dial towards the peer.
struct WirelessSendDialPart {
  std::string sessionId;
  std::string sessionKey;
  base::ClientConfig clientConfig;
  std::string deviceName;
  std::string deviceRemark;
  std::string publicIp;
  std::string publicIpAddress;
  std::string programVersion;
  std::string connectCode;
  std::string castScreenCode;
  std::uint32_t clientPlatform = 0;
  std::string deviceKey;
  std::string session;
  std::string deviceId;
  std::string peerVersion;
  std::string peerPublicIp;
  std::string peerText6;
  std::string peerCastScreenCode;
  std::string peerAddress;
  std::uint16_t peerPort = 0;
  std::uint32_t connectType = 0;
  std::uint32_t peerPlatform = 0;
  std::uint32_t relayVersion = 0;
  std::uint32_t networkType = 0;
  std::string userId;
  std::string userToken;  // secret of the signed-in user: never logged
  std::uint32_t valueA = 0;
  std::uint64_t time = 0;
  std::uint32_t valueB = 14;
  std::uint16_t relayPathPort = 8061;
  std::string text31;
  bool flagEClear = false;
  bool flagESet = false;
  base::Authenticator::UiCallback authCallback;
  std::int32_t valueC = 8;
  std::array<std::uint8_t, 32> mediaQuality{};
  bool ownLink = false;
};

// Start request of the wireless send and receive runtime.
struct WirelessSendPublicStartRequest {
  WirelessSendRoutePart route;
  WirelessSendServerPart server;
  WirelessSendDialPart dial;
};

// Result of a wireless start, stop or cancel.
struct WirelessSendPublicResult {
  std::uint32_t routeType = 5;
  std::uint32_t resultCode = 0;
  std::uint32_t detailCode = 0;
  std::uint32_t state = 0;
  std::uint32_t previousState = 0;
  std::string sessionId;
  std::string peerKey;  // the event's second text
  // The route identity texts after the first (slots 1 to 7 of the event's facts).
  std::array<std::string, 7> identityTexts;
  std::optional<zephcc::core::ResultRecord> error;
};

}  // namespace zephcc::session::wireless_send

#endif  // CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_ROUTE_RECORDS_H
