#ifndef CASTLANE_CORE_ROUTE_IDENTITY_FACTS_H
#define CASTLANE_CORE_ROUTE_IDENTITY_FACTS_H

#include <array>
#include <cstdint>

#include "zephcc/zephcc.h"

// The facts part at offset 304 of session and wireless events: which device or peer an event
// concerns.
namespace zephcc::core {

inline constexpr std::uint32_t kRouteIdentityFactsSize = 224;
inline constexpr std::uint32_t kRouteIdentityFactsKind = 1;

using RouteIdentityTexts = std::array<const char*, 8>;

// Writes size 224 and kind 1 and points the eight text slots at `texts` (null stays null);
// nothing else of the event changes.
void FillRouteIdentityFacts(zephcc_event_t* event, const RouteIdentityTexts& texts);

// The peer's facts after the eight texts (event offsets 512 to 520): its platform, its network
// type and whether the host keeps that network type.
void WritePeerFacts(zephcc_event_t* event, std::int32_t platform, std::int32_t networkType,
                    bool keepNetworkType);

// Marks the route identity facts as the peer's own claims (event offset 521), so the host does
// not present them as verified facts in a trust prompt.
void MarkRouteIdentityClaimedByPeer(zephcc_event_t* event);

// Reads the claimed mark back.
bool RouteIdentityClaimedByPeer(const zephcc_event_t& event);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_ROUTE_IDENTITY_FACTS_H
