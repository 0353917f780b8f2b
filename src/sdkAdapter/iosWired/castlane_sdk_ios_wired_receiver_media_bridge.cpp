#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_media_bridge.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <memory>

#include "sdkAdapter/iosWired/ios_wired_event_facts.h"
#include "sdkAdapter/owned_zephcc_event.h"

namespace castlane_sdk_ios_wired {

// One receiver creation handed to this object's thread. Pending until that thread takes it;
// a waiter released by a shutdown marks it abandoned, and the thread then skips it.
struct CastlaneSdkIosWiredReceiverMediaBridge::Creation {
  enum class Phase { Pending, Running, Done, Abandoned };
  Phase phase = Phase::Pending;  // creationMutex_
  bool result = false;           // creationMutex_
};

CastlaneSdkIosWiredReceiverMediaBridge::CastlaneSdkIosWiredReceiverMediaBridge(
    CastlaneSdkIosWiredManagerProviderBridge* providerBridge, QObject* parent)
    : QObject(parent), providerBridge_(providerBridge) {
  qRegisterMetaType<Adapter*>("castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter*");
  if (providerBridge != nullptr) {
    connect(providerBridge, &CastlaneSdkIosWiredManagerProviderBridge::signalSdkStartRequested, this,
            &CastlaneSdkIosWiredReceiverMediaBridge::handleSdkStartRequest, Qt::DirectConnection);
  }
}

void CastlaneSdkIosWiredReceiverMediaBridge::beginDispatchCycle() {
  dispatchEnabled_.store(false, std::memory_order_release);
  dispatchGeneration_.fetch_add(1, std::memory_order_acq_rel);
  dispatchEnabled_.store(true, std::memory_order_release);
}

void CastlaneSdkIosWiredReceiverMediaBridge::beginShutdown() {
  dispatchEnabled_.store(false, std::memory_order_release);
  dispatchGeneration_.fetch_add(1, std::memory_order_acq_rel);
  // Taking the lock orders this wake-up after any waiter's test of the generation.
  { std::lock_guard lock(creationMutex_); }
  creationDone_.notify_all();
}

void CastlaneSdkIosWiredReceiverMediaBridge::handleSdkStartRequest(IosWiredSdkStartRequest request) {
  if (request.sessionId.isEmpty()) return;
  QMutexLocker lock(&mutex_);
  pendingStarts_.insert(request.sessionId, request);
}

QString CastlaneSdkIosWiredReceiverMediaBridge::resolveSessionId(const zephcc_event_t& event) const {
  const QString sessionId = sessionText(event);
  if (!sessionId.isEmpty()) return sessionId;
  const QString deviceId = deviceText(event);
  if (deviceId.isEmpty()) return {};
  QMutexLocker lock(&mutex_);
  for (auto it = pendingStarts_.cbegin(); it != pendingStarts_.cend(); ++it) {
    if (it->primaryDeviceId == deviceId || it->secondaryDeviceId == deviceId || it->device.deviceId == deviceId) {
      return it.key();
    }
  }
  return {};
}

// ---- events ---------------------------------------------------------------------------------------

bool CastlaneSdkIosWiredReceiverMediaBridge::handleSdkEvent(const zephcc_event_t& event) {
  if (event.size < 12 || event.route != kIosWiredRoute) return false;
  const QString sessionId = resolveSessionId(event);
  if (sessionId.isEmpty()) return false;

  if (event.type == ZEPHCC_EVENT_MEDIA_PACKET) {
    const bool firstMedia = eventField<uint8_t>(event, offsetof(zephcc_event_t, media.first_media)) != 0 ||
                            factsField<uint8_t>(event, kFactsFirstMedia) != 0 ||
                            factsField<uint32_t>(event, kFactsKind) == kFactsKindMediaStart;
    if (firstMedia && !ensureReceiver(sessionId)) {
      emit signalReceiverInitializationFailed(sessionId);
      return true;
    }
  }

  const bool ending = (event.type == ZEPHCC_EVENT_STATE && isTerminalState(newState(event))) ||
                      (event.type == ZEPHCC_EVENT_ERROR && errorTerminal(event));
  QPointer<Adapter> adapter;
  {
    QMutexLocker lock(&mutex_);
    adapter = adapters_.value(sessionId);
  }
  bool handled = false;
  if (!adapter.isNull() && adapter->acceptsEvent(event)) {
    if (adapter->isTerminal()) {
      handled = true;
    } else if (ending) {
      handled = adapter->handleTerminalEvent();
    } else if (event.type == ZEPHCC_EVENT_MEDIA_PACKET) {
      handled = adapter->handleMediaEvent(event);
    }
  }
  bool queued = false;
  if (event.type == ZEPHCC_EVENT_STATE || event.type == ZEPHCC_EVENT_ERROR) queued = queueManagerEvent(event);
  if (ending) {
    QMutexLocker lock(&mutex_);
    pendingStarts_.remove(sessionId);
  }
  return handled || queued;
}

bool CastlaneSdkIosWiredReceiverMediaBridge::queueManagerEvent(const zephcc_event_t& event) {
  QPointer<CastlaneSdkIosWiredManagerProviderBridge> provider = providerBridge_;
  if (provider.isNull() || !dispatchEnabled_.load(std::memory_order_acquire)) return false;
  const uint64_t generation = dispatchGeneration_.load(std::memory_order_acquire);
  if (!dispatchEnabled_.load(std::memory_order_acquire) ||
      generation != dispatchGeneration_.load(std::memory_order_acquire)) {
    return false;
  }
  auto copy = castlane_sdk::OwnedZephccEvent::copy(
      event, {offsetof(zephcc_event_t, session_key), offsetof(zephcc_event_t, peer_key),
              offsetof(zephcc_event_t, error.message), offsetof(zephcc_event_t, error.detail)});
  QPointer<CastlaneSdkIosWiredReceiverMediaBridge> self(this);
  return QMetaObject::invokeMethod(
      provider.data(),
      [self, provider, generation, copy] {
        if (self.isNull() || provider.isNull()) return;
        if (!self->dispatchEnabled_.load(std::memory_order_acquire) ||
            self->dispatchGeneration_.load(std::memory_order_acquire) != generation) {
          return;
        }
        provider->handleSdkEvent(copy->event());
      },
      Qt::QueuedConnection);
}

// ---- receiver creation --------------------------------------------------------------------------------

bool CastlaneSdkIosWiredReceiverMediaBridge::ensureReceiver(const QString& sessionId) {
  IosWiredSdkStartRequest request;
  {
    QMutexLocker lock(&mutex_);
    if (!adapters_.value(sessionId).isNull()) return true;
    const auto pending = pendingStarts_.constFind(sessionId);
    if (pending == pendingStarts_.constEnd()) return false;
    request = *pending;
  }
  IosWiredReceiverInitialization initialization;
  if (!buildReceiverInitialization(request, &initialization)) return false;
  auto* adapter = new Adapter();
  if (!adapter->configure(initialization)) {
    delete adapter;
    return false;
  }
  if (adapter->thread() != thread()) adapter->moveToThread(thread());
  connectAdapter(adapter, sessionId);

  QPointer<Adapter> guard(adapter);
  const bool initialized = initializeOnOwnThread(adapter);
  if (initialized && !guard.isNull()) {
    {
      QMutexLocker lock(&mutex_);
      adapters_.insert(sessionId, guard);
    }
    emit signalReceiverAdapterReady(guard.data());
    return true;
  }
  if (!guard.isNull()) QMetaObject::invokeMethod(guard.data(), &QObject::deleteLater);
  return false;
}

void CastlaneSdkIosWiredReceiverMediaBridge::connectAdapter(Adapter* adapter, const QString& sessionId) {
  connect(adapter, &Adapter::signalCloseRequested, this, [this, sessionId](CastScreen::CastScreenCloseFlag flag) {
    emit signalCloseRequested(sessionId, flag);
  });
  connect(adapter, &Adapter::signalVideoOrientationRequested, this,
          [this, sessionId](int orientation) { emit signalVideoOrientationRequested(sessionId, orientation); });
  connect(adapter, &Adapter::signalMediaErrorRequested, this,
          [this, sessionId](int error) { emit signalMediaErrorRequested(sessionId, error); });
  connect(adapter, &Adapter::signalSessionFinished, this, [this, sessionId] {
    emit signalReceiverFinished(sessionId);
    removeSession(sessionId);
  });
}

bool CastlaneSdkIosWiredReceiverMediaBridge::initializeOnOwnThread(Adapter* adapter) {
  if (QThread::currentThread() == thread()) return runInitializer(adapter);

  auto creation = std::make_shared<Creation>();
  const uint64_t generation = dispatchGeneration_.load(std::memory_order_acquire);
  QPointer<Adapter> guard(adapter);
  const bool posted = QMetaObject::invokeMethod(
      this,
      [this, creation, guard] {
        {
          std::lock_guard lock(creationMutex_);
          if (creation->phase != Creation::Phase::Pending) return;
          creation->phase = Creation::Phase::Running;
        }
        const bool result = !guard.isNull() && runInitializer(guard.data());
        {
          std::lock_guard lock(creationMutex_);
          creation->phase = Creation::Phase::Done;
          creation->result = result;
        }
        creationDone_.notify_all();
      },
      Qt::QueuedConnection);
  if (!posted) return false;

  std::unique_lock lock(creationMutex_);
  const auto shutDown = [this, generation] {
    return !dispatchEnabled_.load(std::memory_order_acquire) ||
           dispatchGeneration_.load(std::memory_order_acquire) != generation;
  };
  creationDone_.wait(lock, [&] {
    return creation->phase == Creation::Phase::Done || (creation->phase == Creation::Phase::Pending && shutDown());
  });
  if (creation->phase == Creation::Phase::Done) return creation->result;
  creation->phase = Creation::Phase::Abandoned;  // the route stops: the session fails to start
  return false;
}

bool CastlaneSdkIosWiredReceiverMediaBridge::runInitializer(Adapter* adapter) {
  adapter->setParent(this);
  return receiverInitializer_ ? receiverInitializer_(adapter) : false;
}

// ---- ending --------------------------------------------------------------------------------------------

void CastlaneSdkIosWiredReceiverMediaBridge::removeSession(const QString& sessionId) {
  QPointer<Adapter> adapter;
  {
    QMutexLocker lock(&mutex_);
    adapter = adapters_.take(sessionId);
    pendingStarts_.remove(sessionId);
  }
  if (!adapter.isNull()) adapter->deleteLater();
}

void CastlaneSdkIosWiredReceiverMediaBridge::shutdown() {
  QList<QPointer<Adapter>> adapters;
  {
    QMutexLocker lock(&mutex_);
    adapters = adapters_.values();
    pendingStarts_.clear();
  }
  for (const auto& adapter : adapters) {
    if (!adapter.isNull()) adapter->handleTerminalEvent();
  }
}

CastlaneSdkIosWiredReceiverSessionAdapter* CastlaneSdkIosWiredReceiverMediaBridge::adapterForSession(
    const QString& sessionId) const {
  QMutexLocker lock(&mutex_);
  return adapters_.value(sessionId).data();
}

int CastlaneSdkIosWiredReceiverMediaBridge::activeSessionCount() const {
  QMutexLocker lock(&mutex_);
  return static_cast<int>(adapters_.size());
}

}  // namespace castlane_sdk_ios_wired
