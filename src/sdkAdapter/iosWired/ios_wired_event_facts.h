#ifndef ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_EVENT_FACTS_H
#define ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_EVENT_FACTS_H

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zephcc/zephcc.h"

// Reading library events of the iOS wired route. Every field is read only when the event's own
// size, and for a part the part's size, reaches past it; otherwise it reads as 0 or null.
namespace castlane_sdk_ios_wired {

constexpr uint32_t kIosWiredRoute = ZEPHCC_ROUTE_IOS_WIRED;

// The route's facts part, in the area the library leaves to it at event offset 1088.
constexpr size_t kFactsOffset = 1088;
constexpr size_t kFactsKind = 4;
constexpr size_t kFactsPhase = 8;
constexpr size_t kFactsAction = 12;
constexpr size_t kFactsFailureKind = 16;
constexpr size_t kFactsTransportError = 20;  // the transport diagnostic word
constexpr size_t kFactsFirstMedia = 24;
constexpr size_t kFactsTerminal = 25;
constexpr size_t kFactsCleanupComplete = 26;
constexpr size_t kFactsAudioChannels = 36;
constexpr size_t kFactsSampleRate = 40;
constexpr size_t kFactsVolume = 48;
constexpr size_t kFactsSize = 52;
static_assert(kFactsOffset + kFactsSize <= offsetof(zephcc_event_t, rtmp), "facts part overlaps the RTMP part");

constexpr size_t kSystemErrorOffset = 1320;  // the backend's system error word
constexpr uint32_t kFactsKindCleanup = 5;
constexpr uint32_t kFactsKindMediaStart = 2;

inline bool isTerminalState(uint32_t state) { return state >= 10 && state <= 12; }

template <typename T>
T eventField(const zephcc_event_t& event, size_t offset) {
  T value{};
  if (event.size >= offset + sizeof(T)) std::memcpy(&value, reinterpret_cast<const char*>(&event) + offset, sizeof(T));
  return value;
}

inline uint32_t factsSize(const zephcc_event_t& event) { return eventField<uint32_t>(event, kFactsOffset); }

// A facts field, 0 when the event or the facts part does not reach past it.
template <typename T>
T factsField(const zephcc_event_t& event, size_t field) {
  if (factsSize(event) < field + sizeof(T)) return T{};
  return eventField<T>(event, kFactsOffset + field);
}

// The error part's size, 0 when the event does not hold the size word.
inline uint32_t errorPartSize(const zephcc_event_t& event) {
  return eventField<uint32_t>(event, offsetof(zephcc_event_t, error));
}

// An error part field at `field` bytes into the part, 0 when either size does not reach past it.
template <typename T>
T errorField(const zephcc_event_t& event, size_t field) {
  if (errorPartSize(event) < field + sizeof(T)) return T{};
  return eventField<T>(event, offsetof(zephcc_event_t, error) + field);
}

inline bool errorTerminal(const zephcc_event_t& event) {
  return errorPartSize(event) >= 48 && eventField<uint8_t>(event, offsetof(zephcc_event_t, error.terminal)) != 0;
}

inline QString eventText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }
inline QString sessionText(const zephcc_event_t& event) {
  return eventText(eventField<const char*>(event, offsetof(zephcc_event_t, session_key)));
}
inline QString deviceText(const zephcc_event_t& event) {
  return eventText(eventField<const char*>(event, offsetof(zephcc_event_t, peer_key)));
}
inline uint32_t newState(const zephcc_event_t& event) {
  return eventField<uint32_t>(event, offsetof(zephcc_event_t, state));
}

}  // namespace castlane_sdk_ios_wired

#endif  // ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_EVENT_FACTS_H
