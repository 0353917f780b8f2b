// Keeps one SessionConnectionRuntime per AirPlay sender between the public runtime and
// the listener engine: admits or refuses senders, gives them ids, routes their media to
// the connection's channels and ends connections, reporting through nine handlers.
#ifndef CASTLANE_AIRPLAY_RUNTIME_LISTENER_RUNTIME_H
#define CASTLANE_AIRPLAY_RUNTIME_LISTENER_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "airplay/runtime/listener_engine.h"
#include "airplay/runtime/listener_records.h"
#include "airplay/runtime/session_connection_records.h"
#include "airplay/runtime/session_connection_runtime.h"
#include "base/mutex.h"
#include "base/thread_annotations.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

class ListenerRuntime {
 public:
  using SnapshotHandler = std::function<void(const SessionConnectionSnapshot&)>;
  using CapabilityHandler = std::function<CapabilityResult(const CapabilityRequest&)>;
  using FactsHandler = std::function<void(const SessionConnectionSnapshot&)>;
  using ListenerErrorHandler = std::function<void(ListenerError, std::int32_t)>;

  enum State : std::int32_t { kIdle = 0, kStarting = 1, kRunning = 2, kStopping = 3 };

  explicit ListenerRuntime(std::unique_ptr<ListenerEngine> engine);
  ~ListenerRuntime();
  ListenerRuntime(const ListenerRuntime&) = delete;
  ListenerRuntime& operator=(const ListenerRuntime&) = delete;

  void SetAdmissionRequestHandler(AdmissionRequestHandler handler);
  void SetSnapshotHandler(SnapshotHandler handler);
  void SetCapabilityHandler(CapabilityHandler handler);
  void SetFactsHandler(FactsHandler handler);
  void SetAudioEventHandler(AudioEventHandler handler);
  void SetVideoEventHandler(VideoEventHandler handler);
  void SetSessionStoppingHandler(SessionTerminalHandler handler);
  void SetSessionEndedHandler(SessionTerminalHandler handler);
  void SetListenerErrorHandler(ListenerErrorHandler handler);

  zephcc_result_e Start(const ListenerConfig& config);
  // Always 0. From a protocol-core thread the wait for the core's threads runs on a
  // thread of the listener's own, joined by the next Start, Stop or the destructor.
  zephcc_result_e Stop();
  zephcc_result_e ResolveAdmission(const AdmissionDecision& decision);
  zephcc_result_e DisconnectPeer(const std::string& deviceId);
  zephcc_result_e ReportDecoderUnavailable(const std::string& deviceId);
  std::int32_t GetState() const;

 private:
  // Handlers are read under stateMutex_ on core threads; every setter swaps one in under it.
  // Slots are named by member pointer, so the guarded handler is touched only under the lock.
  template <typename Handler>
  void Store(Handler ListenerRuntime::*slot, Handler handler) {
    base::MutexLock lock(stateMutex_);
    this->*slot = std::move(handler);
  }

  using ConnectionPtr = std::shared_ptr<SessionConnectionRuntime>;

  ListenerEngineCallbacks MakeEngineCallbacks();
  void ReportListenerError(ListenerError kind, std::int32_t code);
  void FinishConnection(const ConnectionPtr& connection);
  void StopEngine();
  void JoinDeferredStop();
  // The connection of a device id, with one handler copied under the state mutex.
  template <typename Handler>
  ConnectionPtr Lookup(const std::string& deviceId, Handler ListenerRuntime::*slot, Handler* copy);

  // Engine callbacks.
  bool OnRequestAdmission(const AcceptedConnection& connection);
  void OnSessionReady(const std::string& deviceId);
  void OnConnectionClosed(const std::string& deviceId);
  void OnConnectionLost(const std::string& deviceId, std::int32_t timeouts);
  void OnStreamsTornDown(const std::string& deviceId, bool audio, bool video);
  CapabilityResult OnQueryDisplay(const CapabilityRequest& request);
  void OnVideoChannelLost(const std::string& deviceId, bool wasReset);
  void OnVideoUnsupported(const std::string& deviceId);
  template <typename Operation>
  void WithAudio(const std::string& deviceId, Operation operation);
  template <typename Operation>
  void WithVideo(const std::string& deviceId, Operation operation);

  const std::unique_ptr<ListenerEngine> engine_;
  // Held across the engine's start and stop; always taken before stateMutex_.
  base::Mutex lifecycleMutex_ ACQUIRED_BEFORE(stateMutex_);
  // Joins the engine stop that a stop from a core thread could not wait for itself.
  base::Mutex deferredStopMutex_;
  std::thread deferredStop_ GUARDED_BY(deferredStopMutex_);

  mutable base::Mutex stateMutex_;
  State state_ GUARDED_BY(stateMutex_) = kIdle;
  ListenerConfig config_ GUARDED_BY(stateMutex_);
  AdmissionRequestHandler admissionHandler_ GUARDED_BY(stateMutex_);
  SnapshotHandler snapshotHandler_ GUARDED_BY(stateMutex_);
  CapabilityHandler capabilityHandler_ GUARDED_BY(stateMutex_);
  FactsHandler factsHandler_ GUARDED_BY(stateMutex_);
  AudioEventHandler audioHandler_ GUARDED_BY(stateMutex_);
  VideoEventHandler videoHandler_ GUARDED_BY(stateMutex_);
  SessionTerminalHandler stoppingHandler_ GUARDED_BY(stateMutex_);
  SessionTerminalHandler endedHandler_ GUARDED_BY(stateMutex_);
  ListenerErrorHandler errorHandler_ GUARDED_BY(stateMutex_);
  std::unordered_set<std::string> knownDevices_ GUARDED_BY(stateMutex_);
  std::unordered_map<std::string, ConnectionPtr> connections_ GUARDED_BY(stateMutex_);
  std::unordered_map<std::uint64_t, std::weak_ptr<SessionConnectionRuntime>> pendingAdmissions_
      GUARDED_BY(stateMutex_);
  std::uint64_t nextConnectionNumber_ GUARDED_BY(stateMutex_) = 1;
  std::uint64_t nextSessionNumber_ GUARDED_BY(stateMutex_) = 1;
  std::uint64_t nextAdmissionRequestId_ GUARDED_BY(stateMutex_) = 1;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_LISTENER_RUNTIME_H
