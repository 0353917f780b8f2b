#ifndef ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_ROUTE_CUTOVER_ADAPTER_H
#define ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_ROUTE_CUTOVER_ADAPTER_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_api.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_manager_provider_bridge.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_receiver_media_bridge.h"
#include "sdkAdapter/session_device_table.h"

namespace castlane_sdk_ios_airplay {

// The AirPlay receive route: owns the library service, hands its events to the provider and
// media bridges on this object's thread, and carries answers and receiver requests back.
class CastlaneSdkIosAirPlayRouteCutoverAdapter : public QObject {
  Q_OBJECT

 public:
  using ProviderResultDispatcher = std::function<void(std::function<void()>)>;

  explicit CastlaneSdkIosAirPlayRouteCutoverAdapter(QObject* parent = nullptr);
  CastlaneSdkIosAirPlayRouteCutoverAdapter(CastlaneSdkIosAirPlayRouteCutoverApi api, QObject* parent = nullptr);
  ~CastlaneSdkIosAirPlayRouteCutoverAdapter() override;

  void setPolicyHooks(IosAirPlayPolicyHooks hooks) { providerBridge_->setPolicyHooks(std::move(hooks)); }
  void setProviderResultDispatcher(ProviderResultDispatcher dispatcher);
  void setReceiverInitializer(CastlaneSdkIosAirPlayReceiverMediaBridge::ReceiverInitializer initializer) {
    mediaBridge_->setReceiverInitializer(std::move(initializer));
  }

  bool start(const IosAirPlayRouteConfig& config);
  bool restart(const IosAirPlayRouteConfig& config);
  void stop() { stopCurrentService(nullptr); }
  bool isStarted() const { return airPlayStarted_; }

  bool closeSession(const QString& sessionId) { return disconnectPeer(sessionId); }
  bool closeSession(const CastScreen::TargetDevice& device);
  void closeAllSessions();
  bool hasAnySession() const;
  QList<quint64> startedSessionStartTimes() const;
  void closeStartedSessionsBefore(quint64 startTime);
  CastlaneSdkIosAirPlayReceiverSessionAdapter* adapterForSession(const QString& sessionId) const {
    return mediaBridge_->adapterForSession(sessionId);
  }
  bool disconnectPeer(const QString& sessionId);
  bool reportDecoderUnavailable(const QString& sessionId);

  static void serviceCallback(zephcc_service_t* service, const zephcc_event_t* event, void* user);

 signals:
  void signalManagerUpdate(castlane_sdk_ios_airplay::IosAirPlayManagerUpdate update);
  void signalSessionTargetDeviceChanged(CastScreen::TargetDevice device);
  void signalReceiverError(CastScreen::TargetDevice device, int appCompatibleCode, QString message);
  void signalMediaError(QString sessionId, CastScreen::TargetDevice device, int error);
  void signalServiceError(int appCompatibleCode, QString message);

 private:
  bool startAirPlay(const IosAirPlayRouteConfig& config, bool restart);
  void stopCurrentService(zephcc_service_t* expected);
  void releaseService(zephcc_service_t* service);
  int lastAppCompatibleCode(zephcc_service_t* service) const;
  QString resultMessage(zephcc_result_e result) const;
  void handleSdkCallback(const zephcc_event_t& event);
  void submitProviderResult(const castlane_sdk_ios_airplay::IosAirPlayProviderResult& result);
  void submitProviderResultNow(const IosAirPlayProviderResult& result);
  void handleManagerUpdate(const castlane_sdk_ios_airplay::IosAirPlayManagerUpdate& update);
  void handleReceiverError(const QString& sessionId, int code, const QString& message);
  bool handleMediaError(const QString& sessionId, const CastScreen::TargetDevice& device, int error);
  void handleCastModeChanged(const QString& sessionId, int castMode);
  bool callWithService(decltype(CastlaneSdkIosAirPlayRouteCutoverApi::iosAirPlayDisconnectPeer) entry,
                       const QString& sessionId);

  const CastlaneSdkIosAirPlayRouteCutoverApi api_;
  CastlaneSdkIosAirPlayManagerProviderBridge* providerBridge_;
  CastlaneSdkIosAirPlayReceiverMediaBridge* mediaBridge_;

  mutable std::recursive_mutex serviceMutex_;  // every library call with the service
  bool stopping_ = false;                      // serviceMutex_
  std::atomic<zephcc_service_t*> service_{nullptr};
  std::atomic<bool> airPlayStarted_{false};
  std::atomic<bool> dispatcherInstalled_{false};
  std::mutex dispatcherMutex_;
  ProviderResultDispatcher dispatcher_;  // dispatcherMutex_

  castlane_sdk::SessionDeviceTable sessionDevices_;
};

}  // namespace castlane_sdk_ios_airplay

#endif  // ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_ROUTE_CUTOVER_ADAPTER_H
