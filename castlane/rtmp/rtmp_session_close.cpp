// Closing sessions on request and before a stop, and snapshots of the session tables.

#include <algorithm>

#include "rtmp/rtmp_session_runtime.h"

namespace zephcastlane::rtmp {
namespace {

constexpr uint32_t kClosing = 4;
constexpr uint32_t kCloseFailed = 5;
constexpr uint32_t kCloseTimedOut = 6;
constexpr uint32_t kServiceStopping = 7;
constexpr uint32_t kCloseOk = 0;
constexpr uint32_t kCloseUnknown = 1;
constexpr uint32_t kCloseRefused = 2;

}  // namespace

uint32_t RtmpSessionRuntime::CloseSession(const std::string& sessionId, uint64_t sessionGeneration,
                                          RtmpCloseReason reason) {
  if (host_ == nullptr || sessionId.empty() || sessionGeneration == 0) return kCloseRefused;
  uint32_t result = kCloseRefused;
  const zephcc_result_e invoked = host_->InvokeControlTask("session_close", [&] {
    result = CloseSessionOnControlThread(sessionId, sessionGeneration, reason);
  });
  return invoked == ZEPHCC_RESULT_OK ? result : kCloseRefused;
}

uint32_t RtmpSessionRuntime::CloseSessionOnControlThread(const std::string& sessionId, uint64_t sessionGeneration,
                                                         RtmpCloseReason reason) {
  if (!active_ || halted_) return kCloseRefused;
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) {
    auto tombstone = closedSessions_.find(sessionId);
    if (tombstone == closedSessions_.end()) return kCloseUnknown;
    return tombstone->second == sessionGeneration ? kCloseOk : kCloseRefused;
  }
  SessionRecord& record = found->second;
  if (record.sessionGeneration != sessionGeneration) return kCloseRefused;
  if (record.closing) return kCloseOk;
  uint64_t closeSequence = 0;
  Locked([&] {
    record.closing = true;
    record.requestedCloseReason = reason;
    record.state = kClosing;
    record.closeSequence = closeSequence = NextCloseSequence();
  });
  const uint64_t hostGeneration = record.hostGeneration;
  const std::string streamKey = record.streamKey;
  RtmpSessionRuntimeEvent event = SessionEvent(kSessionStateChanged, record);
  event.sessionState = kClosing;
  EmitEvent(std::move(event));
  const zephcc_result_e submitted = host_->DisableStreamAsync(
      streamKey, [this, hostGeneration, sessionId, sessionGeneration, closeSequence](zephcc_result_e result) {
        OnDisableCompleted(hostGeneration, sessionId, sessionGeneration, closeSequence, result);
      });
  if (submitted != ZEPHCC_RESULT_OK) {
    host_->PostControlTask("session_finalize_disable_submit_failed", [this, sessionId, sessionGeneration] {
      FinishSession(sessionId, sessionGeneration, kCloseFailed, ZEPHCC_RESULT_IO_ERROR);
    });
  }
  return kCloseOk;
}

void RtmpSessionRuntime::OnDisableCompleted(uint64_t hostGeneration, const std::string& sessionId,
                                            uint64_t sessionGeneration, uint64_t closeSequence,
                                            zephcc_result_e result) {
  auto stillThisRequest = [this, hostGeneration, sessionId, sessionGeneration, closeSequence] {
    const SessionRecord* record = FindSession(sessionId, sessionGeneration);
    return record != nullptr && record->hostGeneration == hostGeneration && record->closeSequence == closeSequence &&
           record->closing;
  };
  if (!stillThisRequest()) return;
  Locked([&] { FindSession(sessionId, sessionGeneration)->disableResult = static_cast<uint32_t>(result); });
  bool timed = false;
  if (result == ZEPHCC_RESULT_OK) {
    timed = host_->PostTimedControlTask(
                "session_close_timeout", static_cast<int64_t>(closeTimeoutMs_),
                [this, stillThisRequest, sessionId, sessionGeneration] {
                  if (stillThisRequest()) {
                    FinishSession(sessionId, sessionGeneration, kCloseTimedOut, ZEPHCC_RESULT_TIMEOUT);
                  }
                }) == ZEPHCC_RESULT_OK;
  }
  if (!timed) {
    host_->PostControlTask("session_finalize_disable_failed", [this, stillThisRequest, sessionId, sessionGeneration] {
      if (stillThisRequest()) FinishSession(sessionId, sessionGeneration, kCloseFailed, ZEPHCC_RESULT_IO_ERROR);
    });
  }
}

void RtmpSessionRuntime::CloseAllSessions() {
  if (halted_ && sessions_.empty()) return;
  Locked([&] {
    halted_ = true;
    currentCode_.clear();
    ++codesIssued_;
  });
  EmitCodeUnavailable(3);
  std::vector<std::pair<uint64_t, std::string>> order;
  for (const auto& [id, record] : sessions_) order.emplace_back(record.sessionGeneration, id);
  std::sort(order.begin(), order.end());
  for (const auto& [generation, id] : order) {
    FinishSession(id, generation, kServiceStopping, ZEPHCC_RESULT_CANCELED);
  }
}

zephcc_result_e RtmpSessionRuntime::PreStop() {
  if (host_ == nullptr) return ZEPHCC_RESULT_BAD_STATE;
  const zephcc_result_e result = host_->InvokeControlTask("session_pre_stop", [this] { CloseAllSessions(); });
  if (result == ZEPHCC_RESULT_BAD_STATE) {
    std::lock_guard<std::mutex> lock(tablesMutex_);
    if (!active_) return ZEPHCC_RESULT_OK;
  }
  return result;
}

RtmpSessionRuntimeSnapshot RtmpSessionRuntime::snapshot() {
  if (host_ == nullptr) return RtmpSessionRuntimeSnapshot{};
  if (host_->GetStatus().state == kRtmpHostRunning) {
    RtmpSessionRuntimeSnapshot result;
    if (host_->InvokeControlTask("session_snapshot", [&] { result = BuildSnapshot(); }) == ZEPHCC_RESULT_OK) {
      return result;
    }
    // The host left the running state meanwhile: its tables are read under the lock below.
    if (host_->GetStatus().state == kRtmpHostRunning) return RtmpSessionRuntimeSnapshot{};
  }
  return BuildSnapshot();
}

RtmpSessionRuntimeSnapshot RtmpSessionRuntime::BuildSnapshot() {
  std::lock_guard<std::mutex> lock(tablesMutex_);
  RtmpSessionRuntimeSnapshot snapshot;
  snapshot.hostGeneration = hostGeneration_;
  snapshot.currentCode = currentCode_;
  snapshot.codesIssued = codesIssued_;
  snapshot.maxSessions = sessionLimit_;
  snapshot.codeState = codeState_;
  snapshot.active = active_ && !halted_;
  for (const auto& [id, record] : sessions_) {
    snapshot.sessions.push_back(RtmpSessionSnapshotEntry{record.sessionId, record.publishCode,
                                                         record.sessionGeneration, record.streamName,
                                                         record.streamKey, record.mediaKey, record.state,
                                                         record.closing});
  }
  std::sort(snapshot.sessions.begin(), snapshot.sessions.end(),
            [](const auto& a, const auto& b) { return a.sessionGeneration < b.sessionGeneration; });
  return snapshot;
}

}  // namespace zephcastlane::rtmp
