// Publish codes, admission, media relay and the end of sessions.

#include "rtmp/rtmp_session_runtime.h"

namespace zephcastlane::rtmp {
namespace {

constexpr uint64_t kDefaultSessionLimit = 16;
constexpr uint64_t kDefaultCloseTimeoutMs = 5000;

enum SessionState : uint32_t { kAdmitted = 0, kAuthorised = 1, kConnected = 2, kStreaming = 3, kClosing = 4, kClosed = 5 };

enum RejectReason : uint32_t {
  kNoStreamName = 0,
  kUnknownCode = 1,
  kUsedCode = 2,
  kSessionLimit = 3,
  kDuplicateStream = 4,
  kNoCode = 5,
};

enum CodeState : uint32_t { kCodeAvailable = 0, kCodeLimit = 1, kCodeFailed = 2, kCodeIdle = 3 };

uint64_t NextCounter(uint64_t& counter) {
  if (counter == UINT64_MAX) counter = 0;
  return ++counter;
}

}  // namespace

RtmpSessionRuntime::RtmpSessionRuntime(RtmpMediaServerHost* host) : host_(host) {}

uint64_t RtmpSessionRuntime::NextCloseSequence() { return NextCounter(lastCloseSequence_); }

RtmpSessionRuntime::RtmpSessionRuntime(RtmpMediaServerHost* host, PublishCodePool codes)
    : host_(host), codePool_(std::move(codes)) {}

zephcc_result_e RtmpSessionRuntime::Configure(const RtmpSessionRuntimeConfig& config, EventCallback callback) {
  std::lock_guard<std::mutex> lock(tablesMutex_);
  if (host_ == nullptr || configured_ || active_) return ZEPHCC_RESULT_BAD_STATE;
  if (config.closeTimeoutMs < 0 || config.mediaMode > 1) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  config_ = config;
  callback_ = std::move(callback);
  sessionLimit_ = config.maxSessions != 0 ? config.maxSessions : kDefaultSessionLimit;
  closeTimeoutMs_ = config.closeTimeoutMs != 0 ? static_cast<uint64_t>(config.closeTimeoutMs) : kDefaultCloseTimeoutMs;
  configured_ = true;
  halted_ = true;
  codeState_ = kCodeIdle;
  return ZEPHCC_RESULT_OK;
}

void RtmpSessionRuntime::Unconfigure() {
  EventCallback released;
  {
    std::lock_guard<std::mutex> lock(tablesMutex_);
    if (active_) return;
    configured_ = false;
    halted_ = true;
    currentCode_.clear();
    released = std::move(callback_);
    callback_ = nullptr;
  }
}

zephcc_result_e RtmpSessionRuntime::OnMediaServerEvent(const RtmpMediaServerEvent& event) {
  const bool serving = event.generation == hostGeneration_ && active_ && !halted_;
  switch (event.kind) {
    case kServerStarted:
      return HandleServerStarted(event);
    case kStreamChanged:
      if (serving) {
        if (event.online) {
          HandleStreamOnline(event);
        } else {
          HandleStreamOffline(event);
        }
      }
      return ZEPHCC_RESULT_OK;
    case kPacket:
      if (serving && config_.mediaMode == 0) HandlePacket(event);
      return ZEPHCC_RESULT_OK;
    case kLog:
      return ZEPHCC_RESULT_OK;
    case kStartFailed:
      HandleStartFailed(event);
      return static_cast<zephcc_result_e>(event.result);
    case kStopped:
      HandleServerStopped(event);
      return ZEPHCC_RESULT_OK;
    default:
      return ZEPHCC_RESULT_INTERNAL_ERROR;
  }
}

void RtmpSessionRuntime::FillCommonFieldsLocked(RtmpSessionRuntimeEvent& event) const {
  if (event.hostGeneration == 0) event.hostGeneration = hostGeneration_;
  event.codesIssued = codesIssued_;
  event.maxSessions = sessionLimit_;
  event.activeSessions = sessions_.size();
  if (event.kind == kServiceReady || event.kind == kCodeIssued) event.currentCode = currentCode_;
}

void RtmpSessionRuntime::EmitEvent(RtmpSessionRuntimeEvent event) {
  EventCallback callback;
  {
    std::lock_guard<std::mutex> lock(tablesMutex_);
    FillCommonFieldsLocked(event);
    callback = callback_;
  }
  if (callback) callback(event);
}

void RtmpSessionRuntime::EmitLastEvent(RtmpSessionRuntimeEvent event) {
  EventCallback callback;
  {
    std::lock_guard<std::mutex> lock(tablesMutex_);
    FillCommonFieldsLocked(event);
    active_ = false;
    configured_ = false;
    codeState_ = kCodeIdle;
    callback = std::move(callback_);
    callback_ = nullptr;
  }
  if (callback) callback(event);
}

bool RtmpSessionRuntime::GenerateCode(std::string& out) {
  std::optional<std::string> code;
  Locked([&] { code = codePool_.Take(); });
  if (!code) return false;
  out = std::move(*code);
  return true;
}

void RtmpSessionRuntime::MakeCurrent(std::string code) {
  std::vector<std::string> unblocked;
  Locked([&] {
    unblocked = blockedKeys_.TakeNamed(code);
    currentCode_ = std::move(code);
    ++codesIssued_;
  });
  for (const std::string& key : unblocked) host_->AllowStreamAsync(key, nullptr);
}

zephcc_result_e RtmpSessionRuntime::HandleServerStarted(const RtmpMediaServerEvent& event) {
  if (!configured_ || event.generation == 0) return ZEPHCC_RESULT_BAD_STATE;
  Locked([&] {
    hostGeneration_ = event.generation;
    active_ = false;
    halted_ = false;
    currentCode_.clear();
    codePool_.Refill();
    codesIssued_ = 0;
    codeState_ = kCodeAvailable;
    usedCodes_.clear();
    sessions_.clear();
    activeStreams_.clear();
    closedSessions_.clear();
    blockedKeys_.Clear();  // a new start has an empty media-server block list
  });
  std::string code;
  RtmpSessionRuntimeEvent reply;
  if (GenerateCode(code)) {
    MakeCurrent(std::move(code));
    Locked([&] { active_ = true; });
    reply.kind = kServiceReady;
    reply.codeState = kCodeAvailable;
    reply.rejectReason = 1;
    EmitEvent(reply);
    return ZEPHCC_RESULT_OK;
  }
  Locked([&] {
    halted_ = true;
    codeState_ = kCodeFailed;
    ++codesIssued_;
  });
  reply.kind = kServiceFailed;
  reply.codeState = kCodeFailed;
  reply.rejectReason = 1;
  reply.result = ZEPHCC_RESULT_INTERNAL_ERROR;
  EmitEvent(reply);
  return ZEPHCC_RESULT_INTERNAL_ERROR;
}

void RtmpSessionRuntime::HandleStartFailed(const RtmpMediaServerEvent& event) {
  Locked([&] {
    hostGeneration_ = event.generation;
    halted_ = true;
  });
  RtmpSessionRuntimeEvent reply;
  reply.kind = kServiceFailed;
  reply.codeState = kCodeIdle;
  reply.rejectReason = 1;
  reply.result = event.result;
  // No stop event follows a failed start: its configuration goes now, as after a stop.
  EmitLastEvent(reply);
}

bool RtmpSessionRuntime::RotateCode() {
  if (!active_ || halted_) return false;
  Locked([&] {
    if (!currentCode_.empty()) usedCodes_.insert(currentCode_);
    currentCode_.clear();
  });
  if (sessions_.size() < sessionLimit_) {
    std::string code;
    if (GenerateCode(code)) {
      MakeCurrent(std::move(code));
      Locked([&] { codeState_ = kCodeAvailable; });
      RtmpSessionRuntimeEvent reply;
      reply.kind = kCodeIssued;
      reply.codeState = kCodeAvailable;
      reply.rejectReason = 1;
      EmitEvent(reply);
      return true;
    }
    Locked([&] { ++codesIssued_; });
    EmitCodeUnavailable(kCodeFailed);
    return false;
  }
  Locked([&] { ++codesIssued_; });
  EmitCodeUnavailable(kCodeLimit);
  return false;
}

void RtmpSessionRuntime::EmitCodeUnavailable(uint32_t cause) {
  Locked([&] { codeState_ = cause; });
  RtmpSessionRuntimeEvent reply;
  reply.kind = kCodeUnavailable;
  reply.codeState = cause;
  reply.rejectReason = 1;
  reply.result = cause == kCodeFailed ? ZEPHCC_RESULT_INTERNAL_ERROR : ZEPHCC_RESULT_OK;
  EmitEvent(reply);
}

void RtmpSessionRuntime::RejectPublish(const std::string& key, uint32_t reason) {
  RtmpSessionRuntimeEvent reply;
  reply.kind = kPublishRejected;
  reply.rejectReason = reason;
  reply.result = ZEPHCC_RESULT_ACCESS_DENIED;
  reply.streamKey = key;
  EmitEvent(reply);
  // The media server drops the publisher and refuses the key from now on; a key with an
  // admitted session (a duplicate publish) is left alone.
  if (host_ == nullptr || key.empty() || activeStreams_.count(key) != 0) return;
  const std::optional<std::string> name = ParsePublishStreamName(key);
  Locked([&] { blockedKeys_.Add(name.value_or(std::string()), key); });
  host_->DisableStreamAsync(key, nullptr);
}

RtmpSessionRuntime::SessionRecord* RtmpSessionRuntime::FindSession(const std::string& sessionId,
                                                                   uint64_t sessionGeneration) {
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end() || found->second.sessionGeneration != sessionGeneration) return nullptr;
  return &found->second;
}

