#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_route_cutover_adapter.h"

#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <cstring>

#include "sdkAdapter/castlane_sdk_common.h"
#include "sdkAdapter/iosWired/ios_wired_event_facts.h"
#include "sdkAdapter/iosWired/ios_wired_route_log.h"

namespace castlane_sdk_ios_wired {

namespace {

constexpr size_t kUsbStartupCallbackOffset = 672;
constexpr size_t kUsbStartupUserOffset = 680;
constexpr uint32_t kMediaActionVideoFrame = 3;
constexpr uint32_t kMediaActionAudioFrame = 6;

QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

CastlaneSdkIosWiredRouteCutoverAdapter::CastlaneSdkIosWiredRouteCutoverAdapter(QObject* parent)
    : CastlaneSdkIosWiredRouteCutoverAdapter(CastlaneSdkIosWiredRouteCutoverApi::library(), parent) {}

CastlaneSdkIosWiredRouteCutoverAdapter::CastlaneSdkIosWiredRouteCutoverAdapter(CastlaneSdkIosWiredRouteCutoverApi api,
                                                                               QObject* parent)
    : QObject(parent),
      api_(api),
      providerBridge_(new CastlaneSdkIosWiredManagerProviderBridge(this)),
      mediaBridge_(new CastlaneSdkIosWiredReceiverMediaBridge(providerBridge_, this)) {
  qRegisterMetaType<zephcc_result_e>("zephcc_result_e");
  using Provider = CastlaneSdkIosWiredManagerProviderBridge;
  using Media = CastlaneSdkIosWiredReceiverMediaBridge;
  connect(providerBridge_, &Provider::signalSdkStartRequested, this,
          &CastlaneSdkIosWiredRouteCutoverAdapter::handleSdkStartRequest, Qt::DirectConnection);
  connect(providerBridge_, &Provider::signalManagerUpdate, this,
          &CastlaneSdkIosWiredRouteCutoverAdapter::handleManagerUpdate, Qt::DirectConnection);
  connect(
      mediaBridge_, &Media::signalCloseRequested, this,
      [this](const QString& sessionId, CastScreen::CastScreenCloseFlag) { closeSession(sessionId); },
      Qt::DirectConnection);
  connect(mediaBridge_, &Media::signalVideoOrientationRequested, this,
          &CastlaneSdkIosWiredRouteCutoverAdapter::signalVideoOrientationRequested, Qt::DirectConnection);
  connect(mediaBridge_, &Media::signalMediaErrorRequested, this,
          &CastlaneSdkIosWiredRouteCutoverAdapter::handleMediaError, Qt::DirectConnection);
  connect(mediaBridge_, &Media::signalReceiverInitializationFailed, this,
          &CastlaneSdkIosWiredRouteCutoverAdapter::handleReceiverInitializationFailed, Qt::DirectConnection);
}

CastlaneSdkIosWiredRouteCutoverAdapter::~CastlaneSdkIosWiredRouteCutoverAdapter() { stop(); }

void CastlaneSdkIosWiredRouteCutoverAdapter::setPolicyHooks(const IosWiredPolicyHooks& hooks) {
  {
    QMutexLocker lock(&mutex_);
    usbStartupFactsHook_ = hooks.usbStartupFacts;
  }
  providerBridge_->setPolicyHooks(hooks);
}

QString CastlaneSdkIosWiredRouteCutoverAdapter::resultMessage(zephcc_result_e result) const {
  return castlane_sdk::resultMessageText(api_.libraryResultMessage, result);
}

// ---- service life cycle --------------------------------------------------------------------------

bool CastlaneSdkIosWiredRouteCutoverAdapter::start() {
  if (started_) return true;
  if (service_.load() != nullptr || !api_.serviceCreate || !api_.serviceStart || !api_.serviceSetCallbacks) {
    return false;
  }
  writeIosWiredRouteLog(QStringLiteral("service start requested"));
  mediaBridge_->beginDispatchCycle();

  zephcc_service_config_t create{};
  create.size = 24;
  zephcc_service_t* service = nullptr;
  zephcc_result_e result = api_.serviceCreate(&create, &service);
  if (result != ZEPHCC_RESULT_OK || service == nullptr) {
    writeIosWiredRouteLog(QStringLiteral("service create failed result=%1").arg(result));
    mediaBridge_->beginShutdown();
    emit signalServiceError(result, resultMessage(result));
    return false;
  }
  service_ = service;
  zephcc_service_callbacks_t callbacks{};
  callbacks.size = 24;
  callbacks.on_event = &CastlaneSdkIosWiredRouteCutoverAdapter::serviceCallback;
  callbacks.user_data = this;
  result = api_.serviceSetCallbacks(service, &callbacks);
  if (result == ZEPHCC_RESULT_OK) result = api_.serviceStart(service);
  if (result == ZEPHCC_RESULT_OK) {
    stopping_ = false;
    started_ = true;
    writeIosWiredRouteLog(QStringLiteral("service started"));
    return true;
  }
  writeIosWiredRouteLog(QStringLiteral("service start failed result=%1").arg(result));
  mediaBridge_->beginShutdown();
  emit signalServiceError(result, resultMessage(result));
  service_ = nullptr;
  if (api_.serviceClearCallbacks) api_.serviceClearCallbacks(service);
  if (api_.serviceStop) api_.serviceStop(service);
  if (api_.serviceRelease) api_.serviceRelease(service);
  return false;
}

void CastlaneSdkIosWiredRouteCutoverAdapter::stop() {
  if (stopping_.exchange(true)) return;
  writeIosWiredRouteLog(QStringLiteral("service stop requested"));
  started_ = false;
  // Ends the dispatch cycle and releases a receiver creation that the library's thread may be
  // waiting for on this thread, before the callbacks are cleared below, which waits for that
  // very delivery to return.
  mediaBridge_->beginShutdown();
  zephcc_service_t* service = service_.exchange(nullptr);
  if (service != nullptr && api_.serviceClearCallbacks) api_.serviceClearCallbacks(service);

  QList<zephcc_session_t*> handles;
  {
    QMutexLocker lock(&mutex_);
    for (const RouteSession& entry : std::as_const(sessions_)) {
      if (entry.session != nullptr) handles.append(entry.session);
    }
    sessions_.clear();
  }
  for (zephcc_session_t* handle : handles) {
    if (api_.sessionCancel) api_.sessionCancel(handle);
  }
  mediaBridge_->shutdown();
  providerBridge_->reset();
  for (zephcc_session_t* handle : handles) {
    if (api_.sessionDestroy) api_.sessionDestroy(handle);
  }
  if (service != nullptr) {
    if (api_.serviceStop) api_.serviceStop(service);
    if (api_.serviceRelease) api_.serviceRelease(service);
  }
  stopping_ = false;
  writeIosWiredRouteLog(QStringLiteral("service stopped"));
}

// ---- sessions -------------------------------------------------------------------------------------

bool CastlaneSdkIosWiredRouteCutoverAdapter::connectDevice(const UsbDeviceTypes::DeviceInfo& device) {
  // One multi-argument arg(): a "%3" in a device's own texts stays text.
  writeIosWiredRouteLog(QStringLiteral("connect requested instance=%1 serial=%2 vid=%3 pid=%4")
                            .arg(device.instanceId, device.serialNumber, QString::number(device.vendorId),
                                 QString::number(device.productId)));
  if (!started_ && !start()) return false;
  const bool accepted = providerBridge_->beginConnect(device);
  writeIosWiredRouteLog(QStringLiteral("connect admission accepted=%1").arg(flag(accepted)));
  return accepted;
}

void CastlaneSdkIosWiredRouteCutoverAdapter::handleSdkStartRequest(const IosWiredSdkStartRequest& startRequest) {
  const QString sessionId = startRequest.sessionId;
  writeIosWiredRouteLog(QStringLiteral("session start requested session=%1").arg(sessionId));
  zephcc_service_t* service = service_.load();
  if (service == nullptr || !api_.sessionCreate || !api_.sessionStart) {
    failStart(sessionId, ZEPHCC_RESULT_NOT_INITIALIZED, nullptr);
    return;
  }
  IosWiredSdkStartRequest request = startRequest;
  request.rebuildAbi();
  {
    QMutexLocker lock(&mutex_);
    if (usbStartupFactsHook_) {
      const auto provider = &CastlaneSdkIosWiredRouteCutoverAdapter::usbStartupFactsProvider;
      void* user = this;
      std::memcpy(request.startOptions() + kUsbStartupCallbackOffset, &provider, sizeof(provider));
      std::memcpy(request.startOptions() + kUsbStartupUserOffset, &user, sizeof(user));
    }
  }
  zephcc_session_t* session = nullptr;
  zephcc_result_e result = api_.sessionCreate(
      service, reinterpret_cast<const zephcc_session_create_config_t*>(request.createConfig()), &session);
  if (result != ZEPHCC_RESULT_OK || session == nullptr) {
    failStart(sessionId, result, session);
    return;
  }
  {
    QMutexLocker lock(&mutex_);
    RouteSession entry;
    entry.request = request;
    entry.session = session;
    entry.deviceState = kDeviceStarting;
    sessions_.insert(sessionId, entry);
  }
  // The stored copy rebuilt its own records; start with this request's, which stay alive here.
  result = api_.sessionStart(session, reinterpret_cast<const zephcc_session_start_options_t*>(request.startOptions()));
  writeIosWiredRouteLog(QStringLiteral("session start returned session=%1 result=%2").arg(sessionId).arg(result));
  if (result != ZEPHCC_RESULT_OK) failStart(sessionId, result, session);
}

void CastlaneSdkIosWiredRouteCutoverAdapter::failStart(const QString& sessionId, zephcc_result_e result,
                                                       zephcc_session_t* session) {
  writeIosWiredRouteLog(QStringLiteral("session start failed session=%1 result=%2").arg(sessionId).arg(result));
  {
    QMutexLocker lock(&mutex_);
    sessions_.remove(sessionId);
  }
  if (session != nullptr && api_.sessionDestroy) api_.sessionDestroy(session);
  qWarning().noquote() << "Castlane iOS wired synchronous session start failed:"
                       << "session=" << sessionId << "result=" << static_cast<int>(result)
                       << "details=" << resultMessage(result);
  providerBridge_->failSession(sessionId, CastlaneSdkIosWiredManagerProviderBridge::mapSynchronousStartResult(result),
                               QString());
}

bool CastlaneSdkIosWiredRouteCutoverAdapter::closeSession(const QString& sessionId) {
  if (sessionId.isEmpty()) return false;
  writeIosWiredRouteLog(QStringLiteral("session close requested session=%1").arg(sessionId));
  zephcc_session_t* handle = nullptr;
  bool casting = false;
  {
    QMutexLocker lock(&mutex_);
    auto found = sessions_.find(sessionId);
    if (found != sessions_.end()) {
      if (found->closeRequested || found->terminal) return true;
      found->closeRequested = true;
      handle = found->session;
      casting = found->deviceState == kDeviceCasting;
    }
  }
  if (handle == nullptr) {
    // A connection still being admitted lives in the provider bridge, on this object's thread.
    if (QThread::currentThread() != thread()) {
      castlane_sdk::handOnToThreadOf(this, [sessionId](CastlaneSdkIosWiredRouteCutoverAdapter* route) {
        route->providerBridge_->cancelPendingSession(sessionId);
      });
      return true;
    }
    return providerBridge_->cancelPendingSession(sessionId);
  }
  if (casting && api_.sessionStop) return api_.sessionStop(handle) == ZEPHCC_RESULT_OK;
  return api_.sessionCancel ? api_.sessionCancel(handle) == ZEPHCC_RESULT_OK : false;
}

QString CastlaneSdkIosWiredRouteCutoverAdapter::findSessionId(const CastScreen::TargetDevice& device) const {
  QMutexLocker lock(&mutex_);
  for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
    const UsbDeviceTypes::DeviceInfo& target = it->request.device;
    if (device.connectSessionID == it.key() || device.deviceId == it.key() ||
        device.connectSessionID == target.connectSessionID || device.deviceId == target.deviceId ||
        (!device.identityText.isEmpty() && device.identityText == target.identityText)) {
      return it.key();
    }
  }
  return {};
}

void CastlaneSdkIosWiredRouteCutoverAdapter::closeAllSessions() {
  QList<QString> ids = providerBridge_->sessionIds();
  {
    QMutexLocker lock(&mutex_);
    for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
      if (!ids.contains(it.key())) ids.append(it.key());
    }
  }
  for (const QString& id : ids) closeSession(id);
}

