#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_manager_provider_bridge.h"

#include "sdkAdapter/castlane_sdk_common.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>

#include "sdkAdapter/iosAirplay/airplay_event_facts.h"

namespace castlane_sdk_ios_airplay {

namespace {

constexpr uint32_t kAdmission = ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_ADMISSION;
constexpr uint32_t kCapability = ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_CAPABILITY;
constexpr int kDefaultWidth = 2560;
constexpr int kDefaultHeight = 1440;
constexpr int kDefaultFps = 30;
constexpr int kCodeDecoderError = 52008;
constexpr int kCodeCanceled = 40002;

// Manager states.
constexpr int kAdmitted = 2;
constexpr int kConnecting = 3;
constexpr int kCasting = 4;
constexpr int kStopping = 5;
constexpr int kEnded = 6;

QString stringValue(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isString() ? value.toString() : QString();
}

int intValue(const QJsonObject& object, const char* key, int fallback) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isDouble() ? value.toInt(fallback) : fallback;
}

QString admissionText(int32_t status) {
  switch (status) {
    case ZEPHCC_RESULT_TIMEOUT: return QStringLiteral("ios airplay admission timed out");
    case ZEPHCC_RESULT_CANCELED: return QStringLiteral("ios airplay admission canceled");
    case ZEPHCC_RESULT_BAD_STATE: return QStringLiteral("ios airplay service is not started");
    case ZEPHCC_RESULT_ACCESS_DENIED: return QStringLiteral("ios airplay admission denied");
    default: return QStringLiteral("ios airplay provider failed");
  }
}

}  // namespace

CastlaneSdkIosAirPlayManagerProviderBridge::CastlaneSdkIosAirPlayManagerProviderBridge(QObject* parent)
    : QObject(parent) {
  qRegisterMetaType<IosAirPlayAdmissionFacts>("castlane_sdk_ios_airplay::IosAirPlayAdmissionFacts");
  qRegisterMetaType<IosAirPlayProviderResult>("castlane_sdk_ios_airplay::IosAirPlayProviderResult");
  qRegisterMetaType<IosAirPlayManagerAction>("castlane_sdk_ios_airplay::IosAirPlayManagerAction");
  qRegisterMetaType<IosAirPlayManagerUpdate>("castlane_sdk_ios_airplay::IosAirPlayManagerUpdate");
  CastScreen::registerCastScreenMetaTypes();
}

// ---- small helpers ---------------------------------------------------------------------------

QString CastlaneSdkIosAirPlayManagerProviderBridge::sessionIdForEvent(const zephcc_event_t& event) {
  const QString own = airPlayText(event.session_key);
  return own.isEmpty() ? sessionPartSessionText(event) : own;
}

int CastlaneSdkIosAirPlayManagerProviderBridge::qualityIdForLevel(int level) {
  return castlane_sdk::qualityIdForLevel(level);
}

int CastlaneSdkIosAirPlayManagerProviderBridge::fpsIdForLevel(int level) { return castlane_sdk::fpsIdForLevel(level); }

CastlaneSdkIosAirPlayManagerProviderBridge::BonjourUpdate CastlaneSdkIosAirPlayManagerProviderBridge::buildBonjourUpdate(
    int dnsSdState) {
  const bool ready = dnsSdState == 0 || dnsSdState == 3010;
  return BonjourUpdate{ready, !ready, dnsSdState};
}

bool CastlaneSdkIosAirPlayManagerProviderBridge::shouldRestartForHostNameChange(bool skip, const QString& current,
                                                                               const QString& next) {
  return !skip && !next.isEmpty() && next != current;
}

bool CastlaneSdkIosAirPlayManagerProviderBridge::hasPendingAdmission(const QString& sessionId) const {
  const auto found = sessions_.constFind(sessionId);
  return found != sessions_.constEnd() && !found->handoffAcknowledged &&
         awaitingHandoff_.contains(found->facts.requestId);
}

void CastlaneSdkIosAirPlayManagerProviderBridge::reset() {
  sessions_.clear();
  awaitingHandoff_.clear();
  deviceIndex_.clear();
  connectionIndex_.clear();
  closedSessions_.clear();
}

// ---- provider questions ----------------------------------------------------------------------

