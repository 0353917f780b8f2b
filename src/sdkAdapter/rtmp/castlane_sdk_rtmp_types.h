#ifndef ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_TYPES_H
#define ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_TYPES_H

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>

#include "zephcc/zephcc.h"

// The records the RTMP route adapter exchanges with the wired cast manager and the receiver.
namespace castlane_sdk_rtmp {

// Start and restart settings of the RTMP ingest service.
struct RtmpServiceConfig {
  uint32_t maxSessions = 0;     // 0: the library's default
  uint32_t closeTimeoutMs = 0;  // 0: the library's default
  uint32_t deliveryMode = 0;    // 0 media packets, 1 playback URL
};

// What the receive page shows of the ingest service.
struct RtmpUiState {
  uint64_t serviceGeneration = 0;
  uint64_t codeRevision = 0;
  QString scheme;
  uint32_t port = 0;
  QString appName;
  QString publishCode;  // empty unless codeState is 1
  uint32_t codeState = 0;
  uint32_t activeSessions = 0;
  uint32_t sessionLimit = 0;
  bool running = false;

  bool operator==(const RtmpUiState&) const = default;
};

// How one library error is shown.
struct RtmpErrorOutcome {
  int32_t appCode = 40000;
  int32_t disposition = 0;  // 0 silent, 1 silent service fault, 2 reported
  bool refreshesCodeState = false;
  bool stopsService = false;

  bool operator==(const RtmpErrorOutcome&) const = default;
};

// A receiver's request that the library close its session.
struct RtmpCloseRequest {
  QString sessionId;
  uint64_t sessionGeneration = 0;
  int32_t reason = ZEPHCC_RTMP_CLOSE_BY_HOST;
};

// One media packet of a session, owning its bytes.
struct RtmpMediaPacket {
  QString sessionId;
  uint64_t sessionGeneration = 0;
  uint32_t mediaType = 0;  // 0 video, 1 audio
  int32_t codec = 0;
  QString codecName;
  QByteArray payload;
  uint64_t prefixSize = 0;
  uint64_t dts = 0;
  uint64_t pts = 0;
  uint32_t flags = 0;  // bit 0 key frame, bit 1 configuration data
};

// The manager's admission policy; an empty member does not refuse.
struct RtmpPolicyHooks {
  std::function<bool()> admissionBlocked;
  std::function<bool()> userSignedIn;
};

}  // namespace castlane_sdk_rtmp

Q_DECLARE_METATYPE(castlane_sdk_rtmp::RtmpUiState)
Q_DECLARE_METATYPE(castlane_sdk_rtmp::RtmpErrorOutcome)
Q_DECLARE_METATYPE(castlane_sdk_rtmp::RtmpCloseRequest)
Q_DECLARE_METATYPE(castlane_sdk_rtmp::RtmpMediaPacket)

#endif  // ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_TYPES_H