bool CastlaneSdkIosWiredRouteCutoverAdapter::hasAnySession() const {
  QMutexLocker lock(&mutex_);
  return !sessions_.isEmpty() || providerBridge_->hasAnySession();
}

void CastlaneSdkIosWiredRouteCutoverAdapter::closeStartedSessionsBefore(quint64 startTime) {
  for (const QString& id : providerBridge_->startedSessionsAtOrAfter(startTime)) closeSession(id);
}

void CastlaneSdkIosWiredRouteCutoverAdapter::handleManagerUpdate(const IosWiredManagerUpdate& update) {
  if (!update.sessionId.isEmpty()) {
    QMutexLocker lock(&mutex_);
    auto found = sessions_.find(update.sessionId);
    if (found != sessions_.end()) {
      found->request.device = update.device;
      if (update.stateChanged) found->deviceState = update.state;
    }
  }
  emit signalManagerUpdate(update);
}

void CastlaneSdkIosWiredRouteCutoverAdapter::handleMediaError(const QString& sessionId, int error) {
  CastScreen::TargetDevice device;
  {
    QMutexLocker lock(&mutex_);
    const auto found = sessions_.constFind(sessionId);
    if (found != sessions_.constEnd()) device = found->request.device;
  }
  emit signalMediaError(sessionId, device, error);
  closeSession(sessionId);
}

