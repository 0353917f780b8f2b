#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_receiver_media_bridge.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

namespace castlane_sdk_ios_airplay {

using Adapter = CastlaneSdkIosAirPlayReceiverSessionAdapter;

CastlaneSdkIosAirPlayReceiverMediaBridge::CastlaneSdkIosAirPlayReceiverMediaBridge(
    CastlaneSdkIosAirPlayManagerProviderBridge* providerBridge, QObject* parent)
    : QObject(parent), providerBridge_(providerBridge) {
  qRegisterMetaType<Adapter*>("castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter*");
  if (providerBridge != nullptr) {
    connect(providerBridge, &CastlaneSdkIosAirPlayManagerProviderBridge::signalSessionHandoffRequested, this,
            &CastlaneSdkIosAirPlayReceiverMediaBridge::handleSessionHandoff, Qt::DirectConnection);
  }
}

void CastlaneSdkIosAirPlayReceiverMediaBridge::handleSessionHandoff(IosAirPlayAdmissionFacts facts,
                                                                   CastScreen::TargetDevice device) {
  if (providerBridge_.isNull() || facts.sessionId.isEmpty()) return;
  const QString sessionId = facts.sessionId;
  bool held = false;
  {
    QMutexLocker lock(&mutex_);
    held = sessionAdapters_.contains(sessionId);
  }
  if (held) {
    // The earlier receiver of this session is still held: refuse at once rather than leave the
    // library waiting out its admission time.
    providerBridge_->acknowledgeSessionHandoff(sessionId, false, 0,
                                               QStringLiteral("ios airplay receiver still held for this session"));
    return;
  }
  auto* adapter = new Adapter();
  if (!adapter->configure(facts, device)) {
    delete adapter;
    providerBridge_->acknowledgeSessionHandoff(sessionId, false, 0,
                                               QStringLiteral("ios airplay receiver adapter configuration failed"));
    return;
  }
  if (QThread::currentThread() == thread()) {
    adapter->setParent(this);
  } else {
    adapter->moveToThread(thread());
    QMetaObject::invokeMethod(this, [this, adapter] { adapter->setParent(this); }, Qt::BlockingQueuedConnection);
  }
  {
    QMutexLocker lock(&mutex_);
    sessionAdapters_.insert(sessionId, adapter);
  }
  connectAdapter(adapter, sessionId);

  bool accepted = false;
  if (receiverInitializer_ && receiverInitializer_(adapter, device)) {
    emit signalReceiverAdapterReady(adapter, device);
    accepted = providerBridge_->acknowledgeSessionHandoff(sessionId, true, 0, QStringLiteral("retained receiver ready"));
  } else {
    providerBridge_->acknowledgeSessionHandoff(sessionId, false, 0,
                                               QStringLiteral("retained receiver initialization failed"));
  }
  if (!accepted) removeSession(sessionId);
}

void CastlaneSdkIosAirPlayReceiverMediaBridge::connectAdapter(Adapter* adapter, const QString& sessionId) {
  connect(adapter, &Adapter::signalCloseRequested, this, [this, sessionId](const QString& closing) {
    emit signalCloseRequested(closing);
    removeSession(sessionId);
  });
  connect(adapter, &Adapter::signalDecoderUnavailableRequested, this,
          &CastlaneSdkIosAirPlayReceiverMediaBridge::signalDecoderUnavailableRequested);
  connect(adapter, &Adapter::signalReceiverError, this, [this, sessionId](int code, const QString& message) {
    emit signalReceiverError(sessionId, code, message);
  });
  connect(adapter, &Adapter::signalMediaErrorRequested, this,
          &CastlaneSdkIosAirPlayReceiverMediaBridge::signalMediaErrorRequested);
  connect(adapter, &Adapter::signalCastModeChanged, this,
          [this, sessionId](int castMode) { emit signalCastModeChanged(sessionId, castMode); });
  connect(adapter, &Adapter::signalSessionFinished, this, [this, sessionId] {
    emit signalReceiverFinished(sessionId);
    removeSession(sessionId);
  });
}

bool CastlaneSdkIosAirPlayReceiverMediaBridge::handleSdkEvent(const zephcc_event_t& event) {
  const QString sessionId = CastlaneSdkIosAirPlayManagerProviderBridge::sessionIdForEvent(event);
  QPointer<Adapter> adapter;
  {
    QMutexLocker lock(&mutex_);
    adapter = sessionAdapters_.value(sessionId);
  }
  bool handled = false;
  if (!adapter.isNull()) handled = adapter->handleSdkEvent(event);
  if (!providerBridge_.isNull()) handled = providerBridge_->handleSdkEvent(event) || handled;
  return handled;
}

void CastlaneSdkIosAirPlayReceiverMediaBridge::shutdown() {
  QList<QPointer<Adapter>> adapters;
  {
    QMutexLocker lock(&mutex_);
    adapters = sessionAdapters_.values();
  }
  for (const auto& adapter : adapters) {
    if (!adapter.isNull() && adapter->isConfigured() && !adapter->isTerminal()) adapter->finishForRouteStop();
  }
}

Adapter* CastlaneSdkIosAirPlayReceiverMediaBridge::adapterForSession(const QString& sessionId) const {
  QMutexLocker lock(&mutex_);
  return sessionAdapters_.value(sessionId).data();
}

int CastlaneSdkIosAirPlayReceiverMediaBridge::activeSessionCount() const {
  QMutexLocker lock(&mutex_);
  return static_cast<int>(sessionAdapters_.size());
}

void CastlaneSdkIosAirPlayReceiverMediaBridge::removeSession(const QString& sessionId) {
  QPointer<Adapter> adapter;
  {
    QMutexLocker lock(&mutex_);
    adapter = sessionAdapters_.take(sessionId);
  }
  if (!adapter.isNull()) adapter->deleteLater();
}

}  // namespace castlane_sdk_ios_airplay