bool CastlaneSdkIosAirPlayManagerProviderBridge::handleProviderRequest(const zephcc_event_t& event) {
  if (event.type != ZEPHCC_EVENT_PROVIDER_REQUEST || event.route != ZEPHCC_ROUTE_IOS_AIRPLAY || event.request_id == 0) {
    return false;
  }
  if (event.request_kind == kCapability) {
    emit signalProviderResultReady(buildCapabilityResult(event));
    return true;
  }
  if (event.request_kind != kAdmission) return false;

  IosAirPlayAdmissionFacts facts;
  if (!parseAdmissionFacts(event, &facts)) {
    facts.requestId = event.request_id;
    facts.sessionId = sessionIdForEvent(event);
    facts.deviceId = airPlayText(event.peer_key);
    emitAdmissionResult(facts, ZEPHCC_RESULT_INVALID_ARGUMENT, 0, QStringLiteral("invalid ios airplay admission payload"));
    return true;
  }
  if (awaitingHandoff_.contains(facts.requestId) || sessions_.contains(facts.sessionId)) {
    emitAdmissionResult(facts, ZEPHCC_RESULT_ALREADY_EXISTS, 0, QStringLiteral("duplicate ios airplay admission request"));
    return true;
  }
  const QString token = QUuid::createUuid().toString().mid(1, 36);
  finishAdmission(facts, token, evaluateAdmission(facts, token));
  return true;
}

bool CastlaneSdkIosAirPlayManagerProviderBridge::parseAdmissionFacts(const zephcc_event_t& event,
                                                                    IosAirPlayAdmissionFacts* facts) const {
  if (facts == nullptr || event.request_payload == nullptr) return false;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray(event.request_payload), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
  const QJsonObject object = document.object();
  IosAirPlayAdmissionFacts parsed;
  parsed.requestId = event.request_id;
  parsed.connectionId = stringValue(object, "connectionId");
  parsed.sessionId = stringValue(object, "sessionId");
  parsed.deviceId = stringValue(object, "deviceId");
  parsed.model = stringValue(object, "model");
  parsed.name = stringValue(object, "name");
  parsed.duplicateKey = stringValue(object, "duplicateKey");
  if (parsed.sessionId.isEmpty()) parsed.sessionId = sessionIdForEvent(event);
  if (parsed.deviceId.isEmpty()) parsed.deviceId = airPlayText(event.peer_key);
  if (parsed.duplicateKey.isEmpty()) parsed.duplicateKey = parsed.deviceId;
  if (parsed.connectionId.isEmpty()) parsed.connectionId = airPlayText(event.ios_airplay.connection_id);
  if (parsed.sessionId.isEmpty() || parsed.deviceId.isEmpty()) return false;
  *facts = parsed;
  return true;
}

CastlaneSdkIosAirPlayManagerProviderBridge::AdmissionDecision CastlaneSdkIosAirPlayManagerProviderBridge::evaluateAdmission(
    const IosAirPlayAdmissionFacts& facts, const QString& /*token*/) const {
  const IosAirPlayPolicyHooks& hooks = policyHooks_;
  if (!hooks.serviceStarted || !hooks.clientUpdateRequired || !hooks.clientVersionLimited || !hooks.userSignedIn ||
      !hooks.castingAllowed || !hooks.deviceCastingOverWire) {
    return {false, ZEPHCC_RESULT_INTERNAL_ERROR, 0, QStringLiteral("ios airplay admission hooks unavailable")};
  }
  if (!hooks.serviceStarted()) return {false, ZEPHCC_RESULT_BAD_STATE, 0, admissionText(ZEPHCC_RESULT_BAD_STATE)};
  const QString denied = admissionText(ZEPHCC_RESULT_ACCESS_DENIED);
  if (hooks.clientUpdateRequired()) return {false, ZEPHCC_RESULT_ACCESS_DENIED, 8, denied};
  if (hooks.clientVersionLimited()) return {false, ZEPHCC_RESULT_ACCESS_DENIED, 10004, denied};
  if (!hooks.userSignedIn()) return {false, ZEPHCC_RESULT_ACCESS_DENIED, 40, denied};
  if (!hooks.castingAllowed()) return {false, ZEPHCC_RESULT_ACCESS_DENIED, 41, denied};
  if (hooks.deviceCastingOverWire(facts.duplicateKey)) return {false, ZEPHCC_RESULT_ACCESS_DENIED, 10003, denied};
  return {true, ZEPHCC_RESULT_OK, 0, QStringLiteral("allowed")};
}

