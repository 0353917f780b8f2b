#ifndef CASTLANE_CORE_WIRELESS_RECEIVE_GLUE_H
#define CASTLANE_CORE_WIRELESS_RECEIVE_GLUE_H

#include <cstdint>
#include <string>

#include "proto/internal.pb.h"
#include "session/wireless_send/wireless_send_route_records.h"
#include "zephcc/zephcc.h"

// The two decisions a wireless receive server takes from the host: each authentication step of
// a connecting peer, and the peer's trust request. Both become authentication provider requests.
namespace zephcc::core {

class ServiceContext;

// What both callables capture when the start request is built.
struct WirelessReceiveGlueContext {
  ServiceContext* service = nullptr;
  zephcc_service_t* handle = nullptr;
  std::string sessionId;  // fallback first text, and the key the answer handlers are filed under
  std::string deviceId;
  std::int32_t platform = 0;
  std::int32_t networkType = 0;
  bool keepNetworkType = false;
};

session::wireless_send::WirelessReceiveAuthCallback MakeWirelessReceiveAuthCallback(
    const WirelessReceiveGlueContext& context);

session::wireless_send::WirelessReceiveTrustCallback MakeWirelessReceiveTrustCallback(
    const WirelessReceiveGlueContext& context);

// The host's answer to a trust request as the peer receives it; `fallbackJson` is the peer's own
// request text, returned when the host gave no text.
proto::internal::RequestResult MakeRequestResult(const zephcc_provider_result_t& answer,
                                                 const std::string& fallbackJson);

// {"authKind":"trust","sessionType":..,"requestInfo":".."}
std::string MakeTrustRequestPayload(const proto::internal::RequestEvent& event);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_WIRELESS_RECEIVE_GLUE_H