RtmpSessionRuntimeEvent RtmpSessionRuntime::SessionEvent(uint32_t kind, const SessionRecord& record) const {
  RtmpSessionRuntimeEvent event;
  event.kind = kind;
  event.hostGeneration = record.hostGeneration;
  event.sessionId = record.sessionId;
  event.publishCode = record.publishCode;
  event.sessionGeneration = record.sessionGeneration;
  event.streamKey = record.streamKey;
  event.mediaKey = record.mediaKey;
  event.rejectReason = 1;
  return event;
}

void RtmpSessionRuntime::SetSessionState(const std::string& sessionId, uint64_t sessionGeneration, uint32_t state) {
  SessionRecord* record = FindSession(sessionId, sessionGeneration);
  if (record == nullptr) return;
  Locked([&] { record->state = state; });
  RtmpSessionRuntimeEvent event = SessionEvent(kSessionStateChanged, *record);
  event.sessionState = state;
  EmitEvent(std::move(event));
}

void RtmpSessionRuntime::HandleStreamOnline(const RtmpMediaServerEvent& event) {
  const std::string& key = event.streamKey;
  if (key.empty()) return RejectPublish(key, kNoStreamName);
  if (activeStreams_.count(key) != 0) return RejectPublish(key, kDuplicateStream);
  const std::optional<std::string> name = ParsePublishStreamName(key);
  if (!name) return RejectPublish(key, kNoStreamName);
  if (currentCode_.empty()) {
    return RejectPublish(key, sessions_.size() < sessionLimit_ ? kNoCode : kSessionLimit);
  }
  if (*name != currentCode_) return RejectPublish(key, usedCodes_.count(*name) != 0 ? kUsedCode : kUnknownCode);

  SessionRecord record;
  Locked([&] {
    record.publishCode = std::move(currentCode_);
    currentCode_.clear();
    usedCodes_.insert(record.publishCode);
    record.sessionGeneration = NextCounter(lastSessionGeneration_);
    record.hostGeneration = hostGeneration_;
    record.sessionId =
        "rtmp-session-" + std::to_string(hostGeneration_) + "-" + std::to_string(record.sessionGeneration);
    record.streamName = record.publishCode;
    record.streamKey = key;
    record.mediaKey = key;
    activeStreams_[key] = {record.sessionId, record.sessionGeneration};
    sessions_[record.sessionId] = record;
  });
  const std::string sessionId = record.sessionId;
  const uint64_t sessionGeneration = record.sessionGeneration;
  RtmpSessionRuntimeEvent admitted = SessionEvent(kSessionAdmitted, record);
  admitted.sessionState = kAdmitted;
  EmitEvent(admitted);
  if (config_.mediaMode == 1) {
    admitted.kind = kPlaybackReady;
    EmitEvent(admitted);
  }
  const bool issued = RotateCode();
  if (SessionRecord* stored = FindSession(sessionId, sessionGeneration)) {
    Locked([&] { stored->codeIssuedAtAdmission = issued; });
  }
  for (const uint32_t state : {kAuthorised, kConnected, kStreaming}) SetSessionState(sessionId, sessionGeneration, state);
}

