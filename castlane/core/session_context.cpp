#include "core/session_context.h"

#include <utility>

#include "base/log_msg.h"
#include "core/library_frame.h"
#include "core/records/results.h"
#include "core/session_registry.h"

namespace zephcc::core {
namespace {

std::string TextOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

void DeleteSession(void* object) { delete static_cast<SessionContext*>(object); }

// The session whose task the calling thread is running, if any.
thread_local const SessionContext* t_running_session = nullptr;

class RunningSessionScope {
 public:
  explicit RunningSessionScope(const SessionContext* session) : previous_(t_running_session) {
    t_running_session = session;
  }
  ~RunningSessionScope() { t_running_session = previous_; }
  RunningSessionScope(const RunningSessionScope&) = delete;
  RunningSessionScope& operator=(const RunningSessionScope&) = delete;

 private:
  const SessionContext* previous_;
};

}  // namespace

SessionContext::SessionContext(std::shared_ptr<ServiceContext> service,
                               zephcc_service_t* service_handle,
                               const zephcc_session_create_config_t& config)
    : service_(std::move(service)),
      service_handle_(service_handle),
      device_id_(TextOrEmpty(config.device_id)),
      device_key_(TextOrEmpty(config.device_key)),
      route_type_(config.route_type),
      device_family_(config.device_family),
      profile_(config.profile),
      session_key_(TextOrEmpty(config.session_key)),
      android_wired_runtime_(session::android_wired::CreateDefaultAndroidWiredRuntime()),
      ios_wired_runtime_(zephcastlane::ios_wired::CreateDefaultIosWiredRuntime()) {
  start_worker_.Start();
  stop_worker_.Start();
}

SessionContext::~SessionContext() {
  // Tell the runtimes to stop first, so that a start still running on the start worker sees the
  // stop and the join below does not wait for a whole start.
  if (route_type_ == ZEPHCC_ROUTE_ANDROID_WIRED && android_wired_runtime_) {
    session::android_wired::AndroidWiredStopResult stopped;
    android_wired_runtime_->Stop(2, &stopped);
    if (stopped.report && service_ && !stopped.sessionId.empty()) {
      auto* preflight = service_->AndroidWiredPreflightRuntime();
      SessionRegistry* registry = preflight != nullptr ? preflight->Registry() : nullptr;
      if (registry != nullptr) registry->EndState(stopped.sessionId, stopped.state, stopped.resultCode);
    }
  }
  if ((route_type_ == ZEPHCC_ROUTE_WIRELESS_SEND || route_type_ == ZEPHCC_ROUTE_WIRELESS_RECEIVE) &&
      service_ && service_->WirelessSendRuntime() != nullptr) {
    const SessionSnapshot snapshot = MakeSnapshot(2);
    service_->FailPendingProviderRequest(snapshot.sessionId);
    session::wireless_send::WirelessSendPublicResult dropped;
    service_->WirelessSendRuntime()->Stop(snapshot, &dropped);
  }
  if (route_type_ == ZEPHCC_ROUTE_IOS_WIRED && ios_wired_runtime_) ios_wired_runtime_->RequestStop(2);
  // Queued tasks still run to their end; then both threads are joined.
  start_worker_.Stop();
  stop_worker_.Stop();
  if (route_type_ == ZEPHCC_ROUTE_IOS_WIRED && ios_wired_runtime_) ios_wired_runtime_->Stop(2);
  ios_wired_runtime_.reset();
  android_wired_runtime_.reset();
}

void SessionContext::Destroy(SessionContext* session) {
  if (session == nullptr) return;
  if (t_running_session == session) {
    // Joining a worker from itself would never return; the host destroys sessions from its own
    // threads.
    LOG(ERROR) << "zephcc_session_destroy refused: called on one of the session's own workers";
    if (session->service_) session->service_->SetLastResult(ZEPHCC_RESULT_BAD_STATE);
    return;
  }
  DisposeWhenUnwound(&DeleteSession, session);
}

uint64_t SessionContext::MinimumStartOptionsSize() const {
  switch (route_type_) {
    case ZEPHCC_ROUTE_ANDROID_WIRED: return 420;
    case ZEPHCC_ROUTE_IOS_WIRED: return 592;
    case ZEPHCC_ROUTE_WIRELESS_SEND:
    case ZEPHCC_ROUTE_WIRELESS_RECEIVE: return 544;
    default: return 256;
  }
}

bool SessionContext::ServiceStarted() const { return service_ && service_->IsInitialized(); }

zephcc_result_e SessionContext::Record(zephcc_result_e result) {
  return service_->SetLastResult(result);
}

bool SessionContext::ServesRoute(uint32_t route_type) {
  switch (route_type) {
    case ZEPHCC_ROUTE_ANDROID_ADB:
    case ZEPHCC_ROUTE_ANDROID_WIRED:
    case ZEPHCC_ROUTE_IOS_WIRED:
    case ZEPHCC_ROUTE_WIRELESS_SEND:
    case ZEPHCC_ROUTE_WIRELESS_RECEIVE: return true;
    default: return false;
  }
}

zephcc_result_e SessionContext::Post(platform::WorkerTaskRunner& worker, std::function<void()> task) {
  return worker.Post([this, task = std::move(task)] {
    RunningSessionScope scope(this);
    LibraryFrame frame;
    task();
  });
}

void SessionContext::StoreRouteResultLocked(const std::string& session_id, uint32_t state) {
  if (!session_id.empty()) session_id_ = session_id;
  state_ = state;
}

SessionIdentity SessionContext::IdentityLocked() const {
  return SessionIdentity{route_type_, session_id_, session_key_, device_id_, device_key_};
}

std::string SessionContext::SessionId() const {
  base::MutexLock lock(mutex_);
  return session_id_;
}

uint32_t SessionContext::State() const {
  base::MutexLock lock(mutex_);
  return state_;
}

session::android_adb::AndroidAdbRouteOrchestrationRequest SessionContext::MakeAndroidAdbRequest(
    const zephcc_session_start_options_t& options) {
  base::MutexLock lock(mutex_);
  return BuildAndroidAdbRequest(IdentityLocked(), options,
                                RequestCallbackTarget{service_.get(), service_handle_});
}

session::android_wired::AndroidWiredStartPreflightRequest SessionContext::MakeAndroidWiredRequest(
    const zephcc_session_start_options_t& options) {
  base::MutexLock lock(mutex_);
  return BuildAndroidWiredRequest(IdentityLocked(), options);
}

zephcastlane::ios_wired::IosWiredPublicStartRequest SessionContext::MakeIosWiredRequest(
    const zephcc_session_start_options_t& options) {
  base::MutexLock lock(mutex_);
  return BuildIosWiredRequest(IdentityLocked(), options);
}

session::wireless_send::WirelessSendPublicStartRequest SessionContext::MakeWirelessSendRequest(
    const zephcc_session_start_options_t& options) {
  base::MutexLock lock(mutex_);
  SessionIdentity identity = IdentityLocked();
  auto request = BuildWirelessSendRequest(identity, options,
                                          RequestCallbackTarget{service_.get(), service_handle_});
  session_id_ = identity.sessionId;
  return request;
}

void SessionContext::ReplaceAndroidWiredRuntime(
    std::unique_ptr<session::android_wired::AndroidWiredSessionRuntime> runtime) {
  auto old = std::move(android_wired_runtime_);
  android_wired_runtime_ = std::move(runtime);
}

void SessionContext::ReplaceIosWiredRuntime(
    std::unique_ptr<zephcastlane::ios_wired::IosWiredPublicRuntime> runtime) {
  auto old = std::move(ios_wired_runtime_);
  ios_wired_runtime_ = std::move(runtime);
}

}  // namespace zephcc::core