bool CastlaneSdkIosWiredRouteCutoverAdapter::handleReceiverInitializationFailed(const QString& sessionId) {
  emit signalReceiverInitializationFailed(sessionId);
  // While the route stops, its sessions are cancelled and its records dropped by the stop itself.
  if (stopping_) return false;
  return closeSession(sessionId);
}

// ---- library events ---------------------------------------------------------------------------------

void CastlaneSdkIosWiredRouteCutoverAdapter::serviceCallback(zephcc_service_t* /*service*/,
                                                             const zephcc_event_t* event, void* user) {
  if (event == nullptr || user == nullptr) return;
  static_cast<CastlaneSdkIosWiredRouteCutoverAdapter*>(user)->handleSdkCallback(*event);
}

void CastlaneSdkIosWiredRouteCutoverAdapter::handleSdkCallback(const zephcc_event_t& event) {
  if (event.size < 12 || event.route != kIosWiredRoute || stopping_) return;
  logEvent(event);
  mediaBridge_->handleSdkEvent(event);

  const QString sessionId = resolveSessionId(event);
  if (sessionId.isEmpty()) return;
  const bool cleanupComplete = event.type == ZEPHCC_EVENT_STATE && factsField<uint32_t>(event, kFactsKind) == kFactsKindCleanup &&
                               factsField<uint8_t>(event, kFactsCleanupComplete) != 0;
  {
    QMutexLocker lock(&mutex_);
    auto found = sessions_.find(sessionId);
    if (found == sessions_.end()) return;
    if (event.type == ZEPHCC_EVENT_ERROR && errorField<uint8_t>(event, 25) != 0) found->terminal = true;
    if (event.type == ZEPHCC_EVENT_STATE && event.size >= 88) {
      const uint32_t state = newState(event);
      if (state == 3 || state == 4) found->deviceState = kDeviceStarting;
      if (state == 8) found->deviceState = kDeviceCasting;
      if (isTerminalState(state)) found->terminal = true;
    }
  }
  if (cleanupComplete) scheduleSessionDestroy(sessionId);
}

