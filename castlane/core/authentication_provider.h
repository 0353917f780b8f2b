#ifndef CASTLANE_CORE_AUTHENTICATION_PROVIDER_H
#define CASTLANE_CORE_AUTHENTICATION_PROVIDER_H

#include <cstdint>
#include <functional>
#include <string>

#include "base/peer/authenticator.h"
#include "zephcc/zephcc.h"

// Turns the questions of the peer authenticators into authentication provider requests (kind 6)
// that the host answers, and the host's answers back into authenticator results.
namespace zephcc::core {

class ServiceContext;

inline constexpr std::uint32_t kAuthenticationRequestKind = 6;

// Fills the route identity facts of a provider-request event with the peer the question is about.
using RouteIdentityDecorator = std::function<void(zephcc_event_t& event)>;

// The callback a wireless authenticator asks at each step that needs the host. Each question
// becomes one provider request; `done` runs when the host answers, or at once when the request
// cannot be raised. On the wireless receive route (6) the request event also names the peer.
base::Authenticator::UiCallback MakeGlobalAuthProviderCallback(
    ServiceContext* service, zephcc_service_t* handle, std::uint32_t route,
    const std::string& sessionId, const std::string& deviceId, const std::string& requestKey,
    std::int32_t platform, std::int32_t networkType, bool keepNetworkType);

// Reads the peer's identity from the authenticator's JSON text. The peer declares these facts
// itself; the event marks them as claimed by the peer.
RouteIdentityDecorator MakeAuthProviderRouteIdentityDecorator(const std::string& jsonInfo,
                                                             const std::string& sessionId,
                                                             std::int32_t platform,
                                                             std::int32_t networkType,
                                                             bool keepNetworkType);

// The host's answer as the authenticator's result.
base::Authenticator::Result MakeAuthResult(const zephcc_provider_result_t& answer,
                                           std::int32_t authType, const std::string& jsonInfo);

// The question as the host reads it: {"authKind":"global","authType":..,"errorCode":..,
// "jsonInfo":".."}.
std::string MakeGlobalAuthPayload(const base::Authenticator::UiInfo& info);

// An answer made on the spot for a request that could not be raised.
zephcc_provider_result_t MakeLocalAnswer(std::uint32_t result);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_AUTHENTICATION_PROVIDER_H