void RtmpSessionRuntime::HandlePacket(const RtmpMediaServerEvent& event) {
  auto stream = activeStreams_.find(event.packet.streamKey);
  if (stream == activeStreams_.end()) return;
  const SessionRecord* record = FindSession(stream->second.first, stream->second.second);
  if (record == nullptr || record->hostGeneration != event.generation || record->state == kClosing ||
      record->state == kClosed) {
    return;
  }
  RtmpSessionRuntimeEvent packet = SessionEvent(kMediaPacket, *record);
  packet.mediaKey.clear();
  packet.sessionState = record->state;
  packet.packet = event.packet;
  EmitEvent(std::move(packet));
}

void RtmpSessionRuntime::HandleStreamOffline(const RtmpMediaServerEvent& event) {
  auto stream = activeStreams_.find(event.streamKey);
  if (stream == activeStreams_.end()) return;
  const std::string sessionId = stream->second.first;
  const uint64_t sessionGeneration = stream->second.second;
  SessionRecord* record = FindSession(sessionId, sessionGeneration);
  if (record == nullptr || record->hostGeneration != event.generation) return;
  if (record->state != kClosing) SetSessionState(sessionId, sessionGeneration, kClosing);
  record = FindSession(sessionId, sessionGeneration);
  if (record == nullptr) return;
  uint32_t reason = 0;
  if (record->closing) reason = record->requestedCloseReason >= 3 ? 4 : record->requestedCloseReason + 1;
  FinishSession(sessionId, sessionGeneration, reason, ZEPHCC_RESULT_OK);
}