QString CastlaneSdkIosWiredRouteCutoverAdapter::resolveSessionId(const zephcc_event_t& event) const {
  QString sessionId = sessionText(event);
  QMutexLocker lock(&mutex_);
  if (sessions_.contains(sessionId)) return sessionId;
  const QString deviceId = deviceText(event);
  if (deviceId.isEmpty()) return sessionId;
  for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
    if (it->request.primaryDeviceId == deviceId || it->request.device.deviceId == deviceId) return it.key();
  }
  return sessionId;
}

void CastlaneSdkIosWiredRouteCutoverAdapter::logEvent(const zephcc_event_t& event) const {
  if (event.type == ZEPHCC_EVENT_MEDIA_PACKET) {
    const uint32_t action = factsField<uint32_t>(event, kFactsAction);
    const bool factsWorthLogging = event.size >= kFactsOffset + kFactsAction + 4 && factsSize(event) >= kFactsAction + 4 &&
                                   action != kMediaActionVideoFrame && action != kMediaActionAudioFrame;
    if (!factsWorthLogging) return;
  }
  QStringList items{QStringLiteral("sdk_event=%1").arg(event.type)};
  if (event.size >= 24) items << QStringLiteral("session=%1").arg(sessionText(event));
  if (event.size >= 32) items << QStringLiteral("device=%1").arg(deviceText(event));
  if (event.size >= 72) items << QStringLiteral("sequence=%1").arg(eventField<quint64>(event, offsetof(zephcc_event_t, sequence)));
  if (event.size >= 88) {
    items << QStringLiteral("state=%1->%2")
                 .arg(eventField<uint32_t>(event, offsetof(zephcc_event_t, previous_state)))
                 .arg(newState(event));
    if (event.size >= kFactsOffset + 27 && factsSize(event) >= 27) {
      items << QStringLiteral("kind=%1").arg(factsField<uint32_t>(event, kFactsKind))
            << QStringLiteral("phase=%1").arg(factsField<uint32_t>(event, kFactsPhase))
            << QStringLiteral("action=%1").arg(factsField<uint32_t>(event, kFactsAction))
            << QStringLiteral("error=%1").arg(factsField<uint32_t>(event, kFactsFailureKind))
            << QStringLiteral("transport_diagnostic=%1").arg(factsField<uint32_t>(event, kFactsTransportError))
            << QStringLiteral("first_media=%1").arg(flag(factsField<uint8_t>(event, kFactsFirstMedia) != 0))
            << QStringLiteral("terminal=%1").arg(flag(factsField<uint8_t>(event, kFactsTerminal) != 0))
            << QStringLiteral("cleanup_complete=%1").arg(flag(factsField<uint8_t>(event, kFactsCleanupComplete) != 0));
    }
    if (event.size >= 136 && errorPartSize(event) >= 48 && errorField<uint32_t>(event, 4) != 0) {
      items << QStringLiteral("result=%1").arg(errorField<uint32_t>(event, 4))
            << QStringLiteral("app_error=%1").arg(errorField<int32_t>(event, 8))
            << QStringLiteral("error_phase=%1").arg(errorField<uint32_t>(event, 16))
            << QStringLiteral("message=%1").arg(eventText(errorField<const char*>(event, 32)))
            << QStringLiteral("details=%1").arg(eventText(errorField<const char*>(event, 40)));
    }
    if (event.size >= kSystemErrorOffset + 4 && eventField<int32_t>(event, kSystemErrorOffset) != 0) {
      items << QStringLiteral("backend_code=%1").arg(eventField<int32_t>(event, kSystemErrorOffset));
    }
  }
  writeIosWiredRouteLog(items.join(QLatin1Char(' ')));
}

