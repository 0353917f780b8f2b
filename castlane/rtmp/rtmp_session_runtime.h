#ifndef CASTLANE_RTMP_RTMP_SESSION_RUNTIME_H
#define CASTLANE_RTMP_RTMP_SESSION_RUNTIME_H

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "rtmp/blocked_stream_keys.h"
#include "rtmp/publish_code_pool.h"
#include "rtmp/rtmp_media_server_host.h"
#include "rtmp/rtmp_service_runtime.h"

namespace zephcastlane::rtmp {

enum RtmpSessionRuntimeEventKind : uint32_t {
  kServiceReady = 0,
  kServiceFailed = 1,
  kCodeIssued = 2,
  kCodeUnavailable = 3,
  kPublishRejected = 4,
  kSessionAdmitted = 5,
  kPlaybackReady = 6,
  kMediaPacket = 7,
  kSessionStateChanged = 8,
  kSessionClosed = 9,
  kServiceStopped = 10,
};

// Decides which publishers may stream: at every start of the media server it issues a
// one-time publish code, admits the publish whose stream name is the current code, refuses
// every other, and reports each step as an RtmpSessionRuntimeEvent.
//
// The tables change only on the host's control thread. Each change is made under
// `tablesMutex_`, and events are emitted with it released; a snapshot taken on another
// thread while the control thread does not run tasks reads the tables under the same mutex.
class RtmpSessionRuntime {
 public:
  using EventCallback = std::function<void(const RtmpSessionRuntimeEvent& event)>;

  explicit RtmpSessionRuntime(RtmpMediaServerHost* host);
  RtmpSessionRuntime(RtmpMediaServerHost* host, PublishCodePool codes);

  // 9 when there is no host or the runtime is configured or active; 1 for an invalid config.
  zephcc_result_e Configure(const RtmpSessionRuntimeConfig& config, EventCallback callback);
  void Unconfigure();
  zephcc_result_e OnMediaServerEvent(const RtmpMediaServerEvent& event);

  // 0 started (or already started or done), 1 no such session, 2 anything else.
  uint32_t CloseSession(const std::string& sessionId, uint64_t sessionGeneration, RtmpCloseReason reason);
  zephcc_result_e PreStop();
  RtmpSessionRuntimeSnapshot snapshot();

 private:
  struct SessionRecord {
    uint64_t hostGeneration = 0;
    std::string sessionId;
    std::string publishCode;
    uint64_t sessionGeneration = 0;
    std::string streamName;
    std::string streamKey;
    std::string mediaKey;
    uint32_t state = 0;
    bool closing = false;
    uint32_t requestedCloseReason = 3;
    uint32_t disableResult = 0;
    bool codeIssuedAtAdmission = false;
    bool finished = false;
    uint64_t closeSequence = 0;
  };

  zephcc_result_e HandleServerStarted(const RtmpMediaServerEvent& event);
  void HandleStreamOnline(const RtmpMediaServerEvent& event);
  void HandleStreamOffline(const RtmpMediaServerEvent& event);
  void HandlePacket(const RtmpMediaServerEvent& event);
  void HandleServerStopped(const RtmpMediaServerEvent& event);
  void HandleStartFailed(const RtmpMediaServerEvent& event);

  bool GenerateCode(std::string& out);
  // A new code became current: keys blocked under that name may publish again.
  void MakeCurrent(std::string code);
  bool RotateCode();
  void EmitCodeUnavailable(uint32_t cause);
  void RejectPublish(const std::string& key, uint32_t reason);
  void FinishSession(const std::string& sessionId, uint64_t sessionGeneration, uint32_t closeReason,
                     zephcc_result_e result);
  void SetSessionState(const std::string& sessionId, uint64_t sessionGeneration, uint32_t state);
  SessionRecord* FindSession(const std::string& sessionId, uint64_t sessionGeneration);
  RtmpSessionRuntimeEvent SessionEvent(uint32_t kind, const SessionRecord& record) const;
  void FillCommonFieldsLocked(RtmpSessionRuntimeEvent& event) const;
  void EmitEvent(RtmpSessionRuntimeEvent event);
  // The last event of a start: the runtime forgets the start's configuration and callback
  // first, so a start requested as soon as the event arrives is accepted.
  void EmitLastEvent(RtmpSessionRuntimeEvent event);

  uint32_t CloseSessionOnControlThread(const std::string& sessionId, uint64_t sessionGeneration,
                                       RtmpCloseReason reason);
  void OnDisableCompleted(uint64_t hostGeneration, const std::string& sessionId, uint64_t sessionGeneration,
                          uint64_t closeSequence, zephcc_result_e result);
  void CloseAllSessions();
  RtmpSessionRuntimeSnapshot BuildSnapshot();
  uint64_t NextCloseSequence();

  template <typename Fn>
  void Locked(Fn&& change) {
    std::lock_guard<std::mutex> lock(tablesMutex_);
    change();
  }

  RtmpMediaServerHost* const host_;
  std::mutex tablesMutex_;
  RtmpSessionRuntimeConfig config_;
  EventCallback callback_;
  bool configured_ = false;
  bool active_ = false;
  bool halted_ = true;
  uint64_t hostGeneration_ = 0;
  uint64_t sessionLimit_ = 16;
  uint64_t closeTimeoutMs_ = 5000;
  std::string currentCode_;
  PublishCodePool codePool_;
  uint64_t codesIssued_ = 0;
  uint32_t codeState_ = 3;
  std::unordered_set<std::string> usedCodes_;
  std::unordered_map<std::string, SessionRecord> sessions_;
  std::unordered_map<std::string, std::pair<std::string, uint64_t>> activeStreams_;
  std::unordered_map<std::string, uint64_t> closedSessions_;
  BlockedStreamKeys blockedKeys_;
  uint64_t lastSessionGeneration_ = 0;
  uint64_t lastCloseSequence_ = 0;
};

}  // namespace zephcastlane::rtmp

#endif  // CASTLANE_RTMP_RTMP_SESSION_RUNTIME_H