void RtmpSessionRuntime::FinishSession(const std::string& sessionId, uint64_t sessionGeneration,
                                       uint32_t closeReason, zephcc_result_e result) {
  SessionRecord* record = FindSession(sessionId, sessionGeneration);
  if (record == nullptr || record->finished) return;
  SessionRecord copy;
  Locked([&] {
    record->finished = true;
    record->state = kClosed;
    copy = *record;
    auto stream = activeStreams_.find(copy.streamKey);
    if (stream != activeStreams_.end() && stream->second.first == sessionId &&
        stream->second.second == sessionGeneration) {
      activeStreams_.erase(stream);
    }
    closedSessions_[sessionId] = sessionGeneration;
    sessions_.erase(sessionId);
  });
  RtmpSessionRuntimeEvent closed = SessionEvent(kSessionClosed, copy);
  closed.sessionState = kClosing;
  closed.closeReason = closeReason;
  closed.result = result;
  EmitEvent(closed);
  RtmpSessionRuntimeEvent state = SessionEvent(kSessionStateChanged, copy);
  state.sessionState = kClosed;
  state.result = result;
  EmitEvent(state);
  if (!copy.codeIssuedAtAdmission) RotateCode();
}

void RtmpSessionRuntime::HandleServerStopped(const RtmpMediaServerEvent& event) {
  Locked([&] { halted_ = true; });
  if (!sessions_.empty()) CloseAllSessions();
  Locked([&] {
    currentCode_.clear();
    codePool_.Clear();
    usedCodes_.clear();
    activeStreams_.clear();
    sessions_.clear();
    closedSessions_.clear();
    blockedKeys_.Clear();
    active_ = false;
    codeState_ = kCodeIdle;
  });
  RtmpSessionRuntimeEvent stopped;
  stopped.kind = kServiceStopped;
  stopped.hostGeneration = event.generation;
  stopped.codeState = kCodeIdle;
  stopped.rejectReason = 1;
  stopped.result = event.result;
  EmitLastEvent(stopped);
}

}  // namespace zephcastlane::rtmp
