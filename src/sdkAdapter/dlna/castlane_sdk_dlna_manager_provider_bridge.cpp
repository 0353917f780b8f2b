#include "sdkAdapter/dlna/castlane_sdk_dlna_manager_provider_bridge.h"

#include <QDateTime>
#include <QUuid>

#include "sdkAdapter/dlna/dlna_event_facts.h"

namespace castlane_sdk_dlna {

namespace {

constexpr int kCodeUpdateFirst = 8;
constexpr int kCodeNotSignedIn = 40;
constexpr int kCodePeerCanceled = 40002;
constexpr int kCodePeerClosed = 40003;
constexpr int kStatePlaying = 4;
constexpr int kStateEnded = 5;
constexpr int kStateClosed = 6;

}  // namespace

CastlaneSdkDlnaManagerProviderBridge::CastlaneSdkDlnaManagerProviderBridge(QObject* parent) : QObject(parent) {
  qRegisterMetaType<DlnaAdmissionFacts>("castlane_sdk_dlna::DlnaAdmissionFacts");
  qRegisterMetaType<DlnaProviderResult>("castlane_sdk_dlna::DlnaProviderResult");
  qRegisterMetaType<DlnaExternalPolicyDisconnect>("castlane_sdk_dlna::DlnaExternalPolicyDisconnect");
  qRegisterMetaType<DlnaManagerUpdate>("castlane_sdk_dlna::DlnaManagerUpdate");
}

CastlaneSdkDlnaManagerProviderBridge::~CastlaneSdkDlnaManagerProviderBridge() { reset(); }

void CastlaneSdkDlnaManagerProviderBridge::setPolicyHooks(DlnaPolicyHooks hooks) { policyHooks_ = std::move(hooks); }

void CastlaneSdkDlnaManagerProviderBridge::reset() {
  sessions_.clear();
  closedSessions_.clear();
}

bool CastlaneSdkDlnaManagerProviderBridge::hasOtherStartedSession(const QString& sessionId) const {
  for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
    if (it.key() != sessionId && it->started && !it->closed) return true;
  }
  return false;
}

int CastlaneSdkDlnaManagerProviderBridge::mapDlnaState(uint32_t state) {
  if (state == 1) return 7;
  return state >= 2 && state <= 6 ? static_cast<int>(state) : 0;
}

int CastlaneSdkDlnaManagerProviderBridge::normalizedErrorCode(const zephcc_event_t& event) {
  if (event.error.size >= 48 && event.error.detail_code != 0) return static_cast<int>(event.error.detail_code);
  if (event.dlna.reason == kDlnaReasonPeerCanceledBeforeStart) return kCodePeerCanceled;
  if (event.dlna.reason == kDlnaReasonPeerClosedActiveSession) return kCodePeerClosed;
  return 0;
}

CastlaneSdkDlnaManagerProviderBridge::SessionRecord& CastlaneSdkDlnaManagerProviderBridge::ensureSession(
    const zephcc_event_t& event) {
  const QString sessionId = dlnaSessionId(event);
  auto found = sessions_.find(sessionId);
  if (found != sessions_.end()) return found.value();
  SessionRecord record;
  record.sessionId = sessionId;
  record.rendererId = dlnaRendererId(event);
  record.device.deviceType = 3;
  record.device.deviceId = record.rendererId;
  record.device.identityText = record.rendererId;
  record.device.connectSessionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
  record.device.connectType = CastScreen::Dlna;
  return sessions_.insert(sessionId, record).value();
}

bool CastlaneSdkDlnaManagerProviderBridge::handleProviderRequest(const zephcc_event_t& event) {
  if (event.route != ZEPHCC_ROUTE_DLNA || event.type != ZEPHCC_EVENT_PROVIDER_REQUEST ||
      event.request_kind != ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION || event.request_id == 0 ||
      event.dlna.size < kDlnaFactsSize) {
    return false;
  }
  const QString sessionId = dlnaSessionId(event);
  if (sessionId.isEmpty()) return false;
  if (closedSessions_.contains(sessionId)) {
    emit signalProviderResultReady(DlnaProviderResult{ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION, event.request_id,
                                                      ZEPHCC_RESULT_CANCELED, 0,
                                                      QStringLiteral("dlna admission canceled")});
    return true;
  }
  SessionRecord& record = ensureSession(event);
  DlnaAdmissionFacts facts;
  facts.requestId = event.request_id;
  facts.serviceOption = event.request_value;
  facts.sessionId = record.sessionId;
  facts.rendererId = record.rendererId;
  facts.generation = event.dlna.generation;
  facts.gate = event.dlna.gate;
  facts.attempt = static_cast<int32_t>(event.dlna.attempt);
  facts.soapSuccessSent = event.dlna.soap_success_sent != 0;
  record.generation = facts.generation;

  DlnaProviderResult result;
  evaluateAdmission(facts, &result);
  emitPolicyError(record, result);
  emit signalProviderResultReady(result);
  return true;
}

bool CastlaneSdkDlnaManagerProviderBridge::evaluateAdmission(const DlnaAdmissionFacts& facts,
                                                             DlnaProviderResult* result) const {
  result->kind = ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION;
  result->requestId = facts.requestId;
  switch (facts.gate) {
    case 0:
      if (policyHooks_.clientUpdateRequired && policyHooks_.clientUpdateRequired()) {
        result->status = ZEPHCC_RESULT_ACCESS_DENIED;
        result->appCompatibleCode = kCodeUpdateFirst;
      }
      break;
    case 1:
      if (!policyHooks_.userSignedIn || !policyHooks_.userSignedIn()) {
        result->status = ZEPHCC_RESULT_ACCESS_DENIED;
        result->appCompatibleCode = kCodeNotSignedIn;
      }
      break;
    case 2:
    case 3:
      break;
    default:
      result->status = ZEPHCC_RESULT_INVALID_ARGUMENT;
      break;
  }
  if (result->message.isEmpty()) {
    result->message = result->status == ZEPHCC_RESULT_ACCESS_DENIED ? QStringLiteral("dlna admission denied")
                      : result->status == ZEPHCC_RESULT_CANCELED    ? QStringLiteral("dlna admission canceled")
                                                                    : QStringLiteral("allowed");
  }
  return true;
}

