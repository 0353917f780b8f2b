// Starting, stopping and cleaning up the media server of one host.

#include "rtmp/rtmp_media_server_host.h"

#include "rtmp/rtmp_callback_registration.h"

namespace zephcastlane::rtmp {
namespace {

// Which host of the process holds the media server, and the generation counter shared by
// all hosts. Process-wide and never destroyed.
struct RtmpHostRegistry {
  std::mutex mutex;
  RtmpMediaServerHost* activeHost = nullptr;
  uint64_t lastGeneration = 0;

  static RtmpHostRegistry& Instance() {
    static auto* const registry = new RtmpHostRegistry();
    return *registry;
  }
};

constexpr int kTerminateTimeoutMs = 2000;

bool IsResting(RtmpHostState state) {
  return state == kRtmpHostIdle || state == kRtmpHostStopped || state == kRtmpHostUnsupported;
}

}  // namespace

RtmpMediaServerHost::RtmpMediaServerHost() : RtmpMediaServerHost(MakeDefaultMediaServerOps()) {}

RtmpMediaServerHost::RtmpMediaServerHost(const RtmpMediaServerOps& ops) : ops_(ops) {}

RtmpMediaServerHost::~RtmpMediaServerHost() {
  Stop();
  JoinControlThread();
}

RtmpHostStatus RtmpMediaServerHost::GetStatus() {
  std::lock_guard<std::mutex> lock(mutex_);
  RtmpHostStatus status;
  status.state = state_;
  status.generation = generation_;
  status.lastResult = lastResult_;
  status.boundPort = boundPort_;
  status.controlThreadId = controlThreadId_;
  return status;
}

zephcc_result_e RtmpMediaServerHost::StartAsync(EventCallback eventCallback, bool packets, LogCallback logCallback) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kRtmpHostStarting && state_ != kRtmpHostRunning && state_ != kRtmpHostStopping) {
      logCallback_ = std::move(logCallback);
    }
  }
  Trace(1, "host.start", "begin");
  if (!ops_.available) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      state_ = kRtmpHostUnsupported;
      lastResult_ = ZEPHCC_RESULT_UNSUPPORTED;
      boundPort_ = 0;
    }
    Trace(2, "host.start", "unsupported");
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  const bool incomplete = !ops_.Initialize || !ops_.SetStreamChangedCallback || !ops_.SetLogCallback ||
                          !ops_.StartServer || !ops_.GetRtmpPort || !ops_.DisableStream || !ops_.AllowStream ||
                          !ops_.StopServer || !ops_.Terminate || (packets && !ops_.SetPacketCallback);
  if (incomplete) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      state_ = kRtmpHostFailed;
      lastResult_ = ZEPHCC_RESULT_INTERNAL_ERROR;
      boundPort_ = 0;
      packetsEnabled_ = packets;
    }
    Trace(3, "host.start", "incomplete_api");
    return ZEPHCC_RESULT_INTERNAL_ERROR;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == kRtmpHostStarting || state_ == kRtmpHostRunning) return ZEPHCC_RESULT_OK;
    if (state_ == kRtmpHostStopping) return ZEPHCC_RESULT_BAD_STATE;
  }
  uint64_t generation = 0;
  RtmpCallbackRegistration* registration = nullptr;
  {
    RtmpHostRegistry& registry = RtmpHostRegistry::Instance();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (registry.activeHost == this) return ZEPHCC_RESULT_BAD_STATE;
    if (registry.activeHost != nullptr) return ZEPHCC_RESULT_ALREADY_EXISTS;
    registry.lastGeneration = registry.lastGeneration == UINT64_MAX ? 1 : registry.lastGeneration + 1;
    generation = registry.lastGeneration;
    registration = RtmpCallbackRegistration::Create(this, generation);
    registry.activeHost = this;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    generation_ = generation;
    eventCallback_ = std::move(eventCallback);
    registration_ = registration;
    state_ = kRtmpHostStarting;
    lastResult_ = ZEPHCC_RESULT_OK;
    boundPort_ = 0;
    packetsEnabled_ = packets;
  }
  auto releaseClaim = [this, generation] {
    DeactivateCallbackRegistration();
    RtmpHostRegistry& registry = RtmpHostRegistry::Instance();
    std::lock_guard<std::mutex> registryLock(registry.mutex);
    std::lock_guard<std::mutex> lock(mutex_);
    if (registry.activeHost == this && generation == generation_) registry.activeHost = nullptr;
  };
  if (!StartControlThread()) {
    releaseClaim();
    SetStateForGeneration(generation, kRtmpHostFailed, ZEPHCC_RESULT_INTERNAL_ERROR, 0);
    return ZEPHCC_RESULT_INTERNAL_ERROR;
  }
  if (!EnqueueControlTask("service_start", [this, generation] { RunServiceStart(generation); }, true)) {
    releaseClaim();
    SetStateForGeneration(generation, kRtmpHostFailed, ZEPHCC_RESULT_INTERNAL_ERROR, 0);
    return ZEPHCC_RESULT_INTERNAL_ERROR;
  }
  Trace(1, "host.start", "queued", 0, "service_start");
  return ZEPHCC_RESULT_OK;
}

