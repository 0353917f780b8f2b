#include "sdkAdapter/dlna/castlane_sdk_dlna_route_cutover_adapter.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <condition_variable>

#include "sdkAdapter/castlane_sdk_common.h"
#include "sdkAdapter/dlna/dlna_event_facts.h"
#include "sdkAdapter/owned_zephcc_event.h"

namespace castlane_sdk_dlna {

namespace {

constexpr int kStateWaitingForStart = 2;

// The library's stop sequence of one service, run on a thread of its own.
struct StopState {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
};

}  // namespace

CastlaneSdkDlnaRouteCutoverAdapter::CastlaneSdkDlnaRouteCutoverAdapter(QObject* parent)
    : CastlaneSdkDlnaRouteCutoverAdapter(CastlaneSdkDlnaRouteCutoverApi::library(), parent) {}

CastlaneSdkDlnaRouteCutoverAdapter::CastlaneSdkDlnaRouteCutoverAdapter(CastlaneSdkDlnaRouteCutoverApi api,
                                                                       QObject* parent)
    : QObject(parent),
      api_(api),
      providerBridge_(new CastlaneSdkDlnaManagerProviderBridge(this)),
      mediaBridge_(new CastlaneSdkDlnaReceiverMediaBridge(this)) {
  connect(providerBridge_, &CastlaneSdkDlnaManagerProviderBridge::signalProviderResultReady, this,
          &CastlaneSdkDlnaRouteCutoverAdapter::submitProviderResult, Qt::DirectConnection);
  connect(providerBridge_, &CastlaneSdkDlnaManagerProviderBridge::signalManagerUpdate, this,
          &CastlaneSdkDlnaRouteCutoverAdapter::handleManagerUpdate, Qt::DirectConnection);
  connect(mediaBridge_, &CastlaneSdkDlnaReceiverMediaBridge::signalSessionStarted, this,
          &CastlaneSdkDlnaRouteCutoverAdapter::handleReceiverSessionStarted, Qt::DirectConnection);
  connect(mediaBridge_, &CastlaneSdkDlnaReceiverMediaBridge::signalPlayerFeedbackReady, this,
          &CastlaneSdkDlnaRouteCutoverAdapter::submitPlayerFeedback, Qt::DirectConnection);
  connect(
      mediaBridge_, &CastlaneSdkDlnaReceiverMediaBridge::signalDisconnectRequested, this,
      [this](const DlnaReceiverDisconnect& disconnect) {
        submitExternalPolicyDisconnect(DlnaExternalPolicyDisconnect{disconnect.sessionId, disconnect.generation,
                                                                    disconnect.appCompatibleCode, disconnect.notify,
                                                                    disconnect.reason});
      },
      Qt::DirectConnection);
  connect(mediaBridge_, &CastlaneSdkDlnaReceiverMediaBridge::signalCloseRequested, this,
          &CastlaneSdkDlnaRouteCutoverAdapter::submitCloseRequest, Qt::DirectConnection);
}

CastlaneSdkDlnaRouteCutoverAdapter::~CastlaneSdkDlnaRouteCutoverAdapter() {
  stop();
  std::vector<std::thread> late;
  {
    std::lock_guard lock(contextMutex_);
    late.swap(lateStops_);
  }
  for (std::thread& thread : late) thread.join();
}

void CastlaneSdkDlnaRouteCutoverAdapter::setProviderResultDispatcher(ProviderResultDispatcher dispatcher) {
  std::lock_guard lock(contextMutex_);
  dispatcher_ = std::move(dispatcher);
}

// ---- service life cycle ------------------------------------------------------------------

bool CastlaneSdkDlnaRouteCutoverAdapter::start(const DlnaRouteConfig& config) {
  if (service_.load() != nullptr) return false;
  if (!api_.serviceCreate || !api_.serviceStart || !api_.serviceRelease || !api_.serviceSetCallbacks ||
      !api_.dlnaStart || config.friendlyName.isEmpty()) {
    return false;
  }
  zephcc_service_config_t create{};
  create.size = 24;
  zephcc_service_t* service = nullptr;
  zephcc_result_e result = api_.serviceCreate(&create, &service);
  if (result != ZEPHCC_RESULT_OK || service == nullptr) {
    emit signalServiceError(0, resultMessage(result));
    return false;
  }
  service_.store(service, std::memory_order_release);
  auto context = std::make_shared<DlnaServiceCallbackContext>(
      DlnaServiceCallbackContext{QPointer<CastlaneSdkDlnaRouteCutoverAdapter>(this), service, ++serviceGeneration_});
  {
    std::lock_guard lock(contextMutex_);
    callbackContext_ = context;
  }
  zephcc_service_callbacks_t callbacks{};
  callbacks.size = 24;
  callbacks.on_event = &CastlaneSdkDlnaRouteCutoverAdapter::serviceCallback;
  callbacks.user_data = context.get();
  result = api_.serviceSetCallbacks(service, &callbacks);
  if (result == ZEPHCC_RESULT_OK) result = api_.serviceStart(service);
  if (result == ZEPHCC_RESULT_OK) {
    if (!api_.dlnaGetPlatformCapabilities) return startDlna(config, false);
    zephcc_dlna_capabilities_t capabilities{};
    capabilities.size = 12;
    result = api_.dlnaGetPlatformCapabilities(service, &capabilities);
    if (result == ZEPHCC_RESULT_OK && capabilities.flags[0] != 0) return startDlna(config, false);
    if (result == ZEPHCC_RESULT_OK) result = ZEPHCC_RESULT_UNSUPPORTED;
  }
  emit signalServiceError(lastAppCompatibleCode(service), resultMessage(result));
  service_.store(nullptr, std::memory_order_release);
  releaseService(service);
  std::lock_guard lock(contextMutex_);
  callbackContext_.reset();
  return false;
}

bool CastlaneSdkDlnaRouteCutoverAdapter::restart(const DlnaRouteConfig& config) { return startDlna(config, true); }

bool CastlaneSdkDlnaRouteCutoverAdapter::startDlna(const DlnaRouteConfig& config, bool restart) {
  zephcc_service_t* service = service_.load(std::memory_order_acquire);
  if (service == nullptr || config.friendlyName.isEmpty()) return false;
  const QByteArray name = config.friendlyName.toUtf8();
  zephcc_dlna_service_config_t record{};
  record.size = 24;
  record.service_name = name.constData();
  record.admission_time_span_ms = config.serviceOption;
  const auto call = restart && api_.dlnaRestart ? api_.dlnaRestart : api_.dlnaStart;
  // Without either entry the route cannot run.
  if (!call) {
    started_ = false;
    return false;
  }
  if (restart) restartPending_ = true;
  const zephcc_result_e result = call(service, &record);
  started_ = result == ZEPHCC_RESULT_OK;
  if (started_) {
    if (restart && restartPending_.exchange(false)) dropSessions();
    return true;
  }
  restartPending_ = false;
  emit signalServiceError(lastAppCompatibleCode(service), resultMessage(result));
  if (!restart) stop();
  return false;
}

void CastlaneSdkDlnaRouteCutoverAdapter::dropSessions() {
  mediaBridge_->reset();
  providerBridge_->reset();
  sessionDevices_.clear();
}

void CastlaneSdkDlnaRouteCutoverAdapter::stop() {
  zephcc_service_t* service = service_.exchange(nullptr, std::memory_order_acq_rel);
  std::shared_ptr<DlnaServiceCallbackContext> context;
  {
    std::lock_guard lock(contextMutex_);
    context.swap(callbackContext_);
  }
  started_ = false;
  restartPending_ = false;
  if (service != nullptr) {
    auto state = std::make_shared<StopState>();
    std::thread stopper([api = api_, service, context = std::move(context), state]() mutable {
      if (api.dlnaStop) api.dlnaStop(service);
      if (api.serviceStop) api.serviceStop(service);
      if (api.serviceClearCallbacks) api.serviceClearCallbacks(service);
      if (api.serviceRelease) api.serviceRelease(service);
      context.reset();
      std::lock_guard lock(state->mutex);
      state->finished = true;
      state->done.notify_all();
    });
    bool finished = false;
    {
      std::unique_lock lock(state->mutex);
      finished = state->done.wait_for(lock, kStopWait, [&] { return state->finished; });
    }
    if (finished) {
      stopper.join();
    } else {
      // Kept, not detached: the destructor joins it, so no thread outlives the adapter.
      std::lock_guard lock(contextMutex_);
      lateStops_.push_back(std::move(stopper));
    }
  }
  dropSessions();
}

void CastlaneSdkDlnaRouteCutoverAdapter::releaseService(zephcc_service_t* service) {
  if (service == nullptr) return;
  if (api_.dlnaStop) api_.dlnaStop(service);
  if (api_.serviceStop) api_.serviceStop(service);
  if (api_.serviceClearCallbacks) api_.serviceClearCallbacks(service);
  api_.serviceRelease(service);
}

int CastlaneSdkDlnaRouteCutoverAdapter::lastAppCompatibleCode(zephcc_service_t* service) const {
  return castlane_sdk::lastAppCompatibleCode(api_.serviceGetLastError, service);
}

QString CastlaneSdkDlnaRouteCutoverAdapter::resultMessage(zephcc_result_e result) const {
  return castlane_sdk::resultMessageText(api_.libraryResultMessage, result);
}

// ---- events --------------------------------------------------------------------------------

void CastlaneSdkDlnaRouteCutoverAdapter::serviceCallback(zephcc_service_t* service, const zephcc_event_t* event,
                                                         void* user) {
  const auto* context = static_cast<const DlnaServiceCallbackContext*>(user);
  if (event == nullptr || context == nullptr || service != context->service) return;
  QPointer<CastlaneSdkDlnaRouteCutoverAdapter> adapter = context->adapter;
  if (adapter.isNull()) return;
  auto copy = castlane_sdk::OwnedZephccEvent::copy(
      *event, {ZEPH_EVENT_COMMON_TEXTS, offsetof(zephcc_event_t, dlna.text1), offsetof(zephcc_event_t, dlna.text2),
               offsetof(zephcc_event_t, dlna.text3), offsetof(zephcc_event_t, dlna.text4),
               offsetof(zephcc_event_t, dlna.renderer_id), offsetof(zephcc_event_t, dlna.cleanup_text)});
  const uint64_t generation = context->generation;
  const auto current = [service, generation](CastlaneSdkDlnaRouteCutoverAdapter* target) {
    return target->service_.load(std::memory_order_acquire) == service && target->serviceGeneration_ == generation;
  };
  castlane_sdk::handOnToThreadOf(adapter.data(), [copy, current](CastlaneSdkDlnaRouteCutoverAdapter* target) {
    if (current(target)) target->handleSdkCallback(copy->event());
  });
}

void CastlaneSdkDlnaRouteCutoverAdapter::handleSdkCallback(const zephcc_event_t& event) {
  if (event.route != ZEPHCC_ROUTE_DLNA) return;
  if (restartPending_ && event.dlna.kind == kDlnaKindServiceRunning) {
    if (restartPending_.exchange(false)) dropSessions();
    return;
  }
  if (event.type == ZEPHCC_EVENT_PROVIDER_REQUEST) {
    providerBridge_->handleProviderRequest(event);
    return;
  }
  mediaBridge_->handleSdkEvent(event);
  providerBridge_->handleSdkEvent(event);
}

// ---- answers and requests back to the library ------------------------------------------------

void CastlaneSdkDlnaRouteCutoverAdapter::dispatch(std::function<void()> closure) {
  ProviderResultDispatcher dispatcher;
  {
    std::lock_guard lock(contextMutex_);
    dispatcher = dispatcher_;
  }
  if (dispatcher) {
    dispatcher(std::move(closure));
  } else {
    closure();
  }
}

void CastlaneSdkDlnaRouteCutoverAdapter::submitProviderResult(const DlnaProviderResult& result) {
  QPointer<CastlaneSdkDlnaRouteCutoverAdapter> self(this);
  dispatch([self, result] {
    if (!self.isNull()) self->submitProviderResultNow(result);
  });
}

void CastlaneSdkDlnaRouteCutoverAdapter::submitProviderResultNow(const DlnaProviderResult& result) {
  zephcc_service_t* service = service_.load(std::memory_order_acquire);
  if (service == nullptr || !api_.serviceSubmitProviderResult) return;
  const QByteArray message = result.message.toUtf8();
  zephcc_provider_result_t record{};
  record.size = 48;
  record.request_kind = result.kind;
  record.request_id = result.requestId;
  record.result = static_cast<uint32_t>(result.status);
  record.detail_code = static_cast<uint32_t>(result.appCompatibleCode);
  record.text = message.isEmpty() ? nullptr : message.constData();
  api_.serviceSubmitProviderResult(service, &record);
}

void CastlaneSdkDlnaRouteCutoverAdapter::submitExternalPolicyDisconnect(const DlnaExternalPolicyDisconnect& disconnect) {
  QPointer<CastlaneSdkDlnaRouteCutoverAdapter> self(this);
  dispatch([self, disconnect] {
    if (!self.isNull()) self->submitExternalPolicyDisconnectNow(disconnect);
  });
}

void CastlaneSdkDlnaRouteCutoverAdapter::submitExternalPolicyDisconnectNow(
    const DlnaExternalPolicyDisconnect& disconnect) {
  zephcc_service_t* service = service_.load(std::memory_order_acquire);
  if (service == nullptr || !api_.dlnaExternalPolicyDisconnect || disconnect.sessionId.isEmpty()) return;
  const QByteArray id = disconnect.sessionId.toUtf8();
  const QByteArray reason = disconnect.reason.toUtf8();
  zephcc_dlna_policy_disconnect_t record{};
  record.size = 40;
  record.session_id = id.constData();
  record.generation = disconnect.generation;
  record.code = disconnect.appCompatibleCode;
  record.suppress_notice = disconnect.notify ? 1 : 0;
  record.text = reason.isEmpty() ? nullptr : reason.constData();
  api_.dlnaExternalPolicyDisconnect(service, &record);
}

void CastlaneSdkDlnaRouteCutoverAdapter::submitPlayerFeedback(const DlnaPlayerFeedback& feedback) {
  zephcc_service_t* service = service_.load(std::memory_order_acquire);
  if (service == nullptr || !api_.dlnaSubmitPlayerFeedback || feedback.sessionId.isEmpty()) return;
  const QByteArray id = feedback.sessionId.toUtf8();
  const QByteArray uri = feedback.uri.toUtf8();
  zephcc_dlna_player_feedback_t record{};
  record.size = 64;
  record.session_id = id.constData();
  record.generation = feedback.generation;
  record.kind = static_cast<uint32_t>(feedback.kind);
  record.uri = uri.isEmpty() ? nullptr : uri.constData();
  record.duration_ms = feedback.durationMs;
  record.position_ms = feedback.positionMs;
  record.player_state = feedback.playState;
  api_.dlnaSubmitPlayerFeedback(service, &record);
}

bool CastlaneSdkDlnaRouteCutoverAdapter::submitCloseRequest(const DlnaCloseRequest& request) {
  zephcc_service_t* service = service_.load(std::memory_order_acquire);
  if (service == nullptr || !api_.dlnaCloseSession || request.sessionId.isEmpty()) return false;
  return api_.dlnaCloseSession(service, request.sessionId.toUtf8().constData()) == ZEPHCC_RESULT_OK;
}

bool CastlaneSdkDlnaRouteCutoverAdapter::startSession(const QString& sessionId) {
  zephcc_service_t* service = service_.load(std::memory_order_acquire);
  if (service == nullptr || !api_.dlnaStartSession || sessionId.isEmpty()) return false;
  return api_.dlnaStartSession(service, sessionId.toUtf8().constData()) == ZEPHCC_RESULT_OK;
}

// ---- sessions --------------------------------------------------------------------------------

void CastlaneSdkDlnaRouteCutoverAdapter::handleManagerUpdate(const DlnaManagerUpdate& update) {
  DlnaManagerUpdate copy = update;
  sessionDevices_.modify([&copy](castlane_sdk::SessionDeviceTable::Devices& devices) {
    auto found = devices.find(copy.sessionId);
    if (found == devices.end() && !copy.device.deviceId.isEmpty()) {
      found = devices.insert(copy.sessionId, copy.device);
    }
    if (found == devices.end()) return;
    CastScreen::TargetDevice& stored = found.value();
    for (auto [target, source] : {std::pair{&stored.deviceId, &copy.device.deviceId},
                                  std::pair{&stored.deviceName, &copy.device.deviceName},
                                  std::pair{&stored.identityText, &copy.device.identityText},
                                  std::pair{&stored.connectSessionID, &copy.device.connectSessionID}}) {
      if (target->isEmpty()) *target = *source;
    }
    if (copy.state != 0) {
      stored.state = copy.state;
    } else if (copy.stateChanged) {
      stored.state = 0;
    }
    if (copy.device.startTime != 0) stored.startTime = copy.device.startTime;
    copy.device = stored;
  });
  emit signalManagerUpdate(copy);
  if (copy.stateChanged && copy.state == kStateWaitingForStart) startSession(copy.sessionId);
  if (copy.sessionFinished) sessionDevices_.remove(copy.sessionId);
}

void CastlaneSdkDlnaRouteCutoverAdapter::handleReceiverSessionStarted(CastlaneSdkDlnaReceiverSessionAdapter* adapter) {
  if (adapter == nullptr) return;
  const QString sessionId = adapter->sessionId();
  sessionDevices_.insert(sessionId, adapter->targetDevice());
  connect(
      adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalTargetDeviceChanged, this,
      [this, sessionId](const CastScreen::TargetDevice& device) { handleTargetDeviceChanged(sessionId, device); },
      Qt::DirectConnection);
  emit signalReceiverSessionStarted(adapter);
}

void CastlaneSdkDlnaRouteCutoverAdapter::handleTargetDeviceChanged(const QString& sessionId,
                                                                   const CastScreen::TargetDevice& device) {
  CastScreen::TargetDevice copy = device;
  sessionDevices_.modify([&](castlane_sdk::SessionDeviceTable::Devices& devices) {
    if (auto found = devices.constFind(sessionId); found != devices.constEnd()) {
      copy.state = found->state;
      copy.startTime = found->startTime;
    }
    devices.insert(sessionId, copy);
  });
  emit signalSessionTargetDeviceChanged(copy);
}

CastScreen::TargetDevice CastlaneSdkDlnaRouteCutoverAdapter::deviceForSession(const QString& sessionId) const {
  return sessionDevices_.value(sessionId);
}

bool CastlaneSdkDlnaRouteCutoverAdapter::closeSession(const QString& text) {
  if (text.isEmpty()) return false;
  const QString sessionId = sessionDevices_.modify([&text](const castlane_sdk::SessionDeviceTable::Devices& devices) {
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
      if (it.key() == text || it->deviceId == text || it->connectSessionID == text || it->identityText == text) {
        return it.key();
      }
    }
    return text;
  });
  const auto* adapter = mediaBridge_->adapterForSession(sessionId);
  return submitCloseRequest(DlnaCloseRequest{sessionId, adapter ? adapter->generation() : 0});
}

bool CastlaneSdkDlnaRouteCutoverAdapter::closeSession(const CastScreen::TargetDevice& device) {
  return closeSession(device.connectSessionID.isEmpty() ? device.deviceId : device.connectSessionID);
}

void CastlaneSdkDlnaRouteCutoverAdapter::closeAllSessions() {
  for (const QString& id : sessionDevices_.sessionIds()) closeSession(id);
}

bool CastlaneSdkDlnaRouteCutoverAdapter::hasAnySession() const { return sessionDevices_.anyStarted(); }

QList<quint64> CastlaneSdkDlnaRouteCutoverAdapter::startedSessionStartTimes() const {
  return sessionDevices_.startedSessionStartTimes();
}

void CastlaneSdkDlnaRouteCutoverAdapter::closeStartedSessionsBefore(quint64 startTime) {
  for (const QString& id : sessionDevices_.startedSessionsSince(startTime)) closeSession(id);
}

}  // namespace castlane_sdk_dlna
