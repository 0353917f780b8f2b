#include "core/route_identity_facts.h"

#include <cstddef>
#include <cstring>

namespace zephcc::core {
namespace {

// The route identity facts of a peer: the public part's eight texts, then the peer's own
// numbers in bytes the public header leaves reserved.
struct PeerRouteIdentityFacts {
  uint32_t size;
  uint32_t facts_kind;
  const char* texts[8];
  uint8_t reserved0[136];
  int32_t platform;
  int32_t network_type;
  uint8_t keep_network_type;
  uint8_t claimed_by_peer;  // the texts and numbers are what the peer declared, unchecked
  uint8_t reserved1[6];
};

constexpr std::size_t kFactsOffset = offsetof(zephcc_event_t, route_identity);
static_assert(kFactsOffset == 304);
static_assert(sizeof(PeerRouteIdentityFacts) == sizeof(zephcc_route_identity_facts_t));
static_assert(offsetof(PeerRouteIdentityFacts, texts) ==
              offsetof(zephcc_route_identity_facts_t, texts));
static_assert(kFactsOffset + offsetof(PeerRouteIdentityFacts, platform) == 512);
static_assert(kFactsOffset + offsetof(PeerRouteIdentityFacts, network_type) == 516);
static_assert(kFactsOffset + offsetof(PeerRouteIdentityFacts, keep_network_type) == 520);
static_assert(kFactsOffset + offsetof(PeerRouteIdentityFacts, claimed_by_peer) == 521);

PeerRouteIdentityFacts ReadPeerFacts(const zephcc_event_t& event) {
  PeerRouteIdentityFacts facts;
  std::memcpy(&facts, &event.route_identity, sizeof(facts));
  return facts;
}

void WriteBack(zephcc_event_t* event, const PeerRouteIdentityFacts& facts) {
  std::memcpy(&event->route_identity, &facts, sizeof(facts));
}

}  // namespace

void FillRouteIdentityFacts(zephcc_event_t* event, const RouteIdentityTexts& texts) {
  event->route_identity.size = kRouteIdentityFactsSize;
  event->route_identity.facts_kind = kRouteIdentityFactsKind;
  for (std::size_t i = 0; i < texts.size(); ++i) event->route_identity.texts[i] = texts[i];
}

void WritePeerFacts(zephcc_event_t* event, std::int32_t platform, std::int32_t networkType,
                    bool keepNetworkType) {
  PeerRouteIdentityFacts facts = ReadPeerFacts(*event);
  facts.platform = platform;
  facts.network_type = networkType;
  facts.keep_network_type = keepNetworkType ? 1 : 0;
  WriteBack(event, facts);
}

void MarkRouteIdentityClaimedByPeer(zephcc_event_t* event) {
  PeerRouteIdentityFacts facts = ReadPeerFacts(*event);
  facts.claimed_by_peer = 1;
  WriteBack(event, facts);
}

bool RouteIdentityClaimedByPeer(const zephcc_event_t& event) {
  return ReadPeerFacts(event).claimed_by_peer != 0;
}

}  // namespace zephcc::core
