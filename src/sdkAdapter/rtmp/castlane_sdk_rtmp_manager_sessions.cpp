// The session half of the RTMP route adapter: session table, admission, media, close requests.

#include <QMutexLocker>

#include "sdkAdapter/rtmp/castlane_sdk_rtmp_manager_adapter.h"

namespace castlane_sdk_rtmp {

namespace {

constexpr uint32_t kMinMediaFactsSize = 172;
constexpr uint32_t kMinPacketSize = 68;
constexpr uint64_t kMaxPacketSize = (uint64_t{1} << 31) - 1;
constexpr int kStateAdmitting = 3;
constexpr int kStateStarted = 4;
constexpr int kStateFinished = 6;
constexpr uint32_t kUrlDelivery = 1;
constexpr uint32_t kCloseFailed = 5;
constexpr uint32_t kCloseTimedOut = 6;
constexpr int kCodeUpdateFirst = 8;
constexpr int kCodeNotSignedIn = 40;
constexpr int kCodeCloseFailed = 59013;
constexpr int kCodeCloseTimedOut = 59014;

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace

QString CastlaneSdkRtmpManagerAdapter::sessionKey(const QString& sessionId, uint64_t generation) {
  return QStringLiteral("%1:%2").arg(sessionId).arg(generation);
}

const CastlaneSdkRtmpManagerAdapter::SessionRecord* CastlaneSdkRtmpManagerAdapter::findSession(
    const QString& sessionId, uint64_t generation) const {
  if (generation != 0) {
    auto found = sessions_.constFind(sessionKey(sessionId, generation));
    return found == sessions_.constEnd() ? nullptr : &found.value();
  }
  for (const QString& key : sessionOrder_) {
    const SessionRecord& record = *sessions_.constFind(key);
    if (record.sessionId == sessionId) return &record;
  }
  return nullptr;
}

CastlaneSdkRtmpManagerAdapter::SessionRecord* CastlaneSdkRtmpManagerAdapter::findSession(const QString& sessionId,
                                                                                         uint64_t generation) {
  return const_cast<SessionRecord*>(std::as_const(*this).findSession(sessionId, generation));
}

int CastlaneSdkRtmpManagerAdapter::allocateDeviceNameIndex() {
  int index = 1;
  while (usedDeviceNameIndexes_.contains(index)) ++index;
  usedDeviceNameIndexes_.insert(index);
  return index;
}

CastlaneSdkRtmpManagerAdapter::SessionRecord* CastlaneSdkRtmpManagerAdapter::ensureSession(const zephcc_event_t& event,
                                                                                           bool& created) {
  created = false;
  const QString sessionId = fromUtf8(event.session_key);
  const uint64_t generation = event.rtmp.session_generation;
  if (sessionId.isEmpty() || generation == 0) return nullptr;
  const QString key = sessionKey(sessionId, generation);
  if (finishedSessionKeys_.contains(key)) return nullptr;
  if (auto found = sessions_.find(key); found != sessions_.end()) return &found.value();

  SessionRecord record;
  record.sessionId = sessionId;
  record.sessionGeneration = generation;
  record.deviceNameIndex = allocateDeviceNameIndex();
  auto* adapter = new CastlaneSdkRtmpReceiverSessionAdapter(sessionId, generation,
                                                            deviceNameForIndex(record.deviceNameIndex), this);
  record.adapter = adapter;
  record.mediaPacketDelivery = adapter->mediaPacketDelivery();
  record.device = adapter->targetDevice();
  connect(adapter, &CastlaneSdkRtmpReceiverSessionAdapter::signalCloseRequested, this,
          &CastlaneSdkRtmpManagerAdapter::submitCloseRequest, Qt::DirectConnection);
  connect(adapter, &CastlaneSdkRtmpReceiverSessionAdapter::signalMediaError, this,
          &CastlaneSdkRtmpManagerAdapter::signalReceiverMediaError, Qt::DirectConnection);
  sessionOrder_.append(key);
  created = true;
  return &sessions_.insert(key, record).value();
}

CastlaneSdkRtmpManagerAdapter::SessionHandle CastlaneSdkRtmpManagerAdapter::handleFor(SessionRecord* record,
                                                                                      bool created) const {
  if (record == nullptr) return {};
  return SessionHandle{record->adapter, record->device, created};
}

void CastlaneSdkRtmpManagerAdapter::handleStreamAccepted(const zephcc_event_t& event) {
  SessionHandle session;
  {
    QMutexLocker lock(&mutex_);
    applyCommonServiceFacts(event.rtmp);
    applyCodeMutation(event.rtmp);
    bool created = false;
    SessionRecord* record = ensureSession(event, created);
    session = handleFor(record, created);
  }
  if (session.created && !session.adapter.isNull()) {
    completeAdmission(fromUtf8(event.session_key), event.rtmp.session_generation, session.adapter, session.device);
  }
  emitUiState();
}

void CastlaneSdkRtmpManagerAdapter::handleUrlReady(const zephcc_event_t& event) {
  if (deliveryMode_ != kUrlDelivery) return;
  const QString url = fromUtf8(event.rtmp.extra_text);
  const QString sessionId = fromUtf8(event.session_key);
  const uint64_t generation = event.rtmp.session_generation;
  SessionHandle session;
  {
    QMutexLocker lock(&mutex_);
    applyCommonServiceFacts(event.rtmp);
    bool created = false;
    SessionRecord* record = ensureSession(event, created);
    if (record != nullptr && !url.isEmpty()) record->playbackUrl = url;
    session = handleFor(record, created);
  }
  if (session.created && !session.adapter.isNull()) {
    completeAdmission(sessionId, generation, session.adapter, session.device);
  }
  if (!session.adapter.isNull()) {
    bool deliver = false;
    {
      QMutexLocker lock(&mutex_);
      const SessionRecord* record = findSession(sessionId, generation);
      deliver = record != nullptr && record->admissionDecided && record->admitted && !record->ended;
    }
    if (deliver) session.adapter->deliverPlaybackUrl(url);
  }
  emitUiState();
}

int CastlaneSdkRtmpManagerAdapter::evaluateAdmissionPrechecks(const RtmpPolicyHooks& hooks) {
  if (hooks.admissionBlocked && hooks.admissionBlocked()) return kCodeUpdateFirst;
  if (hooks.userSignedIn && !hooks.userSignedIn()) return kCodeNotSignedIn;
  return 0;
}

int CastlaneSdkRtmpManagerAdapter::evaluateAdmission(const CastScreen::TargetDevice& /*device*/) const {
  RtmpPolicyHooks hooks;
  {
    QMutexLocker lock(&mutex_);
    hooks = hooks_;
  }
  return evaluateAdmissionPrechecks(hooks);
}

bool CastlaneSdkRtmpManagerAdapter::completeAdmission(const QString& sessionId, uint64_t generation,
                                                      QPointer<CastlaneSdkRtmpReceiverSessionAdapter> adapter,
                                                      CastScreen::TargetDevice device) {
  const int code = evaluateAdmission(device);
  if (code == 0) emit signalSessionStateChanged(device, kStateAdmitting);

  CastScreen::TargetDevice started;
  QString url;
  {
    QMutexLocker lock(&mutex_);
    SessionRecord* record = findSession(sessionId, generation);
    if (record == nullptr || record->ended) return false;
    if (record->admissionDecided) return record->admitted;
    record->admissionDecided = true;
    record->admitted = code == 0;
    if (record->admitted) {
      record->device.state = kStateStarted;
      if (!adapter.isNull()) adapter->setDeviceState(kStateStarted);
      started = record->device;
      url = record->playbackUrl;
    } else {
      record->errorReported = true;
    }
  }
  if (code != 0) {
    emit signalErrorOccurred(device, code);
    if (!adapter.isNull()) adapter->submitLocalClose(ZEPHCC_RTMP_CLOSE_BY_HOST);
    return false;
  }
  emit signalReceiverSessionStarted(adapter.data());
  emit signalSessionStateChanged(started, kStateStarted);
  emit signalSessionTelemetryStarted(sessionId, generation, started);
  if (deliveryMode_ == kUrlDelivery && !adapter.isNull() && !url.isEmpty()) adapter->deliverPlaybackUrl(url);
  return true;
}

void CastlaneSdkRtmpManagerAdapter::emitSessionEnd(QPointer<CastlaneSdkRtmpReceiverSessionAdapter> adapter,
                                                   CastScreen::TargetDevice device) {
  if (!adapter.isNull()) adapter->finishFromSdk();
  device.state = kStateFinished;
  emit signalSessionStateChanged(device, kStateFinished);
  emit signalSessionFinished(device);
}

void CastlaneSdkRtmpManagerAdapter::handleSessionEnded(const zephcc_event_t& event) {
  const QString sessionId = fromUtf8(event.session_key);
  const uint64_t generation = event.rtmp.session_generation;
  const QString key = sessionKey(sessionId, generation);
  int errorCode = 0;
  bool stopTelemetry = false;
  SessionHandle session;
  {
    QMutexLocker lock(&mutex_);
    applyCommonServiceFacts(event.rtmp);
    if (finishedSessionKeys_.contains(key)) return;
    finishedSessionKeys_.insert(key);
    auto found = sessions_.find(key);
    if (found == sessions_.end()) return;
    SessionRecord& record = found.value();
    record.ended = true;
    stopTelemetry = !record.telemetryStopped;
    record.telemetryStopped = true;
    session = handleFor(&record, false);
    const uint32_t reason = event.rtmp.close_reason;
    if ((reason == kCloseFailed || reason == kCloseTimedOut) && !record.errorReported) {
      record.errorReported = true;
      errorCode = reason == kCloseFailed ? kCodeCloseFailed : kCodeCloseTimedOut;
    }
    if (record.deviceNameIndex > 0) usedDeviceNameIndexes_.remove(record.deviceNameIndex);
    sessions_.erase(found);
    sessionOrder_.removeOne(key);
  }
  if (errorCode != 0) emit signalErrorOccurred(session.device, errorCode);
  if (stopTelemetry) emit signalSessionTelemetryStopped(sessionId, generation);
  emitSessionEnd(session.adapter, session.device);
  emitUiState();
}

void CastlaneSdkRtmpManagerAdapter::finishAllSessionsFromSdk() {
  struct Finished {
    SessionHandle session;
    QString telemetryId;
    uint64_t telemetryGeneration = 0;
  };
  QList<Finished> finished;
  {
    QMutexLocker lock(&mutex_);
    for (const QString& key : sessionOrder_) {
      SessionRecord& record = sessions_[key];
      finishedSessionKeys_.insert(key);
      Finished entry{handleFor(&record, false), {}, 0};
      if (!record.telemetryStopped) {
        record.telemetryStopped = true;
        entry.telemetryId = record.sessionId;
        entry.telemetryGeneration = record.sessionGeneration;
      }
      finished.append(entry);
    }
    sessions_.clear();
    sessionOrder_.clear();
    usedDeviceNameIndexes_.clear();
  }
  for (const Finished& entry : finished) {
    if (!entry.telemetryId.isEmpty() && entry.telemetryGeneration != 0) {
      emit signalSessionTelemetryStopped(entry.telemetryId, entry.telemetryGeneration);
    }
    emitSessionEnd(entry.session.adapter, entry.session.device);
  }
}

void CastlaneSdkRtmpManagerAdapter::handleMediaPacket(const zephcc_event_t& event) {
  const zephcc_rtmp_event_facts_t& facts = event.rtmp;
  const zephcc_rtmp_media_packet_t& packet = facts.packet;
  if (service_.load() == nullptr || deliveryMode_ != 0 || event.route != ZEPHCC_ROUTE_RTMP ||
      facts.size < kMinMediaFactsSize || packet.size < kMinPacketSize || event.session_key == nullptr ||
      facts.session_generation == 0 || packet.data_size > kMaxPacketSize ||
      (packet.data_size != 0 && packet.data == nullptr)) {
    return;
  }
  std::shared_ptr<RtmpMediaPacketDelivery> delivery;
  {
    QMutexLocker lock(&mutex_);
    if (const SessionRecord* record = findSession(QString::fromUtf8(event.session_key), facts.session_generation)) {
      delivery = record->mediaPacketDelivery;
    }
  }
  // Not through the QPointer: the GUI thread may destroy the adapter meanwhile, and the
  // delivery holds that off until the packet is through.
  if (delivery) delivery->deliver(packet);
}

bool CastlaneSdkRtmpManagerAdapter::closeSession(const CastScreen::TargetDevice& device,
                                                 zephcc_rtmp_close_reason_e reason) {
  QPointer<CastlaneSdkRtmpReceiverSessionAdapter> adapter;
  {
    QMutexLocker lock(&mutex_);
    for (const QString& key : sessionOrder_) {
      const SessionRecord& record = sessions_[key];
      if (record.device.deviceId == device.deviceId || record.device.connectSessionID == device.connectSessionID) {
        adapter = record.adapter;
        if (adapter.isNull()) return false;
        break;
      }
    }
  }
  return !adapter.isNull() && adapter->submitLocalClose(reason);
}

void CastlaneSdkRtmpManagerAdapter::closeAllSessions(zephcc_rtmp_close_reason_e reason) {
  QList<QPointer<CastlaneSdkRtmpReceiverSessionAdapter>> adapters;
  {
    QMutexLocker lock(&mutex_);
    for (const QString& key : sessionOrder_) {
      if (!sessions_[key].ended) adapters.append(sessions_[key].adapter);
    }
  }
  for (const auto& adapter : adapters) {
    if (!adapter.isNull()) adapter->submitLocalClose(reason);
  }
}

void CastlaneSdkRtmpManagerAdapter::closeStartedSessionsBefore(quint64 startTime) {
  QList<QPointer<CastlaneSdkRtmpReceiverSessionAdapter>> adapters;
  {
    QMutexLocker lock(&mutex_);
    for (const QString& key : sessionOrder_) {
      const SessionRecord& record = sessions_[key];
      if (!record.ended && static_cast<quint64>(record.device.startTime) >= startTime) adapters.append(record.adapter);
    }
  }
  for (const auto& adapter : adapters) {
    if (!adapter.isNull()) adapter->submitLocalClose(ZEPHCC_RTMP_CLOSE_BY_HOST);
  }
}

bool CastlaneSdkRtmpManagerAdapter::hasAnySession() const {
  QMutexLocker lock(&mutex_);
  return std::any_of(sessions_.cbegin(), sessions_.cend(), [](const SessionRecord& record) { return !record.ended; });
}

QList<quint64> CastlaneSdkRtmpManagerAdapter::startedSessionStartTimes() const {
  QList<quint64> times;
  QMutexLocker lock(&mutex_);
  for (const QString& key : sessionOrder_) {
    const SessionRecord& record = *sessions_.constFind(key);
    if (!record.ended && record.device.startTime != 0) times.append(static_cast<quint64>(record.device.startTime));
  }
  return times;
}

int CastlaneSdkRtmpManagerAdapter::sessionCount() const {
  QMutexLocker lock(&mutex_);
  return static_cast<int>(sessions_.size());
}

CastlaneSdkRtmpReceiverSessionAdapter* CastlaneSdkRtmpManagerAdapter::adapterForSession(const QString& sessionId,
                                                                                       quint64 generation) const {
  QMutexLocker lock(&mutex_);
  const SessionRecord* record = findSession(sessionId, generation);
  return record ? record->adapter.data() : nullptr;
}

bool CastlaneSdkRtmpManagerAdapter::sessionAdmissionAllowed(const QString& sessionId, quint64 generation) const {
  QMutexLocker lock(&mutex_);
  const SessionRecord* record = findSession(sessionId, generation);
  return record != nullptr && record->admissionDecided && record->admitted && !record->ended;
}

bool CastlaneSdkRtmpManagerAdapter::submitCloseRequest(const castlane_sdk_rtmp::RtmpCloseRequest& request) {
  zephcc_service_t* service = service_.load();
  if (service == nullptr || !api_.rtmpCloseSession || request.sessionId.isEmpty() || request.sessionGeneration == 0) {
    return false;
  }
  const QByteArray id = request.sessionId.toUtf8();
  zephcc_rtmp_close_session_request_t record{};
  record.size = 32;
  record.stream_key = id.constData();
  record.generation = request.sessionGeneration;
  record.reason = static_cast<uint32_t>(request.reason);
  if (api_.rtmpCloseSession(service, &record) != ZEPHCC_RESULT_OK) return false;
  bool stopTelemetry = false;
  {
    QMutexLocker lock(&mutex_);
    if (SessionRecord* found = findSession(request.sessionId, request.sessionGeneration);
        found != nullptr && !found->telemetryStopped) {
      found->telemetryStopped = true;
      stopTelemetry = true;
    }
  }
  if (stopTelemetry) emit signalSessionTelemetryStopped(request.sessionId, request.sessionGeneration);
  return true;
}

}  // namespace castlane_sdk_rtmp
