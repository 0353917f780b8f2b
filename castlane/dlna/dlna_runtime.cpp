#include "dlna/dlna_runtime.h"

#include "dlna/dlna_event_record.h"

namespace zephcc::session::dlna {
namespace {
constexpr std::uint32_t kPlatformCode = 3;
}  // namespace

DlnaRuntime::DlnaRuntime(std::unique_ptr<IDlnaEngine> engine, TimerFactory timerFactory)
    : engine_(std::move(engine)), timer_factory_(std::move(timerFactory)), timer_queue_(mutex_) {}

DlnaRuntime::~DlnaRuntime() {
  Stop();
  {
    std::unique_lock<std::shared_mutex> guard(lifeline_->mutex);
    lifeline_->alive = false;
  }
  std::unique_ptr<IDlnaEngine> engine;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    sessions_.clear();
    engine = std::move(engine_);
  }
  // Destroyed without the lock: it joins the threads that run control actions, and an action
  // that came in late waits for this lock, then finds the runtime stopped.
  engine.reset();
}

void DlnaRuntime::SetEventCallback(EventCallback callback) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  event_callback_ = std::move(callback);
}

void DlnaRuntime::SetProviderRequestCallback(ProviderRequestCallback callback) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  provider_callback_ = std::move(callback);
}

zephcc_result_e DlnaRuntime::GetPlatformCapabilities(zephcc_dlna_platform_capabilities_t* capabilities) {
  if (capabilities == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  capabilities->platform = kPlatformCode;
  for (std::uint8_t& flag : capabilities->flags) flag = 1;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e DlnaRuntime::Start(const zephcc_dlna_service_config_t& config) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return StartLocked(config);
}

zephcc_result_e DlnaRuntime::StartLocked(const zephcc_dlna_service_config_t& config) {
  if (started_) return ZEPHCC_RESULT_OK;
  if (stopping_) return ZEPHCC_RESULT_BAD_STATE;
  if (!engine_ || !timer_factory_ || config.service_name == nullptr || config.service_name[0] == '\0') {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  service_name_ = config.service_name;
  admission_time_span_ms_ = config.admission_time_span_ms;
  pending_renderer_ids_.clear();
  starting_ = true;
  EngineCallbacks callbacks;
  callbacks.onDeviceAnnounced = [this](const std::string& id) { OnDeviceAnnounced(id); };
  callbacks.onControllerAction = [this](const std::string& id, const ControllerAction& action) {
    return OnControllerAction(id, action);
  };
  // The lock stays held: an announcement made inside this call re-enters it and is queued.
  const zephcc_result_e result = engine_->Start(service_name_, std::move(callbacks));
  starting_ = false;
  if (result != ZEPHCC_RESULT_OK) {
    EmitServiceEvent(kKindError, kReasonStartFailed);
    pending_renderer_ids_.clear();
    return result;
  }
  started_ = true;
  EmitServiceEvent(kKindServiceStarted, kReasonOk);
  std::vector<std::string> announced;
  announced.swap(pending_renderer_ids_);
  for (const auto& id : announced) CreateSession(id);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e DlnaRuntime::Stop() {
  std::unique_lock<std::recursive_mutex> lock(mutex_);
  if ((!started_ && !starting_) || stopping_) return ZEPHCC_RESULT_OK;
  stopping_ = true;
  pending_cleanup_completions_.clear();
  for (auto& [id, entry] : sessions_) {
    if (!entry->cleanup->IsFinished()) entry->cleanup->RequestClose();
  }
  lock.unlock();
  const zephcc_result_e stopped = engine_ ? engine_->Stop() : ZEPHCC_RESULT_OK;
  lock.lock();
  std::vector<std::pair<std::string, std::uint64_t>> completions;
  completions.swap(pending_cleanup_completions_);
  for (const auto& [id, generation] : completions) {
    if (SessionEntry* entry = FindSessionLocked(id)) {
      entry->cleanup->CompleteCleanupAction(generation, stopped == ZEPHCC_RESULT_OK);
    }
  }
  starting_ = false;
  started_ = false;
  stopping_ = false;
  if (event_callback_) EmitServiceEvent(kKindServiceStopped, kReasonOk);
  return stopped;
}

zephcc_result_e DlnaRuntime::Restart(const zephcc_dlna_service_config_t& config) {
  const zephcc_result_e stopped = Stop();
  if (stopped != ZEPHCC_RESULT_OK) return stopped;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  sessions_.clear();
  return StartLocked(config);
}

void DlnaRuntime::EmitServiceEvent(std::uint32_t kind, std::uint32_t reason) {
  if (!event_callback_) return;
  zephcc_event_t event =
      MakeDlnaEvent(reason == kReasonOk ? ZEPHCC_EVENT_STARTED : ZEPHCC_EVENT_ERROR, kind, reason);
  event_callback_(event);
}

}  // namespace zephcc::session::dlna
