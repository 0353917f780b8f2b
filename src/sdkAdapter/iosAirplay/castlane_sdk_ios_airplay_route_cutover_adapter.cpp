#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_route_cutover_adapter.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

#include <optional>

#include "base/log_msg.h"
#include "sdkAdapter/castlane_sdk_common.h"
#include "sdkAdapter/owned_zephcc_event.h"

namespace castlane_sdk_ios_airplay {

namespace {

constexpr const char* kLogSource = "src/sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_route_cutover_adapter";

void airPlayLog(zephcc_log_level_e level, const char* text, void* /*user*/) {
  const int severity = (level == ZEPHCC_LOG_WARNING || level == ZEPHCC_LOG_ERROR) ? 2 : level == ZEPHCC_LOG_INFO ? 1 : 0;
  if (!base::shouldCreateLogMsg(severity)) return;
  base::LogMsg(kLogSource, __LINE__, severity).stream() << "[AirPlay_Log]" << (text ? text : "");
}

}  // namespace

CastlaneSdkIosAirPlayRouteCutoverAdapter::CastlaneSdkIosAirPlayRouteCutoverAdapter(QObject* parent)
    : CastlaneSdkIosAirPlayRouteCutoverAdapter(CastlaneSdkIosAirPlayRouteCutoverApi::library(), parent) {}

CastlaneSdkIosAirPlayRouteCutoverAdapter::CastlaneSdkIosAirPlayRouteCutoverAdapter(
    CastlaneSdkIosAirPlayRouteCutoverApi api, QObject* parent)
    : QObject(parent),
      api_(api),
      providerBridge_(new CastlaneSdkIosAirPlayManagerProviderBridge(this)),
      mediaBridge_(new CastlaneSdkIosAirPlayReceiverMediaBridge(providerBridge_, this)) {
  using Provider = CastlaneSdkIosAirPlayManagerProviderBridge;
  using Media = CastlaneSdkIosAirPlayReceiverMediaBridge;
  connect(providerBridge_, &Provider::signalProviderResultReady, this,
          &CastlaneSdkIosAirPlayRouteCutoverAdapter::submitProviderResult, Qt::DirectConnection);
  connect(providerBridge_, &Provider::signalManagerUpdate, this,
          &CastlaneSdkIosAirPlayRouteCutoverAdapter::handleManagerUpdate, Qt::DirectConnection);
  connect(
      mediaBridge_, &Media::signalReceiverAdapterReady, this,
      [this](CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter, const CastScreen::TargetDevice& device) {
        sessionDevices_.insert(adapter->sessionId(), device);
      },
      Qt::DirectConnection);
  connect(
      mediaBridge_, &Media::signalCloseRequested, this,
      [this](const QString& sessionId) { disconnectPeer(sessionId); }, Qt::DirectConnection);
  connect(
      mediaBridge_, &Media::signalDecoderUnavailableRequested, this,
      [this](const QString& sessionId, int) { reportDecoderUnavailable(sessionId); }, Qt::DirectConnection);
  connect(mediaBridge_, &Media::signalReceiverError, this, &CastlaneSdkIosAirPlayRouteCutoverAdapter::handleReceiverError,
          Qt::DirectConnection);
  connect(mediaBridge_, &Media::signalMediaErrorRequested, this,
          &CastlaneSdkIosAirPlayRouteCutoverAdapter::handleMediaError, Qt::DirectConnection);
  connect(mediaBridge_, &Media::signalCastModeChanged, this,
          &CastlaneSdkIosAirPlayRouteCutoverAdapter::handleCastModeChanged, Qt::DirectConnection);
}

CastlaneSdkIosAirPlayRouteCutoverAdapter::~CastlaneSdkIosAirPlayRouteCutoverAdapter() { stopCurrentService(nullptr); }

void CastlaneSdkIosAirPlayRouteCutoverAdapter::setProviderResultDispatcher(ProviderResultDispatcher dispatcher) {
  std::lock_guard lock(dispatcherMutex_);
  if (dispatcher) dispatcherInstalled_ = true;
  dispatcher_ = std::move(dispatcher);
}

// ---- service life cycle ------------------------------------------------------------------------

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::start(const IosAirPlayRouteConfig& config) {
  std::unique_lock lock(serviceMutex_);
  if (stopping_ || service_.load() != nullptr) return false;
  if (!api_.serviceCreate || !api_.serviceStart || !api_.serviceSetCallbacks || !api_.iosAirPlayStart ||
      config.serviceName.isEmpty()) {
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
  service_ = service;
  zephcc_service_callbacks_t callbacks{};
  callbacks.size = 24;
  callbacks.on_event = &CastlaneSdkIosAirPlayRouteCutoverAdapter::serviceCallback;
  callbacks.user_data = this;
  result = api_.serviceSetCallbacks(service, &callbacks);
  if (result == ZEPHCC_RESULT_OK) result = api_.serviceStart(service);
  if (result == ZEPHCC_RESULT_OK) {
    if (!api_.iosAirPlayGetPlatformCapabilities) {
      lock.unlock();
      return startAirPlay(config, false);
    }
    zephcc_ios_airplay_platform_capabilities_t capabilities{};
    capabilities.size = 16;
    result = api_.iosAirPlayGetPlatformCapabilities(service, &capabilities);
    if (result == ZEPHCC_RESULT_OK && capabilities.features[0] != 0) {
      lock.unlock();
      return startAirPlay(config, false);
    }
    if (result == ZEPHCC_RESULT_OK) result = ZEPHCC_RESULT_UNSUPPORTED;
  }
  emit signalServiceError(lastAppCompatibleCode(service), resultMessage(result));
  if (service_.load() == service) {
    stopping_ = true;
    service_ = nullptr;
    releaseService(service);
    stopping_ = false;
  }
  return false;
}

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::restart(const IosAirPlayRouteConfig& config) {
  return startAirPlay(config, true);
}

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::startAirPlay(const IosAirPlayRouteConfig& config, bool restart) {
  if (config.serviceName.isEmpty()) return false;
  const QByteArray name = config.serviceName.toUtf8();
  const QByteArray optional = config.optionalText.toUtf8();
  zephcc_ios_airplay_service_config_t record{};
  record.size = 64;
  record.service_name = name.constData();
  record.reserved_text = optional.isEmpty() ? nullptr : optional.constData();
  record.reserved_value = config.listenerParameters[0];
  record.max_ntp_timeouts = config.listenerParameters[1];
  record.admission_timeout_ms = config.listenerParameters[2];
  record.capability_timeout_ms = config.listenerParameters[3];
  record.engine_log_level = config.protocolLogLevel;
  record.log = &airPlayLog;

  std::unique_lock lock(serviceMutex_);
  zephcc_service_t* service = service_.load();
  if (service == nullptr || stopping_) return false;
  const auto call = restart && api_.iosAirPlayRestart ? api_.iosAirPlayRestart : api_.iosAirPlayStart;
  // Without either entry the route cannot run.
  if (!call) {
    airPlayStarted_ = false;
    return false;
  }
  const zephcc_result_e result = call(service, &record);
  airPlayStarted_ = result == ZEPHCC_RESULT_OK;
  if (airPlayStarted_) return true;
  const int code = lastAppCompatibleCode(service);
  lock.unlock();
  emit signalServiceError(code, resultMessage(result));
  if (!restart) stopCurrentService(service);
  return false;
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::stopCurrentService(zephcc_service_t* expected) {
  zephcc_service_t* service = nullptr;
  {
    std::lock_guard lock(serviceMutex_);
    if (stopping_ || (expected != nullptr && expected != service_.load())) return;
    stopping_ = true;
    service = service_.exchange(nullptr);
    airPlayStarted_ = false;
    if (service != nullptr) {
      if (api_.iosAirPlayStop) api_.iosAirPlayStop(service);
      if (api_.serviceStop) api_.serviceStop(service);
      if (api_.serviceClearCallbacks) api_.serviceClearCallbacks(service);
    }
  }
  mediaBridge_->shutdown();
  providerBridge_->reset();
  sessionDevices_.clear();
  if (service != nullptr && api_.serviceRelease) api_.serviceRelease(service);
  std::lock_guard lock(serviceMutex_);
  stopping_ = false;
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::releaseService(zephcc_service_t* service) {
  if (service == nullptr) return;
  if (api_.iosAirPlayStop) api_.iosAirPlayStop(service);
  if (api_.serviceStop) api_.serviceStop(service);
  if (api_.serviceRelease) api_.serviceRelease(service);
}

int CastlaneSdkIosAirPlayRouteCutoverAdapter::lastAppCompatibleCode(zephcc_service_t* service) const {
  return castlane_sdk::lastAppCompatibleCode(api_.serviceGetLastError, service);
}

QString CastlaneSdkIosAirPlayRouteCutoverAdapter::resultMessage(zephcc_result_e result) const {
  return castlane_sdk::resultMessageText(api_.libraryResultMessage, result);
}

// ---- events --------------------------------------------------------------------------------------

void CastlaneSdkIosAirPlayRouteCutoverAdapter::serviceCallback(zephcc_service_t* /*service*/,
                                                               const zephcc_event_t* event, void* user) {
  if (event == nullptr || user == nullptr) return;
  auto* adapter = static_cast<CastlaneSdkIosAirPlayRouteCutoverAdapter*>(user);
  auto copy = castlane_sdk::OwnedZephccEvent::copy(
      *event,
      {ZEPH_EVENT_COMMON_TEXTS, offsetof(zephcc_event_t, route_identity.texts[1]),
       offsetof(zephcc_event_t, route_identity.texts[7]), offsetof(zephcc_event_t, ios_airplay.connection_id),
       offsetof(zephcc_event_t, ios_airplay.model), offsetof(zephcc_event_t, ios_airplay.name)},
      true);
  castlane_sdk::handOnToThreadOf(adapter, [copy](CastlaneSdkIosAirPlayRouteCutoverAdapter* target) {
    target->handleSdkCallback(copy->event());
  });
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::handleSdkCallback(const zephcc_event_t& event) {
  if (event.route != ZEPHCC_ROUTE_IOS_AIRPLAY) return;
  if (event.type == ZEPHCC_EVENT_PROVIDER_REQUEST) {
    providerBridge_->handleProviderRequest(event);
  } else {
    mediaBridge_->handleSdkEvent(event);
  }
}

// ---- answers and requests back to the library ------------------------------------------------------

void CastlaneSdkIosAirPlayRouteCutoverAdapter::submitProviderResult(const IosAirPlayProviderResult& result) {
  ProviderResultDispatcher dispatcher;
  {
    std::lock_guard lock(dispatcherMutex_);
    dispatcher = dispatcher_;
  }
  QPointer<CastlaneSdkIosAirPlayRouteCutoverAdapter> self(this);
  if (dispatcher) {
    dispatcher([self, result] {
      if (!self.isNull()) self->submitProviderResultNow(result);
    });
  } else if (!dispatcherInstalled_) {
    submitProviderResultNow(result);
  }  // else: the manager cleared the dispatcher while stopping; late answers are dropped
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::submitProviderResultNow(const IosAirPlayProviderResult& result) {
  if (!api_.serviceSubmitProviderResult) return;
  const QByteArray message = result.message.toUtf8();
  zephcc_provider_result_t record{};
  record.size = 48;
  record.request_kind = result.kind;
  record.request_id = result.requestId;
  record.result = static_cast<uint32_t>(result.status);
  record.detail_code = static_cast<uint32_t>(result.appCompatibleCode);
  record.text = message.isEmpty() ? nullptr : message.constData();
  record.second_text = result.payload.isEmpty() ? nullptr : result.payload.constData();
  std::lock_guard lock(serviceMutex_);
  zephcc_service_t* service = service_.load();
  if (!stopping_ && service != nullptr) api_.serviceSubmitProviderResult(service, &record);
}

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::callWithService(
    decltype(CastlaneSdkIosAirPlayRouteCutoverApi::iosAirPlayDisconnectPeer) entry, const QString& sessionId) {
  if (!entry || sessionId.isEmpty()) return false;
  const QByteArray id = sessionId.toUtf8();
  std::lock_guard lock(serviceMutex_);
  zephcc_service_t* service = service_.load();
  if (stopping_ || service == nullptr) return false;
  return entry(service, id.constData()) == ZEPHCC_RESULT_OK;
}

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::disconnectPeer(const QString& sessionId) {
  return callWithService(api_.iosAirPlayDisconnectPeer, sessionId);
}

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::reportDecoderUnavailable(const QString& sessionId) {
  return callWithService(api_.iosAirPlayReportDecoderUnavailable, sessionId);
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::handleManagerUpdate(const IosAirPlayManagerUpdate& update) {
  if (update.sessionRemoved) {
    sessionDevices_.remove(update.sessionId);
  } else if (!update.sessionId.isEmpty() && !update.device.deviceId.isEmpty()) {
    sessionDevices_.insert(update.sessionId, update.device);
  }
  emit signalManagerUpdate(update);
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::handleReceiverError(const QString& sessionId, int code,
                                                                  const QString& message) {
  const auto device = sessionDevices_.modify(
      [&sessionId](const castlane_sdk::SessionDeviceTable::Devices& devices) -> std::optional<CastScreen::TargetDevice> {
        auto found = devices.constFind(sessionId);
        if (found == devices.constEnd()) return std::nullopt;
        return *found;
      });
  if (device) emit signalReceiverError(*device, code, message);
}

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::handleMediaError(const QString& sessionId,
                                                               const CastScreen::TargetDevice& device, int error) {
  emit signalMediaError(sessionId, device, error);
  return disconnectPeer(sessionId);
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::handleCastModeChanged(const QString& sessionId, int castMode) {
  const auto device = sessionDevices_.modify(
      [&](castlane_sdk::SessionDeviceTable::Devices& devices) -> std::optional<CastScreen::TargetDevice> {
        auto found = devices.find(sessionId);
        if (found == devices.end()) return std::nullopt;
        found->castMode = castMode;
        return *found;
      });
  if (device) emit signalSessionTargetDeviceChanged(*device);
}

// ---- sessions ---------------------------------------------------------------------------------------

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::closeSession(const CastScreen::TargetDevice& device) {
  QStringList candidates = sessionDevices_.modify([&device](const castlane_sdk::SessionDeviceTable::Devices& devices) {
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
      const auto matches = [&](const QString& given, const QString& stored) {
        return !given.isEmpty() && (given == it.key() || given == stored);
      };
      if (matches(device.connectSessionID, it->connectSessionID) || matches(device.deviceId, it->deviceId) ||
          matches(device.identityText, it->identityText)) {
        return QStringList{it.key()};
      }
    }
    return QStringList{};
  });
  for (const QString& text : {device.deviceId, device.identityText}) {
    if (!text.isEmpty() && !candidates.contains(text)) candidates.append(text);
  }
  bool closed = false;
  for (const QString& candidate : candidates) {
    closed = disconnectPeer(candidate);
    if (closed) break;
  }
  return closed;
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::closeAllSessions() {
  for (const QString& id : sessionDevices_.sessionIds()) disconnectPeer(id);
}

bool CastlaneSdkIosAirPlayRouteCutoverAdapter::hasAnySession() const { return !sessionDevices_.isEmpty(); }

QList<quint64> CastlaneSdkIosAirPlayRouteCutoverAdapter::startedSessionStartTimes() const {
  return sessionDevices_.startedSessionStartTimes();
}

void CastlaneSdkIosAirPlayRouteCutoverAdapter::closeStartedSessionsBefore(quint64 startTime) {
  for (const QString& id : sessionDevices_.startedSessionsSince(startTime)) disconnectPeer(id);
}

}  // namespace castlane_sdk_ios_airplay