bool CastlaneSdkIosAirPlayManagerProviderBridge::finishAdmission(const IosAirPlayAdmissionFacts& facts,
                                                                const QString& token,
                                                                const AdmissionDecision& decision) {
  CastScreen::TargetDevice device;
  device.deviceType = 3;
  device.deviceId = facts.deviceId;
  device.deviceName = facts.name;
  device.identityText = facts.deviceId;
  device.connectType = CastScreen::AirPlay;
  if (!decision.accepted) {
    IosAirPlayManagerUpdate update;
    update.valid = true;
    update.sessionId = facts.sessionId;
    update.device = device;
    update.device.state = kEnded;
    update.state = kEnded;
    update.appCompatibleCode = decision.appCompatibleCode;
    update.message = decision.message;
    update.action = decision.appCompatibleCode != 0 ? IosAirPlayManagerAction::ServiceError : IosAirPlayManagerAction::None;
    emit signalManagerUpdate(update);
    emitAdmissionResult(facts, decision.status, decision.appCompatibleCode, decision.message);
    return true;
  }
  if (closedSessions_.contains(facts.sessionId) || sessions_.contains(facts.sessionId)) {
    emitAdmissionResult(facts, ZEPHCC_RESULT_CANCELED, 0, admissionText(ZEPHCC_RESULT_CANCELED));
    return false;
  }
  SessionRecord record;
  record.facts = facts;
  record.device = device;
  record.device.connectSessionID = token;
  record.device.state = kAdmitted;
  record.state = kAdmitted;
  rememberSession(record);

  IosAirPlayManagerUpdate update;
  update.valid = true;
  update.sessionId = facts.sessionId;
  update.device = record.device;
  update.state = kAdmitted;
  emit signalManagerUpdate(update);
  emit signalSessionHandoffRequested(facts, record.device);
  return true;
}

bool CastlaneSdkIosAirPlayManagerProviderBridge::acknowledgeSessionHandoff(const QString& sessionId, bool accepted,
                                                                          int appCompatibleCode,
                                                                          const QString& message) {
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end() || found->handoffAcknowledged || closedSessions_.contains(sessionId) ||
      !awaitingHandoff_.contains(found->facts.requestId)) {
    return false;
  }
  const IosAirPlayAdmissionFacts facts = found->facts;
  if (accepted) {
    found->handoffAcknowledged = true;
    awaitingHandoff_.remove(facts.requestId);
    emitAdmissionResult(facts, ZEPHCC_RESULT_OK, appCompatibleCode,
                        message.isEmpty() ? QStringLiteral("allowed") : message);
  } else {
    emitAdmissionResult(facts, ZEPHCC_RESULT_ACCESS_DENIED, appCompatibleCode,
                        message.isEmpty() ? QStringLiteral("ios airplay retained receiver not ready") : message);
    removeSession(sessionId);
  }
  return true;
}

void CastlaneSdkIosAirPlayManagerProviderBridge::emitAdmissionResult(const IosAirPlayAdmissionFacts& facts,
                                                                    int32_t status, int32_t code, QString message) {
  if (message.isEmpty()) message = admissionText(status);
  emit signalProviderResultReady(IosAirPlayProviderResult{kAdmission, facts.requestId, status, code, message, {}});
}

