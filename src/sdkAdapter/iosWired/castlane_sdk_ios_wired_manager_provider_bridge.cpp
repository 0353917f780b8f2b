#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_manager_provider_bridge.h"

#include <QDateTime>
#include <QDebug>
#include <QUuid>

#include <algorithm>

#include "sdkAdapter/castlane_sdk_common.h"
#include "sdkAdapter/iosWired/ios_wired_event_facts.h"

namespace castlane_sdk_ios_wired {

namespace {

constexpr int32_t kAppleDeviceType = 3;
constexpr int kDuplicateDeviceCode = 10003;
constexpr int kDefaultTargetSize = 720;
constexpr int kFallbackDisplayBound = 2560;  // the larger of 2560 and 1440

// Application codes of the route's failures.
constexpr int kStartFailed = 50005;
constexpr int kCastTimedOut = 50006;
constexpr int kTrustTimedOut = 50007;
constexpr int kReplugTimedOut = 50009;
constexpr int kDeviceNotFound = 50010;
constexpr int kDriverInstallFailed = 50004;
constexpr int kDeviceDataError = 50016;
constexpr int kDisconnectedUnexpectedly = 50024;
constexpr int kOutOfMemory = 40013;

bool isStartedState(int32_t state) { return state == 3 || state == 4; }

IosWiredManagerUpdate updateFor(const QString& sessionId, const UsbDeviceTypes::DeviceInfo& device,
                                IosWiredManagerAction action) {
  IosWiredManagerUpdate update;
  update.valid = true;
  update.sessionId = sessionId;
  update.device = device;
  update.action = action;
  return update;
}

UsbDeviceTypes::DeviceInfo withState(UsbDeviceTypes::DeviceInfo device, int32_t state) {
  device.state = state;
  return device;
}

}  // namespace

CastlaneSdkIosWiredManagerProviderBridge::CastlaneSdkIosWiredManagerProviderBridge(QObject* parent)
    : QObject(parent) {
  qRegisterMetaType<IosWiredSdkStartRequest>("castlane_sdk_ios_wired::IosWiredSdkStartRequest");
  qRegisterMetaType<IosWiredManagerAction>("castlane_sdk_ios_wired::IosWiredManagerAction");
  qRegisterMetaType<IosWiredManagerUpdate>("castlane_sdk_ios_wired::IosWiredManagerUpdate");
}

CastlaneSdkIosWiredManagerProviderBridge::~CastlaneSdkIosWiredManagerProviderBridge() { reset(); }

// ---- admission -------------------------------------------------------------------------------

bool CastlaneSdkIosWiredManagerProviderBridge::beginConnect(const UsbDeviceTypes::DeviceInfo& device) {
  if (device.deviceType != kAppleDeviceType) return false;
  if (policyHooks_.isDuplicateDevice && policyHooks_.isDuplicateDevice(device.identityText, device.deviceId)) {
    IosWiredManagerUpdate update = updateFor(QString(), device, IosWiredManagerAction::DuplicateRejected);
    update.errorOccurred = true;
    update.appCompatibleCode = kDuplicateDeviceCode;
    emit signalManagerUpdate(update);
    return true;
  }
  ++sessionSequence_;
  const QString sessionId = policyHooks_.createSessionId ? policyHooks_.createSessionId()
                                                         : QUuid::createUuid().toString(QUuid::WithoutBraces);
  if (sessionId.isEmpty()) return false;

  SessionRecord record;
  record.sessionId = sessionId;
  record.device = device;
  record.device.connectSessionID = sessionId;
  record.device.state = kDeviceRegistered;
  record.sequence = sessionSequence_;
  sessions_.insert(sessionId, record);
  sessionByDeviceId_.insert(device.deviceId, sessionId);
  sessionByInstanceId_.insert(device.instanceId, sessionId);
  sessionByIdentityText_.insert(device.identityText.toLower(), sessionId);

  emit signalManagerUpdate(updateFor(sessionId, record.device, IosWiredManagerAction::SessionRegistered));
  requestStart(sessionId);
  return true;
}

void CastlaneSdkIosWiredManagerProviderBridge::requestStart(const QString& sessionId) {
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end() || found->finished || found->startRequested) return;
  const uint64_t sequence = found->sequence;
  found->startRequested = true;
  const IosWiredSdkStartRequest request = buildStartRequest(*found);
  emit signalSdkStartRequested(request);
  // The handler may have failed the start and removed the record: look again.
  found = sessions_.find(sessionId);
  if (found == sessions_.end() || found->sequence != sequence || found->finished) return;
  emit signalManagerUpdate(updateFor(sessionId, found->device, IosWiredManagerAction::StartRequested));
}

