#ifndef CASTLANE_RTMP_RTMP_SERVICE_RUNTIME_H
#define CASTLANE_RTMP_RTMP_SERVICE_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "zephcc/zephcc.h"

// The RTMP ingest runtime as the service sees it (the records follow the RTMP
// ingest subsystem's own records).
namespace zephcastlane::rtmp {

// Passed by value to StartAsync.
struct RtmpSessionRuntimeConfig {
  uint64_t maxSessions = 0;     // 0 means 16
  int64_t closeTimeoutMs = 0;   // 0 means 5000; negative is invalid
  uint32_t mediaMode = 0;       // 0 packets as events, 1 playback by URL
};

// One packet of an admitted stream.
struct RtmpMediaServerPacket {
  std::string streamKey;
  int32_t mediaKind = 0;  // 0 video, 1 audio
  int32_t codec = 0;
  std::string codecName;
  std::vector<uint8_t> data;
  uint64_t prefixSize = 0;
  uint64_t dts = 0;
  uint64_t pts = 0;
  uint32_t flags = 0;
};

// What the session bookkeeping reports to the service. The RTMP event translation reads these fields under its
// own names: hostGeneration is the service generation, sessionId the stream key (first text),
// publishCode the peer text, sessionState the progress step, codeState the sub-state,
// rejectReason the admission failure index, result the result code, currentCode the code text,
// codesIssued the code revision, maxSessions and activeSessions the two 64-bit numbers, mediaKey
// the extra text; in the packet mediaKind is the track type, codecName the payload text, data the
// payload bytes, prefixSize, dts and pts the three 64-bit numbers and flags the 32-bit number.
struct RtmpSessionRuntimeEvent {
  uint32_t kind = 0;  // 0 ServiceReady ... 10 ServiceStopped
  uint64_t hostGeneration = 0;
  std::string sessionId;
  std::string publishCode;
  uint64_t sessionGeneration = 0;
  uint32_t sessionState = 0;
  uint32_t closeReason = 0;
  uint32_t codeState = 0;
  uint32_t rejectReason = 0;
  int32_t result = 0;
  std::string currentCode;
  uint64_t codesIssued = 0;
  uint64_t maxSessions = 0;
  uint64_t activeSessions = 0;
  std::string streamKey;
  std::string mediaKey;
  RtmpMediaServerPacket packet;
};

// A media-server event; the service never asks for these.
struct RtmpMediaServerEvent {
  uint32_t kind = 0;
  uint64_t generation = 0;
  int32_t result = 0;
  int32_t port = 0;
  bool online = false;
  int32_t logLevel = 0;
  int32_t logLine = 0;
  std::string streamKey;
  std::string logFile;
  std::string logFunction;
  std::string logMessage;
  RtmpMediaServerPacket packet;
};

enum RtmpHostState : uint32_t {
  kRtmpHostIdle = 0,
  kRtmpHostStarting = 1,
  kRtmpHostRunning = 2,
  kRtmpHostStopping = 3,
  kRtmpHostStopped = 4,
  kRtmpHostFailed = 5,
  kRtmpHostUnsupported = 6,
};

struct RtmpHostStatus {
  uint32_t state = kRtmpHostIdle;  // RtmpHostState
  uint64_t generation = 0;
  int32_t lastResult = 0;
  int32_t boundPort = 0;
  std::thread::id controlThreadId;
};

struct RtmpSessionSnapshotEntry {
  std::string sessionId;
  std::string publishCode;
  uint64_t sessionGeneration = 0;
  std::string streamName;
  std::string streamKey;
  std::string mediaKey;
  uint32_t state = 0;
  bool closing = false;  // the one-byte flag the service reads
};

struct RtmpSessionRuntimeSnapshot {
  uint64_t hostGeneration = 0;
  std::string currentCode;
  uint64_t codesIssued = 0;
  uint64_t maxSessions = 0;
  uint32_t codeState = 3;
  bool active = false;
  std::vector<RtmpSessionSnapshotEntry> sessions;
};

// The caller's reason for a requested close; the service passes 0, 1 or 2.
using RtmpCloseReason = uint32_t;

// The RTMP ingest runtime a service owns. CreateRtmpServiceRuntime makes the library's own
// (RtmpIngestRuntime); the interface has no state of its own, so a test can put a runtime of its
// own in a service's slot (zephcc::core::SetRtmpRuntimeForTesting).
class RtmpServiceRuntime {
 public:
  using SessionEventCallback = std::function<void(const RtmpSessionRuntimeEvent& event)>;
  using MediaEventCallback = std::function<void(const RtmpMediaServerEvent& event)>;
  using LogCallback = std::function<void(zephcc_log_level_e level, const std::string& text)>;

  virtual ~RtmpServiceRuntime() = default;

  // 0 when started or already starting or running, 3 when RTMP receive is unsupported, other
  // non-zero on failure. Events and logs arrive on the runtime's control thread.
  virtual zephcc_result_e StartAsync(RtmpSessionRuntimeConfig config,
                                     SessionEventCallback sessionEventCallback,
                                     MediaEventCallback mediaEventCallback,
                                     LogCallback logCallback) = 0;
  // Stops the session runtime and the media-server host in that order; 0 when clean.
  virtual zephcc_result_e Stop() = 0;
  // Stop, then StartAsync with the new arguments.
  virtual zephcc_result_e Restart(RtmpSessionRuntimeConfig config,
                                  SessionEventCallback sessionEventCallback,
                                  MediaEventCallback mediaEventCallback,
                                  LogCallback logCallback) = 0;
  // 0 closed, 1 no such session, 2 stale generation (or not serving); other values unknown.
  virtual uint32_t CloseSession(const std::string& sessionId, uint64_t sessionGeneration,
                                RtmpCloseReason reason) = 0;
  virtual RtmpHostStatus GetHostStatus() = 0;
  virtual RtmpSessionRuntimeSnapshot Snapshot() = 0;

 protected:
  RtmpServiceRuntime() = default;
};

// The library's RTMP runtime, never empty; constructed when a service is created.
std::unique_ptr<RtmpServiceRuntime> CreateRtmpServiceRuntime();

}  // namespace zephcastlane::rtmp

#endif  // CASTLANE_RTMP_RTMP_SERVICE_RUNTIME_H
