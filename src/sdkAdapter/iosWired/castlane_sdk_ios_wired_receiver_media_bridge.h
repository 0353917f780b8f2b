#ifndef ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_MEDIA_BRIDGE_H
#define ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_MEDIA_BRIDGE_H

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_manager_provider_bridge.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_session_adapter.h"
#include "sdkAdapter/iosWired/ios_wired_sdk_start_request.h"

namespace castlane_sdk_ios_wired {

// Owns the route's receiver session adapters: remembers each start request, creates a session's
// adapter and receiver when its first media arrives, routes the library's events (on the
// library's thread) and queues the manager's share of them to the provider bridge's thread.
//
// Receiver creation runs the initializer on this object's thread while the library's thread
// waits. A shutdown (beginShutdown) releases such a wait as a failed creation, so a stop on
// this object's thread that waits for the library never waits for itself.
class CastlaneSdkIosWiredReceiverMediaBridge : public QObject {
  Q_OBJECT

 public:
  using ReceiverInitializer = std::function<bool(CastlaneSdkIosWiredReceiverSessionAdapter* adapter)>;

  CastlaneSdkIosWiredReceiverMediaBridge(CastlaneSdkIosWiredManagerProviderBridge* providerBridge,
                                         QObject* parent = nullptr);
  ~CastlaneSdkIosWiredReceiverMediaBridge() override { beginShutdown(); }

  // Set while no session can start (before the route starts).
  void setReceiverInitializer(ReceiverInitializer initializer) { receiverInitializer_ = std::move(initializer); }
  void beginDispatchCycle();
  void beginShutdown();
  bool handleSdkEvent(const zephcc_event_t& event);
  QString resolveSessionId(const zephcc_event_t& event) const;
  bool ensureReceiver(const QString& sessionId);
  bool queueManagerEvent(const zephcc_event_t& event);
  void shutdown();
  CastlaneSdkIosWiredReceiverSessionAdapter* adapterForSession(const QString& sessionId) const;
  int activeSessionCount() const;
  void removeSession(const QString& sessionId);

 public slots:
  void handleSdkStartRequest(castlane_sdk_ios_wired::IosWiredSdkStartRequest request);

 signals:
  void signalReceiverAdapterReady(castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter* adapter);
  void signalReceiverInitializationFailed(QString sessionId);
  void signalCloseRequested(QString sessionId, CastScreen::CastScreenCloseFlag closeFlag);
  void signalVideoOrientationRequested(QString sessionId, int orientation);
  void signalMediaErrorRequested(QString sessionId, int error);
  void signalReceiverFinished(QString sessionId);

 private:
  using Adapter = CastlaneSdkIosWiredReceiverSessionAdapter;
  struct Creation;

  void connectAdapter(Adapter* adapter, const QString& sessionId);
  bool initializeOnOwnThread(Adapter* adapter);
  bool runInitializer(Adapter* adapter);

  QPointer<CastlaneSdkIosWiredManagerProviderBridge> providerBridge_;
  ReceiverInitializer receiverInitializer_;
  mutable QMutex mutex_;
  QHash<QString, IosWiredSdkStartRequest> pendingStarts_;  // mutex_
  QHash<QString, QPointer<Adapter>> adapters_;             // mutex_
  std::atomic<uint64_t> dispatchGeneration_{0};
  std::atomic<bool> dispatchEnabled_{true};
  // Receiver creations waiting for this object's thread; woken by every shutdown.
  std::mutex creationMutex_;
  std::condition_variable creationDone_;
};

}  // namespace castlane_sdk_ios_wired

Q_DECLARE_METATYPE(castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter*)

#endif  // ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_MEDIA_BRIDGE_H