IosWiredSdkStartRequest CastlaneSdkIosWiredManagerProviderBridge::buildStartRequest(const SessionRecord& record) const {
  IosWiredSdkStartRequest request;
  request.device = record.device;
  request.sessionId = record.sessionId;
  request.primaryDeviceId = record.device.deviceId;
  request.secondaryDeviceId = record.device.deviceId;
  int target = kDefaultTargetSize;
  if (policyHooks_.deviceClarityLevel && policyHooks_.deviceFpsLevel && policyHooks_.mediaPolicy) {
    const int fpsId = fpsIdForLevel(policyHooks_.deviceFpsLevel(record.device.deviceId));
    const int qualityId = qualityIdForLevel(policyHooks_.deviceClarityLevel(record.device.deviceId));
    target = policyHooks_.mediaPolicy(fpsId, qualityId).targetSize;
  }
  const IosWiredResolution model =
      policyHooks_.resolutionForModel ? policyHooks_.resolutionForModel(record.device.productType) : IosWiredResolution{};
  const IosWiredResolution bound = calculateDisplayResolution(target, model);
  request.displayWidth = bound.width;
  request.displayHeight = bound.height;
  request.showSystemTime = policyHooks_.showSystemTime ? policyHooks_.showSystemTime() : false;
  request.auxiliaryStartFlag = policyHooks_.auxiliaryStartFlag ? policyHooks_.auxiliaryStartFlag() : true;
  request.rebuildAbi();
  return request;
}

// ---- library events ----------------------------------------------------------------------------

bool CastlaneSdkIosWiredManagerProviderBridge::handleSdkEvent(const zephcc_event_t& event) {
  if (event.size < 12 || event.route != kIosWiredRoute) return false;
  const bool errorEvent = event.type == ZEPHCC_EVENT_ERROR;
  const bool stateEvent = event.type == ZEPHCC_EVENT_STATE && event.size >= 88;
  if (!errorEvent && !stateEvent) return false;

  const QString sessionId = resolveSessionId(event);
  if (sessionId.isEmpty()) return false;
  if (endedSessions_.contains(sessionId)) {
    emitStale(sessionId);
    return true;
  }
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) return false;

  IosWiredManagerUpdate update;
  if (errorEvent) {
    if (found->errorReported) {
      emitStale(sessionId);
      return true;
    }
    found->errorReported = true;
    update = buildErrorUpdate(event, *found);
  } else {
    update = buildStateUpdate(event, *found);
  }
  if (!update.valid) return false;

  const bool terminal = isTerminalState(newState(event));
  if (terminal) {
    endedSessions_.insert(sessionId);
    found->finished = true;
    update.finished = true;
    update.stopDetailUpload = true;
    update.checkSleepRelease = !hasOtherStartedSession(sessionId);
  }
  emit signalManagerUpdate(update);
  if (terminal) removeSession(sessionId);
  return true;
}

void CastlaneSdkIosWiredManagerProviderBridge::emitStale(const QString& sessionId) {
  IosWiredManagerUpdate update;
  update.valid = true;
  update.sessionId = sessionId;
  update.staleEvent = true;
  update.action = IosWiredManagerAction::StaleEvent;
  emit signalManagerUpdate(update);
}