IosAirPlayProviderResult CastlaneSdkIosAirPlayManagerProviderBridge::buildCapabilityResult(
    const zephcc_event_t& event) const {
  IosAirPlayProviderResult result{kCapability, event.request_id, 0, 0, QString(), {}};
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(event.request_payload ? event.request_payload : ""), &error);
  const QJsonObject object = document.isObject() ? document.object() : QJsonObject();
  const QJsonValue deviceValue = object.value(QLatin1String("deviceId"));
  const QString deviceId = deviceValue.isString() ? deviceValue.toString() : airPlayText(event.peer_key);
  const QString model = stringValue(object, "model");
  int width = intValue(object, "defaultWidth", kDefaultWidth);
  int height = intValue(object, "defaultHeight", kDefaultHeight);
  int maxFps = intValue(object, "defaultMaxFps", kDefaultFps);
  if (width < 1) width = kDefaultWidth;
  if (height < 1) height = kDefaultHeight;
  if (maxFps < 1) maxFps = kDefaultFps;

  const IosAirPlayPolicyHooks& hooks = policyHooks_;
  if (error.error == QJsonParseError::NoError && document.isObject() && hooks.clarityLevel && hooks.fpsLevel &&
      hooks.mediaPolicy && hooks.resolutionForModel) {
    const int qualityId = qualityIdForLevel(hooks.clarityLevel(deviceId));
    const int fpsId = fpsIdForLevel(hooks.fpsLevel(deviceId));
    const IosAirPlayMediaPolicyResult policy = hooks.mediaPolicy(fpsId, qualityId);
    const IosAirPlayResolution native = hooks.resolutionForModel(model);
    const bool known = native.width > 0 && native.height > 0;
    int edge = policy.resolutionLimit;
    if (edge == 0) {
      edge = known ? std::max(native.width, native.height) : std::max(kDefaultWidth, kDefaultHeight);
    } else if (known) {
      const int longer = std::max(native.width, native.height);
      const int shorter = std::min(native.width, native.height);
      const double scaled = static_cast<double>(longer) / static_cast<double>(shorter) * policy.resolutionLimit;
      edge = std::min(longer, static_cast<int>(scaled));
    }
    if (edge > 0) width = height = edge;
    if (policy.maxFps > 0) maxFps = policy.maxFps;
  }
  QJsonObject answer;
  answer.insert(QStringLiteral("width"), width);
  answer.insert(QStringLiteral("height"), height);
  answer.insert(QStringLiteral("maxFps"), maxFps);
  result.payload = QJsonDocument(answer).toJson(QJsonDocument::Compact);
  return result;
}

// ---- session events --------------------------------------------------------------------------

QString CastlaneSdkIosAirPlayManagerProviderBridge::resolveSessionId(const zephcc_event_t& event) const {
  const QString own = sessionIdForEvent(event);
  if (!own.isEmpty() && (sessions_.contains(own) || closedSessions_.contains(own))) return own;
  for (const QString& device : {airPlayText(event.peer_key), sessionPartDeviceText(event)}) {
    if (!device.isEmpty() && deviceIndex_.contains(device)) return deviceIndex_.value(device);
  }
  const QString connection = airPlayText(event.ios_airplay.connection_id);
  if (!connection.isEmpty() && connectionIndex_.contains(connection)) return connectionIndex_.value(connection);
  return QString();
}

bool CastlaneSdkIosAirPlayManagerProviderBridge::isTerminalEvent(const zephcc_event_t& event) const {
  return (event.state >= 10 && event.state <= 12) || (event.type == ZEPHCC_EVENT_ERROR && errorFatal(event)) ||
         airPlayKind(event) == kAirPlayKindTerminal;
}

bool CastlaneSdkIosAirPlayManagerProviderBridge::handleSdkEvent(const zephcc_event_t& event) {
  if (event.route != ZEPHCC_ROUTE_IOS_AIRPLAY || (event.type != ZEPHCC_EVENT_STATE && event.type != ZEPHCC_EVENT_ERROR)) {
    return false;
  }
  const QString sessionId = resolveSessionId(event);
  if (sessionId.isEmpty()) return false;
  if (closedSessions_.contains(sessionId)) {
    IosAirPlayManagerUpdate update;
    update.valid = true;
    update.closedSessionEvent = true;
    update.sessionId = sessionId;
    emit signalManagerUpdate(update);
    return true;
  }
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) return false;
  const SessionRecord record = *found;
  IosAirPlayManagerUpdate update = event.type == ZEPHCC_EVENT_ERROR ? buildErrorUpdate(event, sessionId, record)
                                                                     : buildStateUpdate(event, sessionId, record);
  if (!update.valid) return false;
  const bool terminal = isTerminalEvent(event);
  if (terminal) {
    closedSessions_.insert(sessionId);
    awaitingHandoff_.remove(record.facts.requestId);
    update.stopTelemetry = update.sessionFinished = update.sessionRemoved = update.checkHostName = true;
    update.noOtherActiveSession = !hasOtherStartedSession(sessionId);
  } else if (update.stateChanged) {
    found->state = update.state;
    found->device = update.device;
    if (update.state == kCasting) found->started = true;
  }
  emit signalManagerUpdate(update);
  if (terminal) removeSession(sessionId);
  return true;
}

