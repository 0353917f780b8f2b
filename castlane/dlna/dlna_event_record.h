#ifndef CASTLANE_DLNA_DLNA_EVENT_RECORD_H
#define CASTLANE_DLNA_DLNA_EVENT_RECORD_H

#include <cstdint>

#include "zephcc/zephcc.h"

namespace zephcc::session::dlna {

enum DlnaReason : std::uint32_t {
  kReasonOk = 0,
  kReasonStartFailed = 1,
  kReasonRendererOperationFailed = 2,
  kReasonUriEmpty = 3,
  kReasonAdmissionDenied = 4,
  kReasonPeerCanceledBeforeStart = 5,
  kReasonPeerClosedActiveSession = 6,
  kReasonExternalPolicyDisconnect = 7,
  kReasonProtocolCleanupFailed = 8,
  kReasonStaleCallbackIgnored = 9,
  kReasonPlatformUnsupported = 10,
};

enum DlnaEventKind : std::uint32_t {
  kKindServiceStarted = 1,
  kKindServiceStopped = 2,
  kKindSessionCreated = 3,
  kKindAdmissionRequest = 4,
  kKindAdmissionRefused = 5,
  kKindMediaUri = 6,
  kKindMediaMetadata = 7,
  kKindPlayerCommand = 8,
  kKindPlaybackStatus = 9,
  kKindSessionState = 10,
  kKindError = 11,
  kKindCleanupStarted = 12,
  kKindCleanupFinished = 13,
  kKindStaleOrRejected = 14,
};

const char* DlnaReasonText(std::uint32_t reason);
zephcc_result_e DlnaReasonResult(std::uint32_t reason);

// A zeroed event on the DLNA route with the result part and the facts' kind and reason set;
// sequence and timestamp stay 0 for the service to fill.
zephcc_event_t MakeDlnaEvent(std::uint32_t type, std::uint32_t kind, std::uint32_t reason);

}  // namespace zephcc::session::dlna

#endif  // CASTLANE_DLNA_DLNA_EVENT_RECORD_H