QString CastlaneSdkIosWiredManagerProviderBridge::resolveSessionId(const zephcc_event_t& event) const {
  const QString sessionId = sessionText(event);
  if (!sessionId.isEmpty() && sessions_.contains(sessionId)) return sessionId;
  const QString deviceId = deviceText(event);
  if (!deviceId.isNull()) {
    const auto mapped = sessionByDeviceId_.constFind(deviceId);
    if (mapped != sessionByDeviceId_.constEnd()) return *mapped;
  }
  return sessionId;
}

IosWiredManagerUpdate CastlaneSdkIosWiredManagerProviderBridge::buildStateUpdate(const zephcc_event_t& event,
                                                                                 SessionRecord& record) const {
  int32_t state = 0;
  IosWiredManagerAction action = IosWiredManagerAction::None;
  switch (newState(event)) {
    case 2: state = kDeviceRegistered; break;
    case 3:
    case 4: state = kDeviceStarting; action = IosWiredManagerAction::SessionStarting; break;
    case 6:
    case 7: state = kDeviceStarting; break;
    case 8: state = kDeviceCasting; action = IosWiredManagerAction::SessionCasting; break;
    case 9: state = kDeviceStopping; break;
    case 10:
    case 11:
    case 12: state = kDeviceEnded; action = IosWiredManagerAction::SessionEnded; break;
    default: return {};
  }
  IosWiredManagerUpdate update;
  update.stateChanged = update.syncUsbState = state != record.state;
  record.state = state;
  record.device.state = state;
  if (state == kDeviceCasting && !record.started) {
    record.started = true;
    record.device.startTime = QDateTime::currentSecsSinceEpoch();
    update.connected = true;
    update.startDetailUpload = true;
  }
  if (state == kDeviceStopping || state == kDeviceEnded) record.started = false;
  update.valid = true;
  update.sessionId = record.sessionId;
  update.device = record.device;
  update.state = state;
  update.action = action;
  return update;
}

IosWiredManagerUpdate CastlaneSdkIosWiredManagerProviderBridge::buildErrorUpdate(const zephcc_event_t& event,
                                                                                 const SessionRecord& record) const {
  IosWiredManagerUpdate update = updateFor(record.sessionId, record.device, IosWiredManagerAction::None);
  update.appCompatibleCode = mapSdkError(event);
  update.errorOccurred = update.appCompatibleCode != 0;
  const QString message = eventText(errorField<const char*>(event, 32));
  const QString details = eventText(errorField<const char*>(event, 40));
  if (!message.isEmpty() || !details.isEmpty()) {
    qWarning() << "Castlane iOS wired SDK error:"
               << "session=" << record.sessionId << "result=" << errorField<uint32_t>(event, 4)
               << "error=" << factsField<uint32_t>(event, kFactsFailureKind)
               << "transport=" << factsField<uint32_t>(event, kFactsTransportError) << "message=" << message
               << "details=" << details;
  }
  return update;
}

int CastlaneSdkIosWiredManagerProviderBridge::mapSdkError(const zephcc_event_t& event) {
  const int32_t compatible = errorField<int32_t>(event, 8);
  if (compatible != 0) return compatible;
  if (event.size >= kSystemErrorOffset + 4 && errorPartSize(event) >= 24 && errorField<uint32_t>(event, 16) == 10 &&
      errorField<uint32_t>(event, 20) == 2 && eventField<int32_t>(event, kSystemErrorOffset) == -116) {
    return kTrustTimedOut;
  }
  if (event.size < kFactsOffset + kFactsFailureKind + 4 || factsSize(event) < kFactsFailureKind + 4) return 0;
  switch (factsField<uint32_t>(event, kFactsFailureKind)) {
    case 1: {
      if (event.size >= kFactsOffset + kFactsTransportError + 4 && factsSize(event) >= kFactsTransportError + 4) {
        switch (factsField<uint32_t>(event, kFactsTransportError)) {
          case 2:
          case 11: return kDeviceNotFound;
          case 12: return kCastTimedOut;
          case 13: return kDriverInstallFailed;
          case 14: return kReplugTimedOut;
          default: break;
        }
      }
      return errorField<uint32_t>(event, 4) == ZEPHCC_RESULT_NOT_FOUND ? kDeviceNotFound : kStartFailed;
    }
    case 2: return kCastTimedOut;
    case 3:
    case 4:
    case 5: return kDisconnectedUnexpectedly;
    case 6: return kOutOfMemory;
    case 7: return kDeviceDataError;
    case 8: return kTrustTimedOut;
    default: return 0;
  }
}

