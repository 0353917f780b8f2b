#ifndef ZEPH_MGR_WIRED_CAST_SCREEN_MANEGER_H
#define ZEPH_MGR_WIRED_CAST_SCREEN_MANEGER_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

#include "mgr/detail_upload_timers.h"
#include "mgr/provider_thread.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_route_cutover_adapter.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_route_cutover_adapter.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_manager_adapter.h"
#include "services/cast_screen_service_common/cast_screen_types.h"
#include "user/user.h"

// Starts, restarts and stops the receive routes of the cast connection library, supplies their
// policy, provider threads and hooks, and turns their updates into the signals the receive
// page and the media manager follow. A GUI-thread object.
class WiredCastScreenManeger : public QObject {
  Q_OBJECT

 public:
  // What the manager needs of its surroundings; each has a default that reads the program's state.
  struct Environment {
    std::function<QString()> computerName;       // the renderer's and receiver's announced name
    std::function<bool()> preventSleepSetting;   // keep the computer awake while casting
    std::function<void(const QString&)> notifyUser;  // a message box for the user
    std::function<bool()> castingAllowed;            // the account's screen-projection switch
    std::function<int(const QString& deviceId)> deviceClarityLevel;
    std::function<int(const QString& deviceId)> deviceFpsLevel;
    // Builds the receiver of an admitted AirPlay session; empty until the media manager exists.
    castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverMediaBridge::ReceiverInitializer airPlayReceiverInitializer;
  };

  explicit WiredCastScreenManeger(QObject* parent = nullptr);
  WiredCastScreenManeger(Environment environment, QObject* parent = nullptr);
  ~WiredCastScreenManeger() override;

  // The program's manager, created with the program's surroundings on the first call (on the
  // GUI thread); it lives until the process ends.
  static WiredCastScreenManeger* getInstance();
  // Builds AirPlay receivers with `entry` from now on. The route calls it on its own thread:
  // the call then waits while `entry` runs on this manager's thread.
  void setAirPlayReceiverEntry(
      castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverMediaBridge::ReceiverInitializer entry);
  // What the AirPlay route calls for each admitted session.
  const castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverMediaBridge::ReceiverInitializer&
  airPlayReceiverInitializer() const {
    return environment_.airPlayReceiverInitializer;
  }

  // Starts the routes from a start-up task on the manager's worker thread.
  void init();
  // Waits until the start-up task has run; true when one ran.
  bool waitForStartup();
  void stop();

  void startDlnaSdkRoute();
  void startIosAirPlaySdkRoute();
  bool startRtmpSdkRoute();
  castlane_sdk_rtmp::RtmpServiceConfig rtmpServiceConfig() const;
  castlane_sdk_rtmp::RtmpUiState rtmpUiState() const;

  void closeSession(const CastScreen::TargetDevice& device);
  bool hasSessionConnect() const;
  void closeReceiveCastSessionFromStartTime(quint64 startTime);
  QList<quint64> getReceiveCastScreenStartTime() const;
  QString errorToString(int code, const CastScreen::TargetDevice& device = {}) const;

  castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverAdapter* dlnaAdapter() const { return dlna_; }
  castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayRouteCutoverAdapter* airPlayAdapter() const { return airPlay_; }
  castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter* rtmpAdapter() const { return rtmp_; }
  const DetailUploadTimers* detailUploads() const { return detailUploads_; }

 signals:
  void signalErrorOccurred(CastScreen::TargetDevice device, int code, QString errMsg = QString());
  void signalSessionStateChanged(CastScreen::TargetDevice device, int state);
  void signalSessionEventOccurred(CastScreen::TargetDevice device, int event);
  void signalSessionFinished(CastScreen::TargetDevice device);
  void signalSessionTargetDeviceChanged(CastScreen::TargetDevice device);
  void signalDlnaSdkSessionStarted(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter* adapter);
  void signalRtmpSdkSessionStarted(castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter* adapter);
  void signalRtmpUiStateChanged(castlane_sdk_rtmp::RtmpUiState state);
  void signalTvServiceFinish();

 public slots:
  void onSettingChanged(const QString& configureItem);
  void slot_user_login_changed(User u, bool login, bool bExit);
  void slot_dlna_service_error(int err);
  void slot_restart_dlna_service();
  void slot_ios_wireless_service_error(int error, QString devicename, QString deviceId,
                                       QString errorMessage = QString());
  void slot_reset_ios_service();

 private slots:
  void startRtmpSdkTelemetry(const QString& sessionId, qulonglong sessionGeneration,
                             const CastScreen::TargetDevice& device);
  void stopRtmpSdkTelemetry(const QString& sessionId, qulonglong sessionGeneration);

 private:
  void connectRoutes();
  castlane_sdk_dlna::DlnaRouteConfig dlnaRouteConfig() const;
  castlane_sdk_ios_airplay::IosAirPlayRouteConfig airPlayRouteConfig() const;
  castlane_sdk_ios_airplay::IosAirPlayPolicyHooks airPlayPolicyHooks();
  void handleIosAirPlaySdkManagerUpdate(const castlane_sdk_ios_airplay::IosAirPlayManagerUpdate& update);
  void handleDlnaSdkManagerUpdate(const castlane_sdk_dlna::DlnaManagerUpdate& update);
  void handleRtmpError(const CastScreen::TargetDevice& device, int code);
  void preventSleepWhileCasting();
  void queueSleepCheck();
  void uploadDetailLog(const CastScreen::TargetDevice& device);
  static QString rtmpTelemetryKey(const QString& sessionId, qulonglong generation);

  Environment environment_;
  castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverAdapter* dlna_;
  castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayRouteCutoverAdapter* airPlay_;
  castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter* rtmp_;
  DetailUploadTimers* detailUploads_;
  ProviderThread dlnaProviderThread_{QStringLiteral("dlna_provider_thread")};
  ProviderThread airPlayProviderThread_{QStringLiteral("airplay_provider_thread")};
  std::thread startupWorker_;
};

#endif  // ZEPH_MGR_WIRED_CAST_SCREEN_MANEGER_H
