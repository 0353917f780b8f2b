#ifndef ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_RECEIVER_MEDIA_BRIDGE_H
#define ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_RECEIVER_MEDIA_BRIDGE_H

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_manager_provider_bridge.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_receiver_session_adapter.h"

namespace castlane_sdk_ios_airplay {

// Owns the session adapters of the AirPlay route: builds one with its receiver for every
// admitted session, acknowledges the hand-over, routes the library's events to it and
// forwards its requests.
class CastlaneSdkIosAirPlayReceiverMediaBridge : public QObject {
  Q_OBJECT

 public:
  using ReceiverInitializer =
      std::function<bool(CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter, const CastScreen::TargetDevice& device)>;

  CastlaneSdkIosAirPlayReceiverMediaBridge(CastlaneSdkIosAirPlayManagerProviderBridge* providerBridge,
                                          QObject* parent = nullptr);

  void setReceiverInitializer(ReceiverInitializer initializer) { receiverInitializer_ = std::move(initializer); }
  bool handleSdkEvent(const zephcc_event_t& event);
  void shutdown();
  CastlaneSdkIosAirPlayReceiverSessionAdapter* adapterForSession(const QString& sessionId) const;
  int activeSessionCount() const;
  void removeSession(const QString& sessionId);

 public slots:
  void handleSessionHandoff(castlane_sdk_ios_airplay::IosAirPlayAdmissionFacts facts, CastScreen::TargetDevice device);

 signals:
  void signalReceiverAdapterReady(castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
                                  CastScreen::TargetDevice device);
  void signalCloseRequested(QString sessionId);
  void signalDecoderUnavailableRequested(QString sessionId, int appCompatibleCode);
  void signalReceiverError(QString sessionId, int appCompatibleCode, QString message);
  void signalMediaErrorRequested(QString sessionId, CastScreen::TargetDevice device, int error);
  void signalCastModeChanged(QString sessionId, int castMode);
  void signalReceiverFinished(QString sessionId);

 private:
  void connectAdapter(CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter, const QString& sessionId);

  QPointer<CastlaneSdkIosAirPlayManagerProviderBridge> providerBridge_;
  ReceiverInitializer receiverInitializer_;
  mutable QMutex mutex_;
  QHash<QString, QPointer<CastlaneSdkIosAirPlayReceiverSessionAdapter>> sessionAdapters_;  // mutex_
};

}  // namespace castlane_sdk_ios_airplay

#endif  // ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_RECEIVER_MEDIA_BRIDGE_H
