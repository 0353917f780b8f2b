#ifndef CASTLANE_DLNA_SESSION_RECORDS_H
#define CASTLANE_DLNA_SESSION_RECORDS_H

#include <cstdint>
#include <string>

namespace zephcastlane::dlna {

enum class BehaviorState : std::int32_t {
  kCreated = 0,
  kIdle = 1,
  kAdmitted = 2,
  kStarting = 3,
  kActive = 4,
  kClosed = 5,
  kTerminated = 6,
};

enum SessionEventKind : std::uint32_t {
  kStateChanged = 0,
  kAdmissionStarted = 1,
  kAdmissionRefused = 2,
  kUriMissing = 3,
  kMediaUri = 4,
  kMediaMetadata = 5,
  kPlayerCommandIssued = 6,
  kPlaybackStatusChanged = 7,
  kStaleCallback = 8,
};

enum PlayerCommand : std::int32_t {
  kCommandLoad = 0,
  kCommandLoadWhileActive = 1,
  kCommandPlay = 2,
  kCommandPause = 3,
  kCommandSeek = 4,
  kCommandStop = 5,
};

enum PlaybackStatus : std::int32_t {
  kStatusNone = 0,
  kStatusTransitioning = 1,
  kStatusPlaying = 2,
  kStatusPaused = 3,
  kStatusStopped = 4,
};

enum AdmissionDecision : std::int32_t {
  kDecisionProceed = 0,
  kDecisionDenied = 1,
  kDecisionRetry = 2,
  kDecisionFailed = 3,
  kDecisionCanceled = 4,
};

// What a session tells the runtime above it; fields a kind does not use stay 0 or empty.
struct SessionEvent {
  std::uint32_t kind = 0;
  std::int32_t state = 0;
  std::int32_t status = 0;
  std::int32_t command = 0;
  std::uint64_t generation = 0;
  std::uint64_t commandValue = 0;
  std::uint64_t durationMs = 0;
  std::uint64_t positionMs = 0;
  std::int32_t detail = 0;
  std::int32_t playerState = 0;
  bool fromPlayer = false;
  std::string uri;
  std::string title;
  std::string artist;
  std::string albumArtUri;
};

struct AdmissionRequest {
  std::uint64_t requestId = 0;
  std::uint64_t generation = 0;
  std::int32_t gate = 0;
  std::int32_t attempt = 0;
  std::uint64_t startedAtMs = 0;
  std::uint64_t deadlineMs = 0;
  bool soapSuccessSent = true;
  std::string sessionId;
  std::string rendererId;
  std::uint64_t uriSize = 0;
  std::uint64_t metadataSize = 0;
};

struct AdmissionResult {
  std::uint64_t requestId = 0;
  std::uint64_t generation = 0;
  std::int32_t decision = kDecisionProceed;
  std::int32_t detail = 0;
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_SESSION_RECORDS_H