// ---- ending sessions -----------------------------------------------------------------------------

bool CastlaneSdkIosWiredManagerProviderBridge::cancelPendingSession(const QString& sessionId) {
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) return endedSessions_.contains(sessionId);
  if (found->startRequested || found->finished) return false;
  found->finished = true;
  endedSessions_.insert(sessionId);
  IosWiredManagerUpdate update =
      updateFor(sessionId, withState(found->device, kDeviceEnded), IosWiredManagerAction::SessionEnded);
  update.stateChanged = found->state != kDeviceEnded;
  update.finished = true;
  update.stopDetailUpload = true;
  update.checkSleepRelease = !hasOtherStartedSession(sessionId);
  update.state = kDeviceEnded;
  emit signalManagerUpdate(update);
  removeSession(sessionId);
  return true;
}

bool CastlaneSdkIosWiredManagerProviderBridge::failSession(const QString& sessionId, int appCompatibleCode,
                                                           const QString& message) {
  auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) return endedSessions_.contains(sessionId);
  if (found->finished) return true;
  found->finished = true;
  found->errorReported = appCompatibleCode != 0;
  endedSessions_.insert(sessionId);
  const UsbDeviceTypes::DeviceInfo device = found->device;
  const int32_t state = found->state;
  const bool otherStarted = hasOtherStartedSession(sessionId);
  removeSession(sessionId);

  if (appCompatibleCode != 0) {
    IosWiredManagerUpdate error = updateFor(sessionId, device, IosWiredManagerAction::None);
    error.errorOccurred = true;
    error.appCompatibleCode = appCompatibleCode;
    error.message = message;
    emit signalManagerUpdate(error);
  }
  if (state != kDeviceStopping && state != kDeviceEnded) {
    IosWiredManagerUpdate stopping =
        updateFor(sessionId, withState(device, kDeviceStopping), IosWiredManagerAction::None);
    stopping.stateChanged = stopping.syncUsbState = true;
    stopping.state = kDeviceStopping;
    emit signalManagerUpdate(stopping);
  }
  IosWiredManagerUpdate ended = updateFor(sessionId, withState(device, kDeviceEnded), IosWiredManagerAction::SessionEnded);
  ended.stateChanged = ended.syncUsbState = state != kDeviceEnded;
  ended.finished = true;
  ended.stopDetailUpload = true;
  ended.checkSleepRelease = !otherStarted;
  ended.state = kDeviceEnded;
  emit signalManagerUpdate(ended);
  return true;
}

void CastlaneSdkIosWiredManagerProviderBridge::removeSession(const QString& sessionId) {
  const auto found = sessions_.constFind(sessionId);
  if (found == sessions_.constEnd()) return;
  const UsbDeviceTypes::DeviceInfo device = found->device;
  sessions_.erase(found);
  // A lookup that a newer session took over stays.
  const auto dropIfOurs = [&sessionId](QHash<QString, QString>& lookup, const QString& key) {
    const auto entry = lookup.constFind(key);
    if (entry != lookup.constEnd() && *entry == sessionId) lookup.erase(entry);
  };
  dropIfOurs(sessionByDeviceId_, device.deviceId);
  dropIfOurs(sessionByInstanceId_, device.instanceId);
  dropIfOurs(sessionByIdentityText_, device.identityText.toLower());
}