void RtmpMediaServerHost::BeginStage(int level, const char* stage) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    blockingStage_ = stage;
  }
  Trace(level, stage, "begin");
}

void RtmpMediaServerHost::EndStage(int level, const char* stage, const std::string& detail) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    blockingStage_.clear();
  }
  Trace(level, stage, "end", 0, nullptr, detail);
}

void RtmpMediaServerHost::FailStart(uint64_t generation) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation == generation_) {
      state_ = kRtmpHostStopping;
      lastResult_ = ZEPHCC_RESULT_IO_ERROR;
      boundPort_ = 0;
    }
  }
  CleanupMediaServer(generation, kRtmpHostFailed, ZEPHCC_RESULT_IO_ERROR, false);
  DeliverLifecycleEvent(kStartFailed, generation, ZEPHCC_RESULT_IO_ERROR);
}

void RtmpMediaServerHost::RunServiceStart(uint64_t generation) {
  RtmpCallbackRegistration* registration = nullptr;
  bool packets = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool current = generation != 0 && generation == generation_ && state_ == kRtmpHostStarting;
    if (current) {
      registration = registration_;
      packets = packetsEnabled_;
    }
  }
  if (!IsGenerationInState(generation, kRtmpHostStarting)) {
    CleanupMediaServer(generation, kRtmpHostStopped, ZEPHCC_RESULT_OK, true);
    return;
  }
  if (registration == nullptr) {
    CleanupMediaServer(generation, kRtmpHostFailed, ZEPHCC_RESULT_INTERNAL_ERROR, false);
    DeliverLifecycleEvent(kStartFailed, generation, ZEPHCC_RESULT_INTERNAL_ERROR);
    return;
  }
  BeginStage(0, "callback_registration.activate");
  {
    std::lock_guard<std::mutex> lock(registration->mutex);
    registration->host = this;
    registration->active = true;
  }
  EndStage(0, "callback_registration.activate");
  BeginStage(0, "MediaServer_SetStreamChangedCallback");
  ops_.SetStreamChangedCallback(OnMediaServerStreamChanged, registration);
  EndStage(0, "MediaServer_SetStreamChangedCallback");
  BeginStage(0, "MediaServer_SetLogCallback");
  ops_.SetLogCallback(OnMediaServerLog, registration);
  EndStage(0, "MediaServer_SetLogCallback");
  if (ops_.SetPacketCallback) {
    BeginStage(0, "MediaServer_SetPacketCallback");
    if (packets) {
      ops_.SetPacketCallback(OnMediaServerPacket, registration);
    } else {
      ops_.SetPacketCallback(nullptr, nullptr);
    }
    EndStage(0, "MediaServer_SetPacketCallback", std::string("enabled=") + (packets ? "1" : "0"));
  }
  BeginStage(1, "MediaServer_Initialize");
  int rc = ops_.Initialize();
  EndStage(1, "MediaServer_Initialize", "vendor_result=" + std::to_string(rc));
  if (rc != 0) {
    FailStart(generation);
    return;
  }
  initialized_ = true;
  if (!IsGenerationInState(generation, kRtmpHostStarting)) {
    CleanupMediaServer(generation, kRtmpHostStopped, ZEPHCC_RESULT_OK, true);
    return;
  }
  BeginStage(1, "MediaServer_StartServer");
  rc = ops_.StartServer();
  EndStage(1, "MediaServer_StartServer", "vendor_result=" + std::to_string(rc));
  if (rc != 0) {
    FailStart(generation);
    return;
  }
  serverStarted_ = true;
  int port = 0;
  BeginStage(1, "MediaServer_GetRtmpPort");
  rc = ops_.GetRtmpPort(&port);
  EndStage(1, "MediaServer_GetRtmpPort", "vendor_result=" + std::to_string(rc) + " port=" + std::to_string(port));
  if (rc == 0 && port > 0) {
    if (IsGenerationInState(generation, kRtmpHostStarting)) {
      SetStateForGeneration(generation, kRtmpHostRunning, ZEPHCC_RESULT_OK, port);
      DeliverLifecycleEvent(kServerStarted, generation, ZEPHCC_RESULT_OK, port);
    } else {
      CleanupMediaServer(generation, kRtmpHostStopped, ZEPHCC_RESULT_OK, true);
    }
    return;
  }
  FailStart(generation);
}

