#include "airplay/runtime/listener_runtime.h"

#include <utility>
#include <vector>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/core_callback_scope.h"

namespace zephcastlane::ios_airplay {
namespace {

constexpr const char* kConnectionIdPrefix = "airplay-connection-";
constexpr const char* kSessionIdPrefix = "airplay-session-";
// The protocol core ignores this start argument; the listener always hands it 1000.
constexpr std::int32_t kReservedValue = 1000;
constexpr std::int32_t kDefaultMaxNtpTimeouts = 10;
constexpr std::uint32_t kPlatformSupportCode = kAirPlayPlatformCode;

}  // namespace

ListenerRuntime::ListenerRuntime(std::unique_ptr<ListenerEngine> engine)
    : engine_(std::move(engine)) {}

ListenerRuntime::~ListenerRuntime() {
  Stop();
  JoinDeferredStop();
}

void ListenerRuntime::SetAdmissionRequestHandler(AdmissionRequestHandler handler) {
  Store(&ListenerRuntime::admissionHandler_, std::move(handler));
}

void ListenerRuntime::SetSnapshotHandler(SnapshotHandler handler) {
  Store(&ListenerRuntime::snapshotHandler_, std::move(handler));
}

void ListenerRuntime::SetCapabilityHandler(CapabilityHandler handler) {
  Store(&ListenerRuntime::capabilityHandler_, std::move(handler));
}

void ListenerRuntime::SetFactsHandler(FactsHandler handler) {
  Store(&ListenerRuntime::factsHandler_, std::move(handler));
}

void ListenerRuntime::SetAudioEventHandler(AudioEventHandler handler) {
  Store(&ListenerRuntime::audioHandler_, std::move(handler));
}

void ListenerRuntime::SetVideoEventHandler(VideoEventHandler handler) {
  Store(&ListenerRuntime::videoHandler_, std::move(handler));
}

void ListenerRuntime::SetSessionStoppingHandler(SessionTerminalHandler handler) {
  Store(&ListenerRuntime::stoppingHandler_, std::move(handler));
}

void ListenerRuntime::SetSessionEndedHandler(SessionTerminalHandler handler) {
  Store(&ListenerRuntime::endedHandler_, std::move(handler));
}

void ListenerRuntime::SetListenerErrorHandler(ListenerErrorHandler handler) {
  Store(&ListenerRuntime::errorHandler_, std::move(handler));
}

std::int32_t ListenerRuntime::GetState() const {
  base::MutexLock lock(stateMutex_);
  return state_;
}

zephcc_result_e ListenerRuntime::Start(const ListenerConfig& config) {
  if (kPlatformSupportCode == kAirPlayPlatformUnsupported) {
    ReportListenerError(kListenerPlatformUnsupported, 0);
    return kResultUnsupported;
  }
  if (!engine_ || config.name.empty()) {
    ReportListenerError(kListenerConfigurationInvalid, 0);
    return kResultInvalidArgument;
  }
  ListenerConfig stored = config;
  stored.reservedValue = kReservedValue;
  if (stored.maxNtpTimeouts == 0) stored.maxNtpTimeouts = kDefaultMaxNtpTimeouts;
  {
    base::MutexLock lock(stateMutex_);
    if (state_ == kRunning) return kResultOk;
    if (state_ != kIdle) return kResultBadState;
    state_ = kStarting;
    config_ = stored;
    knownDevices_.clear();
  }
  // An engine stop handed to our own thread has finished once the state is idle again.
  JoinDeferredStop();
  const ListenerEngineCallbacks callbacks = MakeEngineCallbacks();

  base::MutexLock lifecycle(lifecycleMutex_);
  {
    base::MutexLock lock(stateMutex_);
    if (state_ != kStarting) return kResultBadState;  // a Stop came in between
  }
  const zephcc_result_e result = engine_->Start(stored, callbacks);
  base::MutexLock lock(stateMutex_);
  if (result != kResultOk) {
    if (state_ == kStarting) {
      knownDevices_.clear();
      state_ = kIdle;
    }
    return result;
  }
  if (state_ == kStarting) state_ = kRunning;
  return kResultOk;
}

zephcc_result_e ListenerRuntime::Stop() {
  std::vector<ConnectionPtr> connections;
  SessionTerminalHandler stopping;
  {
    base::MutexLock lock(stateMutex_);
    if (state_ == kIdle) {
      knownDevices_.clear();
      connections_.clear();
      pendingAdmissions_.clear();
      return kResultOk;
    }
    state_ = kStopping;
    connections.reserve(connections_.size());
    for (const auto& [deviceId, connection] : connections_) connections.push_back(connection);
    stopping = stoppingHandler_;
  }
  for (const auto& connection : connections) {
    connection->RequestStop(kTerminalListenerStopping, false, 0, stopping);
    FinishConnection(connection);
  }

  if (!CoreCallbackScope::IsActive()) {
    JoinDeferredStop();
    StopEngine();
    return kResultOk;
  }
  // The core's stop waits for the thread we are running on: let a thread of our own wait.
  base::MutexLock lock(deferredStopMutex_);
  if (!deferredStop_.joinable()) deferredStop_ = std::thread([this] { StopEngine(); });
  return kResultOk;
}

void ListenerRuntime::StopEngine() {
  base::MutexLock lifecycle(lifecycleMutex_);
  if (engine_) engine_->Stop();
  base::MutexLock lock(stateMutex_);
  knownDevices_.clear();
  connections_.clear();
  pendingAdmissions_.clear();
  state_ = kIdle;
}

void ListenerRuntime::JoinDeferredStop() {
  std::thread finished;
  {
    base::MutexLock lock(deferredStopMutex_);
    finished = std::move(deferredStop_);
  }
  if (finished.joinable()) finished.join();
}

void ListenerRuntime::ReportListenerError(ListenerError kind, std::int32_t code) {
  ListenerErrorHandler handler;
  {
    base::MutexLock lock(stateMutex_);
    handler = errorHandler_;
  }
  if (handler) handler(kind, code);
}

void ListenerRuntime::FinishConnection(const ConnectionPtr& connection) {
  SessionTerminalHandler ended;
  {
    base::MutexLock lock(stateMutex_);
    ended = endedHandler_;
  }
  if (!ended) return;
  const SessionConnectionSnapshot snapshot = connection->Snapshot();
  if (!snapshot.terminalCompleted || snapshot.terminalReason == kTerminalNone) return;
  try {
    ended(SessionTerminalEvent{snapshot.connectionId, snapshot.sessionId, snapshot.deviceId,
                               snapshot.model, snapshot.name, snapshot.terminalReason,
                               snapshot.terminalFlag, snapshot.terminalCode});
  } catch (...) {
  }
}

template <typename Handler>
ListenerRuntime::ConnectionPtr ListenerRuntime::Lookup(const std::string& deviceId,
                                                       Handler ListenerRuntime::*slot,
                                                       Handler* copy) {
  base::MutexLock lock(stateMutex_);
  const auto found = connections_.find(deviceId);
  if (found == connections_.end()) return nullptr;
  *copy = this->*slot;
  return found->second;
}

template <typename Operation>
void ListenerRuntime::WithAudio(const std::string& deviceId, Operation operation) {
  AudioEventHandler handler;
  if (const ConnectionPtr connection =
          Lookup(deviceId, &ListenerRuntime::audioHandler_, &handler)) {
    operation(*connection, handler);
  }
}

template <typename Operation>
void ListenerRuntime::WithVideo(const std::string& deviceId, Operation operation) {
  VideoEventHandler handler;
  if (const ConnectionPtr connection =
          Lookup(deviceId, &ListenerRuntime::videoHandler_, &handler)) {
    operation(*connection, handler);
  }
}

ListenerEngineCallbacks ListenerRuntime::MakeEngineCallbacks() {
  ListenerEngineCallbacks callbacks;
  {
    base::MutexLock lock(stateMutex_);
    callbacks.log = config_.log;
  }
  callbacks.request_admission = [this](const AcceptedConnection& c) { return OnRequestAdmission(c); };
  callbacks.session_ready = [this](const std::string& id) { OnSessionReady(id); };
  callbacks.connection_closed = [this](const std::string& id) { OnConnectionClosed(id); };
  callbacks.connection_lost = [this](const std::string& id, std::int32_t timeouts) {
    OnConnectionLost(id, timeouts);
  };
  callbacks.streams_torn_down = [this](const std::string& id, bool audio, bool video) {
    OnStreamsTornDown(id, audio, video);
  };
  callbacks.query_display = [this](const CapabilityRequest& r) { return OnQueryDisplay(r); };
  callbacks.audio_started = [this](const std::string& id, std::int32_t type) {
    WithAudio(id, [&](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.ReportAudioFormat(type, h);
    });
  };
  callbacks.audio_ended = [this](const std::string& id) {
    WithAudio(id, [&](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.audio().ReportStopped(h);
    });
  };
  callbacks.audio_data = [this](const std::string& id, const AudioPacketInput& packet) {
    WithAudio(id, [&](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.PushAudioPacket(packet, h);
    });
  };
  callbacks.audio_flushed = [this](const std::string& id) {
    WithAudio(id, [&](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.audio().ReportFlush(h);
    });
  };
  callbacks.audio_volume = [this](const std::string& id, float volume) {
    WithAudio(id, [&](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.audio().ReportVolume(volume, h);
    });
  };
  callbacks.audio_metadata = [this](const std::string& id, const std::uint8_t* data,
                                    std::uint64_t count) {
    WithAudio(id, [&](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.audio().ReportMetadata(data, count, h);
    });
  };
  callbacks.audio_cover_art = [this](const std::string& id, const std::uint8_t* data,
                                     std::uint64_t count) {
    WithAudio(id, [&](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.audio().ReportCoverArt(data, count, h);
    });
  };
  callbacks.audio_progress = [this](const std::string& id, std::uint32_t start,
                                    std::uint32_t current, std::uint32_t end) {
    WithAudio(id, [&](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.audio().ReportProgress(start, current, end, h);
    });
  };
  callbacks.video_data = [this](const std::string& id, const VideoPacketInput& packet) {
    WithVideo(id, [&](SessionConnectionRuntime& c, const VideoEventHandler& h) {
      c.PushVideoPacket(packet, h);
    });
  };
  callbacks.video_paused = [this](const std::string& id) {
    WithVideo(id, [&](SessionConnectionRuntime& c, const VideoEventHandler& h) {
      c.ReportVideoPaused(h);
    });
  };
  callbacks.video_resumed = [this](const std::string& id) {
    WithVideo(id, [&](SessionConnectionRuntime& c, const VideoEventHandler& h) {
      c.ReportVideoResumed(h);
    });
  };
  callbacks.video_size = [this](const std::string& id, float sw, float sh, float w, float h) {
    WithVideo(id, [&](SessionConnectionRuntime& c, const VideoEventHandler& handler) {
      c.ReportVideoSize(sw, sh, w, h, handler);
    });
  };
  callbacks.video_channel_lost = [this](const std::string& id, bool wasReset) {
    OnVideoChannelLost(id, wasReset);
  };
  callbacks.video_unsupported = [this](const std::string& id) { OnVideoUnsupported(id); };
  callbacks.video_codec = [this](const std::string& id, std::int32_t codec) {
    WithVideo(id, [&](SessionConnectionRuntime& c, const VideoEventHandler& h) {
      c.ReportVideoCodec(codec, h);
    });
  };
  callbacks.report_error = [this](std::int32_t code) {
    ReportListenerError(kListenerEngineError, code);
  };
  return callbacks;
}

bool ListenerRuntime::OnRequestAdmission(const AcceptedConnection& accepted) {
  ConnectionPtr connection;
  AdmissionRequestHandler admission;
  std::uint64_t requestId = 0;
  std::uint32_t timeoutMs = 0;
  {
    base::MutexLock lock(stateMutex_);
    if (state_ != kRunning || accepted.deviceId.empty() ||
        knownDevices_.count(accepted.deviceId) != 0) {
      return false;
    }
    knownDevices_.insert(accepted.deviceId);
    SessionConnectionFacts facts{kConnectionIdPrefix + std::to_string(nextConnectionNumber_++),
                                 kSessionIdPrefix + std::to_string(nextSessionNumber_++),
                                 accepted.deviceId, accepted.model, accepted.name};
    connection = std::make_shared<SessionConnectionRuntime>(std::move(facts));
    connections_[accepted.deviceId] = connection;
    requestId = nextAdmissionRequestId_++;
    pendingAdmissions_[requestId] = connection;
    admission = admissionHandler_;
    timeoutMs = config_.admissionTimeoutMs;
  }

  const bool admitted = connection->RequestAdmission(requestId, timeoutMs, admission);
  const SessionConnectionSnapshot snapshot = connection->Snapshot();

  SnapshotHandler snapshotHandler;
  bool result = false;
  {
    base::MutexLock lock(stateMutex_);
    snapshotHandler = snapshotHandler_;
    pendingAdmissions_.erase(requestId);
    result = admitted && state_ == kRunning && knownDevices_.count(accepted.deviceId) != 0;
    if (!result) {
      // Only this connection's own entries go: the device may have come back meanwhile.
      const auto found = connections_.find(accepted.deviceId);
      if (found == connections_.end() || found->second == connection) {
        knownDevices_.erase(accepted.deviceId);
        if (found != connections_.end()) connections_.erase(found);
      }
    }
  }
  if (snapshotHandler) snapshotHandler(snapshot);
  return result;
}

void ListenerRuntime::OnSessionReady(const std::string& deviceId) {
  FactsHandler facts;
  const ConnectionPtr connection = Lookup(deviceId, &ListenerRuntime::factsHandler_, &facts);
  if (!connection) return;
  if (connection->MarkActive() == kResultOk && facts) facts(connection->Snapshot());
}

void ListenerRuntime::OnConnectionClosed(const std::string& deviceId) {
  ConnectionPtr connection;
  SessionTerminalHandler stopping;
  {
    base::MutexLock lock(stateMutex_);
    const auto found = connections_.find(deviceId);
    if (found != connections_.end()) {
      connection = found->second;
      connections_.erase(found);
    }
    knownDevices_.erase(deviceId);
    for (auto entry = pendingAdmissions_.begin(); entry != pendingAdmissions_.end();) {
      const ConnectionPtr waiting = entry->second.lock();
      if (!waiting || waiting == connection) {
        entry = pendingAdmissions_.erase(entry);
      } else {
        ++entry;
      }
    }
    stopping = stoppingHandler_;
  }
  if (!connection) return;
  const std::int32_t state = connection->Snapshot().state;
  if (state == kConnectionNew || state == kConnectionAwaitingAdmission) {
    // The admission wait ends as canceled and its refusal reports the session's end.
    connection->CancelAdmission(kAdmissionCanceled);
    return;
  }
  // Every other session the host was told of ends here, admitted or active: the stopping
  // and ended events follow, once. A sender that tore its session down ended it itself;
  // there is no reason of its own for that, so it reads as the clean stop a host asks for.
  const std::int32_t reason =
      connection->TornDownBySender() ? kTerminalHostDisconnect : kTerminalSenderClosed;
  connection->RequestStop(reason, false, 0, stopping);
  // A connection that a disconnect or stop completed earlier keeps its first reason.
  FinishConnection(connection);
}

void ListenerRuntime::OnConnectionLost(const std::string& deviceId, std::int32_t timeouts) {
  SessionTerminalHandler stopping;
  const ConnectionPtr connection = Lookup(deviceId, &ListenerRuntime::stoppingHandler_, &stopping);
  if (!connection) return;
  std::int32_t limit = kDefaultMaxNtpTimeouts;
  {
    base::MutexLock lock(stateMutex_);
    if (config_.maxNtpTimeouts != 0) limit = config_.maxNtpTimeouts;
  }
  const std::int32_t reason = timeouts >= limit ? kTerminalTimingLimit : kTerminalSenderClosed;
  const zephcc_result_e begun = connection->BeginTerminal(reason, false, timeouts, stopping);
  // The connection stays in the map until the core reports it closed.
  if ((begun == kResultOk || begun == kResultIoError) && engine_) engine_->DisconnectClient(deviceId);
}

void ListenerRuntime::OnStreamsTornDown(const std::string& deviceId, bool audio, bool video) {
  ConnectionPtr connection;
  {
    base::MutexLock lock(stateMutex_);
    const auto found = connections_.find(deviceId);
    if (found != connections_.end()) connection = found->second;
  }
  if (connection) connection->MarkTornDownBySender();
  const bool both = !audio && !video;
  if (audio || both) {
    WithAudio(deviceId, [](SessionConnectionRuntime& c, const AudioEventHandler& h) {
      c.audio().ReportStopped(h);
    });
  }
  if (video || both) {
    WithVideo(deviceId, [](SessionConnectionRuntime& c, const VideoEventHandler& h) {
      c.video().ReportStopped(h);
    });
  }
}

CapabilityResult ListenerRuntime::OnQueryDisplay(const CapabilityRequest& request) {
  const CapabilityResult defaults{request.defaultWidth, request.defaultHeight, request.defaultMaxFps};
  CapabilityHandler handler;
  {
    base::MutexLock lock(stateMutex_);
    handler = capabilityHandler_;
  }
  if (!handler) return defaults;
  try {
    return handler(request);
  } catch (...) {
    return defaults;
  }
}

void ListenerRuntime::OnVideoChannelLost(const std::string& deviceId, bool wasReset) {
  WithVideo(deviceId, [&](SessionConnectionRuntime& c, const VideoEventHandler& h) {
    c.ReportVideoChannelFault(wasReset, h);
  });
  SessionTerminalHandler stopping;
  const ConnectionPtr connection = Lookup(deviceId, &ListenerRuntime::stoppingHandler_, &stopping);
  if (!connection) return;
  const zephcc_result_e begun = connection->BeginTerminal(kTerminalMirrorLost, wasReset, 0, stopping);
  if ((begun == kResultOk || begun == kResultIoError) && engine_) engine_->DisconnectClient(deviceId);
}

void ListenerRuntime::OnVideoUnsupported(const std::string& deviceId) {
  WithVideo(deviceId, [](SessionConnectionRuntime& c, const VideoEventHandler& h) {
    c.ReportVideoUnsupported(h);
  });
  SessionTerminalHandler stopping;
  const ConnectionPtr connection = Lookup(deviceId, &ListenerRuntime::stoppingHandler_, &stopping);
  if (!connection) return;
  const zephcc_result_e begun =
      connection->BeginTerminal(kTerminalCodecUnsupported, false, 0, stopping);
  if ((begun == kResultOk || begun == kResultIoError) && engine_) engine_->DisconnectClient(deviceId);
}

zephcc_result_e ListenerRuntime::ResolveAdmission(const AdmissionDecision& decision) {
  ConnectionPtr connection;
  {
    base::MutexLock lock(stateMutex_);
    const auto found = pendingAdmissions_.find(decision.requestId);
    if (found != pendingAdmissions_.end()) connection = found->second.lock();
  }
  if (!connection) return kResultNotFound;
  return connection->ResolveAdmission(decision);
}

zephcc_result_e ListenerRuntime::DisconnectPeer(const std::string& deviceId) {
  SessionTerminalHandler stopping;
  const ConnectionPtr connection = Lookup(deviceId, &ListenerRuntime::stoppingHandler_, &stopping);
  if (!connection) return kResultNotFound;
  const zephcc_result_e result =
      connection->RequestStop(kTerminalHostDisconnect, false, 0, stopping);
  if (result != kResultInvalidArgument && result != kResultNotFound) {
    // The connection leaves the maps when the core then reports it closed.
    if (engine_) engine_->DisconnectClient(deviceId);
    FinishConnection(connection);
  }
  return result;
}

zephcc_result_e ListenerRuntime::ReportDecoderUnavailable(const std::string& deviceId) {
  AudioEventHandler handler;
  const ConnectionPtr connection = Lookup(deviceId, &ListenerRuntime::audioHandler_, &handler);
  if (!connection) return kResultNotFound;
  return connection->audio().ReportDecoderUnavailable(handler);
}

}  // namespace zephcastlane::ios_airplay