IosAirPlayManagerUpdate CastlaneSdkIosAirPlayManagerProviderBridge::buildStateUpdate(const zephcc_event_t& event,
                                                                                    const QString& sessionId,
                                                                                    const SessionRecord& record) const {
  if (isTerminalEvent(event) &&
      ((errorPartComplete(event) && event.error.detail_code != 0) ||
       event.ios_airplay.stop_reason == kStopReasonDecoderUnavailable || event.state == 12 ||
       event.error.code == ZEPHCC_RESULT_CANCELED)) {
    return buildErrorUpdate(event, sessionId, record);
  }
  IosAirPlayManagerUpdate update;
  update.valid = true;
  update.stateChanged = true;
  update.sessionId = sessionId;
  update.device = record.device;
  switch (event.state) {
    case 2:
    case 5: update.state = kAdmitted; break;
    case 6:
    case 7: update.state = kConnecting; break;
    case 8:
      if (!record.handoffAcknowledged || record.started) {
        update.stateChanged = false;
        update.suppressed = true;
        update.state = 0;
      } else {
        update.state = kCasting;
        update.startDetailUpload = true;
        update.preventSleep = true;
        if (update.device.startTime == 0) update.device.startTime = QDateTime::currentSecsSinceEpoch();
      }
      break;
    case 9:
      update.state = kStopping;
      update.stopTelemetry = true;
      break;
    case 10:
    case 12: update.state = kEnded; break;
    case 11: return buildErrorUpdate(event, sessionId, record);
    default: return IosAirPlayManagerUpdate{};
  }
  update.device.state = update.state;
  return update;
}

IosAirPlayManagerUpdate CastlaneSdkIosAirPlayManagerProviderBridge::buildErrorUpdate(const zephcc_event_t& event,
                                                                                    const QString& sessionId,
                                                                                    const SessionRecord& record) const {
  IosAirPlayManagerUpdate update;
  update.valid = true;
  update.sessionId = sessionId;
  update.device = record.device;
  const bool ends = (event.state >= 10 && event.state <= 12) ||
                    (event.type == ZEPHCC_EVENT_ERROR && errorFatal(event)) || airPlayKind(event) == kAirPlayKindTerminal;
  update.state = ends ? kEnded : record.state;
  update.stateChanged = ends;
  update.device.state = update.state;
  if (errorPartComplete(event) && event.error.detail_code != 0) {
    update.appCompatibleCode = static_cast<int32_t>(event.error.detail_code);
  } else if (event.ios_airplay.stop_reason == kStopReasonDecoderUnavailable) {
    update.appCompatibleCode = kCodeDecoderError;
  } else if (event.error.code == ZEPHCC_RESULT_CANCELED || event.state == 12) {
    update.appCompatibleCode = kCodeCanceled;
  }
  update.message = airPlayText(event.error.message);
  update.errorOccurred = update.appCompatibleCode != 0;
  update.suppressed = event.error.aux_flag != 0;
  update.action = update.appCompatibleCode == kCodeDecoderError ? IosAirPlayManagerAction::DecoderError
                  : update.appCompatibleCode != 0              ? IosAirPlayManagerAction::SessionError
                                                               : IosAirPlayManagerAction::None;
  return update;
}

bool CastlaneSdkIosAirPlayManagerProviderBridge::hasOtherStartedSession(const QString& sessionId) const {
  for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
    if (it.key() != sessionId && it->started) return true;
  }
  return false;
}

void CastlaneSdkIosAirPlayManagerProviderBridge::rememberSession(const SessionRecord& record) {
  const QString& sessionId = record.facts.sessionId;
  closedSessions_.remove(sessionId);
  sessions_.insert(sessionId, record);
  awaitingHandoff_.insert(record.facts.requestId, sessionId);
  deviceIndex_.insert(record.facts.deviceId, sessionId);
  if (!record.facts.connectionId.isEmpty()) connectionIndex_.insert(record.facts.connectionId, sessionId);
}

void CastlaneSdkIosAirPlayManagerProviderBridge::removeSession(const QString& sessionId) {
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) return;
  awaitingHandoff_.remove(found->facts.requestId);
  deviceIndex_.remove(found->facts.deviceId);
  connectionIndex_.remove(found->facts.connectionId);
  sessions_.erase(found);
}

}  // namespace castlane_sdk_ios_airplay
