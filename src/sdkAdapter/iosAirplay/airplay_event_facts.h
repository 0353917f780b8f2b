#ifndef ZEPH_SDKADAPTER_IOSAIRPLAY_AIRPLAY_EVENT_FACTS_H
#define ZEPH_SDKADAPTER_IOSAIRPLAY_AIRPLAY_EVENT_FACTS_H

#include <QString>

#include "zephcc/zephcc.h"

// Reading the AirPlay parts of library events, shared by the route's bridges.
namespace castlane_sdk_ios_airplay {

constexpr uint32_t kAirPlayKindTerminal = 22;
constexpr uint32_t kStopReasonDecoderUnavailable = 3;

inline QString airPlayText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The session part's device text (event offset 320) and session text (368).
inline QString sessionPartDeviceText(const zephcc_event_t& event) { return airPlayText(event.route_identity.texts[1]); }
inline QString sessionPartSessionText(const zephcc_event_t& event) {
  return airPlayText(event.route_identity.texts[7]);
}

// The AirPlay part's event kind, 0 when the part is too short to hold one.
inline uint32_t airPlayKind(const zephcc_event_t& event) {
  return event.ios_airplay.size >= 12 ? event.ios_airplay.event_kind : 0;
}

inline bool errorPartComplete(const zephcc_event_t& event) { return event.error.size >= 48; }
inline bool errorFatal(const zephcc_event_t& event) { return errorPartComplete(event) && event.error.terminal != 0; }

}  // namespace castlane_sdk_ios_airplay

#endif  // ZEPH_SDKADAPTER_IOSAIRPLAY_AIRPLAY_EVENT_FACTS_H
