#include "core/route_identity_facts.h"

#include <cstring>

namespace zephcc::core {
namespace {

static_assert(offsetof(zephcc_event_t, route_identity) == 304);
static_assert(kPeerClaimedOffset < offsetof(zephcc_event_t, route_identity) +
                                       sizeof(zephcc_route_identity_facts_t));

template <typename Value>
void WriteAt(zephcc_event_t* event, std::size_t offset, Value value) {
  std::memcpy(reinterpret_cast<unsigned char*>(event) + offset, &value, sizeof(value));
}

}  // namespace

void FillRouteIdentityFacts(zephcc_event_t* event, const RouteIdentityTexts& texts) {
  event->route_identity.size = kRouteIdentityFactsSize;
  event->route_identity.facts_kind = kRouteIdentityFactsKind;
  for (std::size_t i = 0; i < texts.size(); ++i) event->route_identity.texts[i] = texts[i];
}

void WritePeerFacts(zephcc_event_t* event, std::int32_t platform, std::int32_t networkType,
                    bool keepNetworkType) {
  WriteAt(event, kPeerPlatformOffset, platform);
  WriteAt(event, kPeerNetworkTypeOffset, networkType);
  WriteAt(event, kPeerKeepNetworkTypeOffset, static_cast<std::uint8_t>(keepNetworkType ? 1 : 0));
}

void MarkRouteIdentityClaimedByPeer(zephcc_event_t* event) {
  WriteAt(event, kPeerClaimedOffset, static_cast<std::uint8_t>(1));
}

bool RouteIdentityClaimedByPeer(const zephcc_event_t& event) {
  return reinterpret_cast<const unsigned char*>(&event)[kPeerClaimedOffset] != 0;
}

}  // namespace zephcc::core