zephcc_result_e RtmpMediaServerHost::Stop() {
  Trace(1, "host.stop", "begin");
  std::unique_lock<std::mutex> lock(mutex_);
  const uint64_t generation = generation_;
  const bool loopRuns = controlRunning_;
  const bool onControlThread = loopRuns && IsControlThreadLocked();
  if (IsResting(state_) && !loopRuns) {
    lock.unlock();
    Trace(1, "host.stop", "already_stopped");
    return ZEPHCC_RESULT_OK;
  }
  if (state_ == kRtmpHostStarting || state_ == kRtmpHostRunning) {
    state_ = kRtmpHostStopping;
    lastResult_ = ZEPHCC_RESULT_CANCELED;
    boundPort_ = 0;
  }
  if (loopRuns && !onControlThread) {
    exitRequested_ = true;
    const uint64_t id = NextTaskIdLocked();
    tasks_.push_front(ControlTask{id, "service_stop", [this, generation] { RunStopBarrier(generation); }, true});
    lock.unlock();
    Trace(1, "host.stop_queue_barrier", "queued_front", id, "service_stop");
    wake_.notify_all();
    JoinControlThread();
    Trace(1, "host.stop", "end");
    return ZEPHCC_RESULT_OK;
  }
  if (onControlThread) {
    lock.unlock();
    RunStopBarrier(generation);
    {
      std::lock_guard<std::mutex> relock(mutex_);
      exitRequested_ = true;
    }
    wake_.notify_all();
    Trace(1, "host.stop", "end_on_control_thread");
    return ZEPHCC_RESULT_OK;
  }
  lock.unlock();
  DeactivateCallbackRegistration();
  {
    RtmpHostRegistry& registry = RtmpHostRegistry::Instance();
    std::lock_guard<std::mutex> registryLock(registry.mutex);
    std::lock_guard<std::mutex> hostLock(mutex_);
    if (registry.activeHost == this && generation == generation_) registry.activeHost = nullptr;
    if (generation == 0 || generation == generation_) {
      state_ = kRtmpHostStopped;
      lastResult_ = ZEPHCC_RESULT_OK;
      boundPort_ = 0;
    }
  }
  Trace(1, "host.stop", "end_no_thread");
  return ZEPHCC_RESULT_OK;
}

void RtmpMediaServerHost::RunStopBarrier(uint64_t generation) {
  RtmpHostState state;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation != generation_) return;
    state = state_;
  }
  if (!IsResting(state)) {
    CleanupMediaServer(generation, kRtmpHostStopped, ZEPHCC_RESULT_OK, state != kRtmpHostFailed);
  }
}

void RtmpMediaServerHost::CleanupMediaServer(uint64_t generation, RtmpHostState finalState, zephcc_result_e result,
                                             bool report) {
  Trace(1, "host.cleanup", "begin");
  if (serverStarted_) {
    BeginStage(1, "MediaServer_StopServer");
    const int rc = ops_.StopServer();
    EndStage(1, "MediaServer_StopServer", "vendor_result=" + std::to_string(rc));
    serverStarted_ = false;
  }
  BeginStage(0, "callback_registration.deactivate");
  DeactivateCallbackRegistration();
  EndStage(0, "callback_registration.deactivate");
  if (ops_.SetPacketCallback) {
    BeginStage(0, "MediaServer_SetPacketCallback.clear");
    ops_.SetPacketCallback(nullptr, nullptr);
    EndStage(0, "MediaServer_SetPacketCallback.clear");
  }
  if (initialized_) {
    BeginStage(1, "MediaServer_Terminate");
    const int rc = ops_.Terminate(kTerminateTimeoutMs);
    EndStage(1, "MediaServer_Terminate", "result=" + std::to_string(rc));
    initialized_ = false;
  }
  {
    RtmpHostRegistry& registry = RtmpHostRegistry::Instance();
    std::lock_guard<std::mutex> registryLock(registry.mutex);
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation == 0 || generation == generation_) {
      state_ = finalState;
      lastResult_ = result;
      boundPort_ = 0;
    }
    if (registry.activeHost == this && generation == generation_) registry.activeHost = nullptr;
  }
  if (report) {
    DeliverLifecycleEvent(kStopped, generation, result);
  }
  Trace(1, "host.cleanup", "end", 0, nullptr, "result=" + std::to_string(result));
}

void RtmpMediaServerHost::SetStateForGeneration(uint64_t generation, RtmpHostState state, zephcc_result_e result,
                                                int32_t port) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (generation != 0 && generation != generation_) return;
  state_ = state;
  lastResult_ = result;
  boundPort_ = port;
}

bool RtmpMediaServerHost::IsGenerationInState(uint64_t generation, RtmpHostState state) {
  std::lock_guard<std::mutex> lock(mutex_);
  return generation != 0 && generation == generation_ && state_ == state;
}

void RtmpMediaServerHost::DeactivateCallbackRegistration() {
  RtmpCallbackRegistration* registration;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    registration = registration_;
  }
  if (registration == nullptr) return;
  std::lock_guard<std::mutex> lock(registration->mutex);
  registration->active = false;
  registration->host = nullptr;
}

}  // namespace zephcastlane::rtmp
