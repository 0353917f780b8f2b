#include "core/service_context.h"

#include <new>
#include <utility>
#include <vector>

#include "core/library_frame.h"
#include "core/records/event_record.h"
#include "core/records/results.h"

namespace zephcc::core {
namespace {

void DeleteService(void* object) { delete static_cast<ServiceContext*>(object); }

// The shared pointer's deleter: destruction waits until the thread has left the library.
void DisposeService(ServiceContext* service) { DisposeWhenUnwound(&DeleteService, service); }

}  // namespace

ServiceContext::ServiceContext(void* context, void* user_data)
    : context_(context), user_data_(user_data), last_error_(OkErrorInfo()) {}

zephcc_result_e ServiceContext::Create(const zephcc_service_config_t& config,
                                       ServiceContext** out) {
  *out = nullptr;
  try {
    std::unique_ptr<ServiceContext> service(
        new (std::nothrow) ServiceContext(config.context, config.user_data));
    if (service == nullptr) return ZEPHCC_RESULT_INTERNAL_ERROR;
    // The six runtimes, in their fixed order; a failure destroys what was made (in reverse).
    service->adb_ = session::android_adb::CreateAndroidAdbDefaultRuntime();
    service->preflight_ = session::android_wired::CreateAndroidWiredStartPreflightRuntime();
    service->wireless_send_ = session::wireless_send::CreateWirelessSendPublicRuntime();
    service->ios_airplay_ = session::ios_airplay::IosAirPlayPublicRuntime::Create();
    service->dlna_ = session::dlna::DlnaPublicRuntime::Create();
    service->rtmp_ = zephcastlane::rtmp::CreateRtmpServiceRuntime();
    if (!service->adb_ || !service->preflight_ || !service->wireless_send_ ||
        !service->ios_airplay_ || !service->dlna_ || !service->rtmp_) {
      return ZEPHCC_RESULT_INTERNAL_ERROR;
    }
    ServiceContext* raw = service.release();
    // On failure the shared pointer's constructor disposes of raw itself.
    std::shared_ptr<ServiceContext> owner(raw, &DisposeService);
    raw->host_reference_ = std::move(owner);
    *out = raw;
    return ZEPHCC_RESULT_OK;
  } catch (...) {
    return ZEPHCC_RESULT_INTERNAL_ERROR;
  }
}

ServiceContext::~ServiceContext() {
  // The fixed order: the bridge, then the RTMP, DLNA, AirPlay, wireless send, preflight and
  // debug-bridge runtimes. Each slot is emptied before its runtime is destroyed, so a sink that
  // the runtime calls while it stops finds no runtime instead of a half-destroyed one.
  bridge_.reset();
  { auto runtime = std::move(rtmp_); }
  { auto runtime = std::move(dlna_); }
  { auto runtime = std::move(ios_airplay_); }
  { auto runtime = std::move(wireless_send_); }
  { auto runtime = std::move(preflight_); }
  { auto runtime = std::move(adb_); }
  // Then the answer handler map, the provider request table, the dispatcher and the mutexes, as
  // the members go.
}

// ----------------------------------------------------------------------------------------------
// Core
// ----------------------------------------------------------------------------------------------

void ServiceContext::SetLastErrorLocked(uint32_t code, const zephcc_error_info_t& error) {
  last_result_ = code;
  last_error_ = error;
  last_error_.size = kErrorInfoSize;
}

zephcc_result_e ServiceContext::SetLastResult(uint32_t code) {
  base::MutexLock lock(mutex_);
  SetLastErrorLocked(code, PlainErrorInfo(code));
  return ToResult(code);
}

zephcc_result_e ServiceContext::LastResult() const {
  base::MutexLock lock(mutex_);
  return ToResult(last_result_);
}

void ServiceContext::ReadLastError(zephcc_error_info_t* out) const {
  base::MutexLock lock(mutex_);
  *out = last_error_;
  out->size = kErrorInfoSize;
}

bool ServiceContext::IsInitialized() const {
  base::MutexLock lock(mutex_);
  return state_ == kServiceStarted;
}

uint32_t ServiceContext::State() const {
  base::MutexLock lock(mutex_);
  return state_;
}

zephcc_result_e ServiceContext::Start() {
  {
    base::MutexLock lock(mutex_);
    SetLastErrorLocked(0, OkErrorInfo());
    if (state_ == kServiceStarted) return ZEPHCC_RESULT_OK;  // no event
    state_ = kServiceStarted;
  }
  dispatcher_.Enable();
  zephcc_event_t started =
      MakeEvent(NextEventSequence(), ZEPHCC_EVENT_STARTED, 0, nullptr, nullptr, 0, 0, nullptr);
  Dispatch(Handle(), started, false);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e ServiceContext::Stop() {
  {
    base::MutexLock lock(mutex_);
    SetLastErrorLocked(0, OkErrorInfo());
    if (state_ == kServiceCreated || state_ == kServiceStopped) {
      state_ = kServiceStopped;
      return ZEPHCC_RESULT_OK;
    }
    state_ = kServiceStopping;
  }
  // The route runtimes end while the dispatcher still delivers, so the host sees their last
  // events; their results are ignored. Sessions and the session runtimes are not touched.
  if (rtmp_) rtmp_->Stop();
  if (dlna_) dlna_->Stop();
  if (ios_airplay_) ios_airplay_->Stop();
  CancelAllPendingProviderRequests();
  dispatcher_.Disable();  // waits for host calls in flight, except the caller's own
  base::MutexLock lock(mutex_);
  state_ = kServiceStopped;
  SetLastErrorLocked(0, OkErrorInfo());
  return ZEPHCC_RESULT_OK;
}

void ServiceContext::Release() {
  Stop();
  dispatcher_.ClearCallbacks();
  // Giving up the host's ownership destroys the service unless sessions still hold it; when the
  // releasing thread is inside a library call, destruction waits until that call returns.
  std::shared_ptr<ServiceContext> host_reference = std::move(host_reference_);
}

zephcc_result_e ServiceContext::SetCallbacks(const zephcc_service_callbacks_t& callbacks) {
  dispatcher_.SetCallbacks(callbacks.on_event, callbacks.user_data);
  return SetLastResult(0);
}

zephcc_result_e ServiceContext::ClearCallbacks() {
  dispatcher_.ClearCallbacks();
  return SetLastResult(0);
}

uint64_t ServiceContext::NextEventSequence() { return NextSequence(sequence_); }

bool ServiceContext::Dispatch(zephcc_service_t* handle, const zephcc_event_t& event,
                              bool pass_terminal) {
  LibraryFrame frame;
  const bool terminal = pass_terminal &&
                        (event.type == ZEPHCC_EVENT_STATE || event.type == ZEPHCC_EVENT_ERROR) &&
                        IsTerminalState(event.state);
  return dispatcher_.Deliver(handle != nullptr ? handle : Handle(), event, terminal);
}

void ServiceContext::StampAndDispatch(zephcc_service_t* handle, zephcc_event_t& event,
                                      bool pass_terminal) {
  event.sequence = NextEventSequence();
  if (event.timestamp_ms == 0) event.timestamp_ms = SteadyNowMs();
  Dispatch(handle, event, pass_terminal);
}

zephcc_result_e ServiceContext::DeliverEvent(zephcc_service_t* handle, const zephcc_event_t& event) {
  zephcc_event_t copy = event;
  StampAndDispatch(handle, copy, true);
  return ZEPHCC_RESULT_OK;
}

zephcc_event_t ServiceContext::MakeStateEvent(uint32_t route, const char* first_text,
                                              const char* second_text, uint32_t previous_state,
                                              uint32_t state, const zephcc_error_info_t* error) {
  return MakeEvent(NextEventSequence(), ZEPHCC_EVENT_STATE, route, first_text, second_text,
                   previous_state, state, error);
}

// ----------------------------------------------------------------------------------------------
// Provider requests
// ----------------------------------------------------------------------------------------------

zephcc_result_e ServiceContext::RequestProvider(zephcc_service_t* handle, uint32_t kind,
                                                uint32_t route, const char* first_text,
                                                const char* second_text, const char* payload_text,
                                                uint32_t value, AnswerHandler handler,
                                                uint64_t* out_id, const char* request_key,
                                                EventDecorator decorator) {
  if (kind == 0 || out_id == nullptr || !handler) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  *out_id = 0;
  if (!IsInitialized()) return ZEPHCC_RESULT_NOT_INITIALIZED;

  // The texts of this call: the event points at these, so that nothing the table does while the
  // host holds the event can move them.
  const std::string first = first_text != nullptr ? first_text : "";
  const std::string second = second_text != nullptr ? second_text : "";
  const std::string payload = payload_text != nullptr ? payload_text : "";
  const std::string key = request_key != nullptr && request_key[0] != '\0' ? request_key : first;

  const uint64_t id = provider_requests_.Create(kind, route, first, second, payload, value);
  {
    base::MutexLock lock(answer_handlers_mutex_);
    answer_handlers_[id] = AnswerEntry{first, key, std::move(handler)};
  }
  zephcc_event_t event;
  const zephcc_result_e made = provider_requests_.MakeRequestEvent(id, &event);
  if (made != ZEPHCC_RESULT_OK) {
    FailPendingProviderRequest(first);
    return made;
  }
  event.session_key = TextOrNull(first);
  event.peer_key = TextOrNull(second);
  event.request_payload = TextOrNull(payload);
  if (decorator) decorator(event);
  *out_id = id;
  StampAndDispatch(handle, event, false);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e ServiceContext::SubmitProviderResult(const zephcc_provider_result_t& answer) {
  const zephcc_result_e resolved = provider_requests_.Resolve(answer);
  if (resolved != ZEPHCC_RESULT_OK) return SetLastResult(resolved);

  PendingProviderRequest request;
  if (!provider_requests_.Take(answer.request_id, &request)) {
    return SetLastResult(ZEPHCC_RESULT_NOT_FOUND);
  }
  AnswerHandler handler;
  {
    base::MutexLock lock(answer_handlers_mutex_);
    const auto it = answer_handlers_.find(answer.request_id);
    if (it != answer_handlers_.end()) {
      if (request.answer.more_follows != 0) {
        handler = it->second.handler;
      } else {
        handler = std::move(it->second.handler);
        answer_handlers_.erase(it);
      }
    }
  }
  if (handler) {
    try {
      handler(request.answer);  // outside all locks; the answer's texts live in `request`
    } catch (...) {
      // An answer handler belongs to the library; one that throws must not unwind into the host.
    }
  }
  return SetLastResult(ZEPHCC_RESULT_OK);
}

void ServiceContext::FailPendingProviderRequest(const std::string& owner) {
  std::vector<uint64_t> ids;
  std::vector<AnswerHandler> dropped;  // destroyed outside the mutex, never called
  {
    base::MutexLock lock(answer_handlers_mutex_);
    for (auto it = answer_handlers_.begin(); it != answer_handlers_.end();) {
      if (it->second.first_key == owner || it->second.second_key == owner) {
        ids.push_back(it->first);
        dropped.push_back(std::move(it->second.handler));
        it = answer_handlers_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const uint64_t id : ids) provider_requests_.Cancel(id);
}

void ServiceContext::CancelAllPendingProviderRequests() {
  std::map<uint64_t, AnswerEntry> taken;
  {
    base::MutexLock lock(answer_handlers_mutex_);
    taken.swap(answer_handlers_);
  }
  for (const auto& entry : taken) provider_requests_.Cancel(entry.first);
}

bool ServiceContext::ProviderRequestState(uint64_t id, uint32_t* state) const {
  return provider_requests_.StateOf(id, state);
}

// ----------------------------------------------------------------------------------------------
// Slot replacement
// ----------------------------------------------------------------------------------------------

namespace {

// The new runtime takes the slot before the old one is destroyed (when `runtime`, which then
// holds it, goes out of scope), so nothing sees an empty slot.
template <typename Runtime>
void ReplaceSlot(std::unique_ptr<Runtime>& slot, std::unique_ptr<Runtime> runtime) {
  slot.swap(runtime);
}

}  // namespace

void ServiceContext::ReplaceIosAirPlayRuntime(
    std::unique_ptr<session::ios_airplay::IosAirPlayPublicRuntime> runtime) {
  ReplaceSlot(ios_airplay_, std::move(runtime));
}

void ServiceContext::ReplaceDlnaRuntime(std::unique_ptr<session::dlna::DlnaPublicRuntime> runtime) {
  ReplaceSlot(dlna_, std::move(runtime));
}

void ServiceContext::ReplaceRtmpRuntime(
    std::unique_ptr<zephcastlane::rtmp::RtmpServiceRuntime> runtime) {
  if (rtmp_) rtmp_->Stop();
  ReplaceSlot(rtmp_, std::move(runtime));
}

void ServiceContext::ReplaceAndroidAdbRuntime(
    std::unique_ptr<session::android_adb::AndroidAdbDefaultRuntime> runtime) {
  ReplaceSlot(adb_, std::move(runtime));
}

void ServiceContext::ReplaceAndroidWiredPreflightRuntime(
    std::unique_ptr<session::android_wired::AndroidWiredStartPreflightRuntime> runtime) {
  ReplaceSlot(preflight_, std::move(runtime));
}

void ServiceContext::ReplaceWirelessSendRuntime(
    std::unique_ptr<session::wireless_send::WirelessSendDefaultRuntime> runtime) {
  ReplaceSlot(wireless_send_, std::move(runtime));
}

}  // namespace zephcc::core