void CastlaneSdkIosWiredRouteCutoverAdapter::scheduleSessionDestroy(const QString& sessionId) {
  {
    QMutexLocker lock(&mutex_);
    auto found = sessions_.find(sessionId);
    if (found == sessions_.end() || found->destroyScheduled) return;
    found->destroyScheduled = true;
  }
  QPointer<CastlaneSdkIosWiredRouteCutoverAdapter> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, sessionId] {
        if (self.isNull()) return;
        zephcc_session_t* handle = nullptr;
        {
          QMutexLocker lock(&self->mutex_);
          const auto found = self->sessions_.constFind(sessionId);
          if (found == self->sessions_.constEnd()) return;
          handle = found->session;
          self->sessions_.erase(found);
        }
        // The library reported its clean-up complete: destroy without stop or cancel.
        if (handle != nullptr && self->api_.sessionDestroy) self->api_.sessionDestroy(handle);
      },
      Qt::QueuedConnection);
}

// ---- USB start-up facts -------------------------------------------------------------------------------

zephcc_result_e CastlaneSdkIosWiredRouteCutoverAdapter::usbStartupFactsProvider(const IosWiredUsbStartupQuery* query,
                                                                                IosWiredUsbStartupFacts* facts,
                                                                                void* user) {
  if (query == nullptr || facts == nullptr || user == nullptr || query->size < 32 || facts->size < 16) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  auto* adapter = static_cast<CastlaneSdkIosWiredRouteCutoverAdapter*>(user);
  std::function<IosWiredUsbStartupAnswer(const UsbDeviceTypes::DeviceInfo&)> hook;
  {
    QMutexLocker lock(&adapter->mutex_);
    hook = adapter->usbStartupFactsHook_;
  }
  if (!hook) return ZEPHCC_RESULT_UNSUPPORTED;
  UsbDeviceTypes::DeviceInfo device;
  device.deviceType = 3;
  device.instanceId = eventText(query->instanceId);
  device.serialNumber = eventText(query->serialNumber);
  device.vendorId = query->vendorId;
  device.productId = query->productId;
  const IosWiredUsbStartupAnswer answer = hook(device);
  facts->size = 16;
  facts->state = answer.state;
  facts->busy = answer.busy ? 1 : 0;
  std::memset(facts->reserved, 0, sizeof(facts->reserved));
  facts->problemCode = answer.problemCode;
  return ZEPHCC_RESULT_OK;
}

}  // namespace castlane_sdk_ios_wired