void CastlaneSdkIosWiredManagerProviderBridge::reset() {
  sessions_.clear();
  sessionByDeviceId_.clear();
  sessionByInstanceId_.clear();
  sessionByIdentityText_.clear();
  endedSessions_.clear();
}

// ---- queries -----------------------------------------------------------------------------------------

UsbDeviceTypes::DeviceInfo CastlaneSdkIosWiredManagerProviderBridge::mergeUsbRefresh(
    const UsbDeviceTypes::DeviceInfo& device) const {
  QString sessionId = sessionByInstanceId_.value(device.instanceId);
  if (sessionId.isEmpty()) sessionId = sessionByDeviceId_.value(device.deviceId);
  if (sessionId.isEmpty()) sessionId = sessionByIdentityText_.value(device.identityText.toLower());
  const auto found = sessions_.constFind(sessionId);
  if (sessionId.isEmpty() || found == sessions_.constEnd() || found->finished) return device;
  UsbDeviceTypes::DeviceInfo merged = device;
  merged.state = found->device.state;
  merged.connectSessionID = found->device.connectSessionID;
  merged.startTime = found->device.startTime;
  if (merged.deviceName.isEmpty()) merged.deviceName = found->device.deviceName;
  return merged;
}

bool CastlaneSdkIosWiredManagerProviderBridge::containsDuplicate(const QString& identityText,
                                                                 const QString& deviceId) const {
  if (identityText.isEmpty()) return false;
  const QString identity = identityText.toLower();
  return std::any_of(sessions_.cbegin(), sessions_.cend(), [&](const SessionRecord& record) {
    return !record.finished && record.device.deviceId != deviceId && record.device.identityText.toLower() == identity;
  });
}

bool CastlaneSdkIosWiredManagerProviderBridge::hasOtherStartedSession(const QString& sessionId) const {
  return std::any_of(sessions_.cbegin(), sessions_.cend(), [&](const SessionRecord& record) {
    return record.sessionId != sessionId && record.started && !record.finished;
  });
}

QList<qint64> CastlaneSdkIosWiredManagerProviderBridge::startedSessionStartTimes() const {
  QList<qint64> times;
  for (const SessionRecord& record : sessions_) {
    if (isStartedState(record.state) && record.device.startTime != 0) times.append(record.device.startTime);
  }
  return times;
}

QList<QString> CastlaneSdkIosWiredManagerProviderBridge::startedSessionsAtOrAfter(quint64 seconds) const {
  QList<QString> ids;
  for (const SessionRecord& record : sessions_) {
    if (isStartedState(record.state) && static_cast<quint64>(record.device.startTime) >= seconds) {
      ids.append(record.sessionId);
    }
  }
  return ids;
}

int CastlaneSdkIosWiredManagerProviderBridge::qualityIdForLevel(int level) {
  return castlane_sdk::qualityIdForLevel(level);
}

int CastlaneSdkIosWiredManagerProviderBridge::fpsIdForLevel(int level) { return castlane_sdk::fpsIdForLevel(level); }

IosWiredResolution CastlaneSdkIosWiredManagerProviderBridge::calculateDisplayResolution(int targetSize,
                                                                                        IosWiredResolution resolution) {
  const bool valid = resolution.width > 0 && resolution.height > 0;
  const int longSide = std::max(resolution.width, resolution.height);
  const int shortSide = std::min(resolution.width, resolution.height);
  int bound = 0;
  if (targetSize != 0 && valid) {
    const double scaled = static_cast<double>(longSide) / static_cast<double>(shortSide) * targetSize;
    bound = static_cast<int>(std::min<double>(longSide, scaled));
  } else if (targetSize != 0) {
    bound = targetSize;
  } else if (valid) {
    bound = longSide;
  } else {
    bound = kFallbackDisplayBound;
  }
  return {bound, bound};
}

int CastlaneSdkIosWiredManagerProviderBridge::mapSynchronousStartResult(zephcc_result_e result) {
  return result == ZEPHCC_RESULT_CANCELED ? 0 : kStartFailed;
}

}  // namespace castlane_sdk_ios_wired
