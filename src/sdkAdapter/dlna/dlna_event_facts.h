#ifndef ZEPH_SDKADAPTER_DLNA_DLNA_EVENT_FACTS_H
#define ZEPH_SDKADAPTER_DLNA_DLNA_EVENT_FACTS_H

#include <QString>

#include "zephcc/zephcc.h"

// Reading the DLNA part of library events, shared by the route's bridges.
namespace castlane_sdk_dlna {

constexpr uint32_t kDlnaFactsSize = 144;
constexpr uint32_t kDlnaKindServiceRunning = 1;
constexpr uint32_t kDlnaKindSessionCreated = 3;
constexpr uint32_t kDlnaKindMetadata = 7;
constexpr uint32_t kDlnaKindPlayerCommand = 8;
constexpr uint32_t kDlnaKindSessionEnded = 13;
constexpr uint32_t kDlnaReasonPeerCanceledBeforeStart = 5;
constexpr uint32_t kDlnaReasonPeerClosedActiveSession = 6;

inline QString dlnaText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The event's first text: the session id.
inline QString dlnaSessionId(const zephcc_event_t& event) { return dlnaText(event.session_key); }

// The header's renderer id, else the one in the DLNA facts.
inline QString dlnaRendererId(const zephcc_event_t& event) {
  const QString header = dlnaText(event.peer_key);
  return header.isEmpty() ? dlnaText(event.dlna.renderer_id) : header;
}

// A session-created event: type 1 with facts kind 3.
inline bool isDlnaSessionCreated(const zephcc_event_t& event) {
  return event.type == ZEPHCC_EVENT_SESSION_ANNOUNCED && event.dlna.kind == kDlnaKindSessionCreated;
}

// The error part's message; empty when it has none.
inline QString dlnaErrorMessage(const zephcc_event_t& event) {
  return QString::fromUtf8(event.error.message ? event.error.message : "");
}

}  // namespace castlane_sdk_dlna

#endif  // ZEPH_SDKADAPTER_DLNA_DLNA_EVENT_FACTS_H