void CastlaneSdkDlnaManagerProviderBridge::emitPolicyError(SessionRecord& record, const DlnaProviderResult& result) {
  if (result.status != ZEPHCC_RESULT_ACCESS_DENIED || result.appCompatibleCode == 0) return;
  record.policyErrorCode = result.appCompatibleCode;
  DlnaManagerUpdate update;
  update.valid = true;
  update.errorOccurred = true;
  update.sessionId = record.sessionId;
  update.device = record.device;
  update.appCompatibleCode = result.appCompatibleCode;
  update.message = result.message;
  emit signalManagerUpdate(update);
}

bool CastlaneSdkDlnaManagerProviderBridge::handleSdkEvent(const zephcc_event_t& event) {
  if (event.route != ZEPHCC_ROUTE_DLNA || event.dlna.size < kDlnaFactsSize) return false;
  const QString sessionId = dlnaSessionId(event);
  if (sessionId.isEmpty()) return false;
  const uint64_t generation = event.dlna.generation;
  if (auto found = sessions_.constFind(sessionId);
      found != sessions_.constEnd() && generation != 0 && generation < found->generation) {
    return true;
  }
  if (auto closed = closedSessions_.find(sessionId); closed != closedSessions_.end()) {
    if (isDlnaSessionCreated(event) && generation > closed.value()) {
      closedSessions_.erase(closed);
    } else {
      DlnaManagerUpdate update;
      update.valid = true;
      update.suppressed = true;
      update.sessionId = sessionId;
      emit signalManagerUpdate(update);
      return true;
    }
  }
  SessionRecord& record = ensureSession(event);
  if (generation != 0) record.generation = generation;

  const bool closes = event.dlna.kind == kDlnaKindSessionEnded;
  DlnaManagerUpdate update;
  if (isDlnaSessionCreated(event)) {
    update.valid = true;
    update.sessionId = record.sessionId;
    update.device = record.device;
  } else if (event.type == ZEPHCC_EVENT_ERROR) {
    update = buildErrorUpdate(event, record);
  } else if (event.type == ZEPHCC_EVENT_STATE) {
    update = buildStateUpdate(event, record);
  } else if (closes) {
    update = buildCloseUpdate(event, record);
  } else {
    return false;
  }
  if (closes) {
    record.closed = true;
    closedSessions_.insert(sessionId, record.generation);
    update.valid = true;
    update.sessionFinished = true;
    update.stopDetailUpload = true;
    update.noOtherActiveSession = !hasOtherStartedSession(sessionId);
  }
  emit signalManagerUpdate(update);
  if (closes) sessions_.remove(sessionId);
  return update.valid;
}

DlnaManagerUpdate CastlaneSdkDlnaManagerProviderBridge::buildStateUpdate(const zephcc_event_t& event,
                                                                        SessionRecord& record) {
  DlnaManagerUpdate update;
  update.valid = true;
  update.sessionId = record.sessionId;
  const int state = mapDlnaState(event.dlna.session_state);
  update.stateChanged = state != record.lastState;
  record.lastState = state;
  record.device.state = state;
  update.state = state;
  update.device = record.device;
  if (state == kStatePlaying && !record.started) {
    record.started = true;
    record.device.startTime = QDateTime::currentSecsSinceEpoch();
    update.device = record.device;
    update.sessionConnected = true;
    if (!record.generationReported || record.reportedGeneration != record.generation) {
      record.generationReported = true;
      record.reportedGeneration = record.generation;
      update.startDetailUpload = true;
      update.connectionSucceeded = true;
    }
  }
  if (state == kStateEnded || state == kStateClosed) {
    record.started = false;
    update.stopDetailUpload = true;
  }
  return update;
}

DlnaManagerUpdate CastlaneSdkDlnaManagerProviderBridge::buildErrorUpdate(const zephcc_event_t& event,
                                                                        SessionRecord& record) const {
  DlnaManagerUpdate update;
  update.valid = true;
  update.sessionId = record.sessionId;
  update.device = record.device;
  update.appCompatibleCode = normalizedErrorCode(event);
  if (event.dlna.reason != kDlnaReasonPeerCanceledBeforeStart) update.message = dlnaErrorMessage(event);
  if (record.policyErrorCode != 0 && record.policyErrorCode == update.appCompatibleCode) {
    update.suppressed = true;
  } else {
    update.errorOccurred = update.appCompatibleCode != 0;
  }
  return update;
}

DlnaManagerUpdate CastlaneSdkDlnaManagerProviderBridge::buildCloseUpdate(const zephcc_event_t& event,
                                                                        SessionRecord& record) const {
  DlnaManagerUpdate update;
  update.valid = true;
  update.sessionId = record.sessionId;
  update.device = record.device;
  const int code = normalizedErrorCode(event);
  if (record.policyErrorCode != 0 && record.policyErrorCode == code) {
    update.suppressed = true;
  } else if (code != 0) {
    update.errorOccurred = true;
    update.appCompatibleCode = code;
    if (event.dlna.reason != kDlnaReasonPeerCanceledBeforeStart) update.message = dlnaErrorMessage(event);
  }
  return update;
}

}  // namespace castlane_sdk_dlna
