#ifndef ZEPH_MGR_WIRED_CAST_SCREEN_MANEGER_H
#define ZEPH_MGR_WIRED_CAST_SCREEN_MANEGER_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <json/value.h>

#include "mgr/detail_upload_timers.h"
#include "mgr/provider_thread.h"
#include "sdkAdapter/androidWired/castlane_sdk_android_wired_route_cutover_adapter.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_route_cutover_adapter.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_route_cutover_adapter.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_route_cutover_adapter.h"
#include "sdkAdapter/iosWired/ios_wired_detail_upload_tracker.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_manager_adapter.h"
#include "sdkAdapter/usb/usb_device_types.h"
#include "services/cast_screen_service_common/abstract_cast_screen_session.h"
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
    std::function<bool()> showSystemTime;            // the cast option to show the system time
    std::function<QString()> connectionCode;         // this computer's connection code
    std::function<QString()> userId;                 // the signed-in user's id, empty when none
    // Sends one usage-log record (event number, extra members).
    std::function<void(int menuId, const Json::Value& more)> sendUsageLog;
    // Builds the receiver of an admitted AirPlay session; empty until the media manager exists.
    castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverMediaBridge::ReceiverInitializer airPlayReceiverInitializer;
    // Builds the receiver of an iOS wired session; empty until the media manager exists.
    castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverMediaBridge::ReceiverInitializer iosWiredReceiverInitializer;
    // The USB device service's side; empty until it exists in the program.
    std::function<void(const UsbDeviceTypes::DeviceInfo& device, int state)> syncUsbSessionState;
    std::function<void(const UsbDeviceTypes::DeviceInfo& device)> installAccessoryDriver;
    std::function<void(const UsbDeviceTypes::DeviceInfo& device)> removeUsbDevice;
    // Shows the DNS-SD repair dialog, modally.
    std::function<void(int state)> showDnsSdRepairDialog;
    // Connects the program's signals into the manager (settings, back-end state) at init().
    std::function<void(WiredCastScreenManeger* manager)> connectSurroundings;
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
  // Builds iOS wired receivers with `entry` from now on (the route's call waits for it on this
  // manager's thread).
  void setIosWiredReceiverEntry(
      castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverMediaBridge::ReceiverInitializer entry) {
    environment_.iosWiredReceiverInitializer = std::move(entry);
  }
  // What the AirPlay route calls for each admitted session.
  const castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverMediaBridge::ReceiverInitializer&
  airPlayReceiverInitializer() const {
    return environment_.airPlayReceiverInitializer;
  }

  // Connects the surroundings and starts the routes from a start-up task on the manager's
  // worker thread.
  void init();
  // Waits until the start-up tasks have run; true when one ran.
  bool waitForStartup();
  void stop();

  void startDlnaSdkRoute();
  void startIosAirPlaySdkRoute();
  bool startRtmpSdkRoute();
  castlane_sdk_rtmp::RtmpServiceConfig rtmpServiceConfig() const;
  castlane_sdk_rtmp::RtmpUiState rtmpUiState() const;
  // Asks the route of a wired device to connect it; true when the route took the device.
  bool connectDevice(const UsbDeviceTypes::DeviceInfo& device);
  // Re-checks the name the AirPlay service announces; restarts it under a new name while no
  // AirPlay session is open (a session's end checks again).
  void checkIosWirelessHostName();

  void closeSession(const CastScreen::TargetDevice& device);
  bool hasSessionConnect() const;
  void closeReceiveCastSessionFromStartTime(quint64 startTime);
  QList<quint64> getReceiveCastScreenStartTime() const;
  QString errorToString(int code, const CastScreen::TargetDevice& device = {}) const;
  // true when the iOS wired route reports a duplicate, or another connected wired device shows
  // the same identity text (case-insensitive) under another device id.
  bool findWiredConnectedByIdDesc(const QString& identityText, const QString& deviceId) const;
  // A legacy in-process session: its signals reach the legacy-session slots.
  void addDevice(AbstractCastScreenSession* session);

  castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverAdapter* dlnaAdapter() const { return dlna_; }
  castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayRouteCutoverAdapter* airPlayAdapter() const { return airPlay_; }
  castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter* rtmpAdapter() const { return rtmp_; }
  castlane_sdk_ios_wired::CastlaneSdkIosWiredRouteCutoverAdapter* iosWiredAdapter() const { return iosWired_; }
  castlane_sdk_android_wired::CastlaneSdkAndroidWiredRouteCutoverAdapter* androidWiredAdapter() const {
    return androidWired_;
  }
  const DetailUploadTimers* detailUploads() const { return detailUploads_; }
  castlane_sdk_ios_wired::IosWiredDetailUploadTracker* iosWiredDetailUploads() const { return iosWiredUploads_; }
  QList<UsbDeviceTypes::DeviceInfo> usbDevices() const { return usbDevices_; }

 signals:
  void signalErrorOccurred(CastScreen::TargetDevice device, int code, QString errMsg = QString());
  void signalSessionStateChanged(CastScreen::TargetDevice device, int state);
  void signalSessionEventOccurred(CastScreen::TargetDevice device, int event);
  void signalSessionFinished(CastScreen::TargetDevice device);
  void signalSessionTargetDeviceChanged(CastScreen::TargetDevice device);
  void signalAndroidWiredSdkSessionStarted(
      castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter* adapter);
  void signalDlnaSdkSessionStarted(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter* adapter);
  void signalRtmpSdkSessionStarted(castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter* adapter);
  void signalRtmpUiStateChanged(castlane_sdk_rtmp::RtmpUiState state);
  void signalNewSession(USBDeviceManager::DeviceInfo devInfo);
  void signalRemoveSession(USBDeviceManager::DeviceInfo devInfo);
  void signalUpdateSession(USBDeviceManager::DeviceInfo devInfo);
  void availableDevicesChanged(const QList<CastScreen::AirplayTVDevice>& newDevices,
                               const QList<CastScreen::AirplayTVDevice>& changedDevices,
                               const QList<CastScreen::AirplayTVDevice>& offlineDevices);
  void signalTvServiceFinish();

 public slots:
  void slot_close_session(const USBDeviceManager::DeviceInfo& dev);
  void onSessionFinished();
  void onSessionErrorOccurred(int code);
  void onSessionEventOccurred(int event);
  void onSessionStateChanged(int state);
  void onSessionTargetDeviceChanged();
  void onSettingChanged(const QString& configureItem);
  void slot_user_login_changed(User u, bool login, bool bExit);
  void slotNewUsbDevice(USBDeviceManager::DeviceInfo devInfo);
  void slotNewAoaUsbDevice(USBDeviceManager::DeviceInfo devInfo);
  void slotRemoveUsbDevice(USBDeviceManager::DeviceInfo devInfo);
  void slotUpdateUsbDevice(USBDeviceManager::DeviceInfo devInfo);
  void slotUsbStateChanged(USBDeviceManager::DeviceInfo devInfo, int state);
  void slotUsbEventOccurred(USBDeviceManager::DeviceInfo devInfo, int event);
  void slotUsbErrorOccurred(USBDeviceManager::DeviceInfo devInfo, int error);
  void slotAoaDriverInstallFinished(USBDeviceManager::DeviceInfo devInfo, bool succ);
  void slot_ios_wireless_service_error(int error, QString devicename, QString deviceId,
                                       QString errorMessage = QString());
  void slotBonjourServiceState(int state);
  void slot_reset_ios_service();
  void slot_dlna_service_error(int err);
  void slot_restart_dlna_service();

 private slots:
  void startRtmpSdkTelemetry(const QString& sessionId, qulonglong sessionGeneration,
                             const CastScreen::TargetDevice& device);
  void stopRtmpSdkTelemetry(const QString& sessionId, qulonglong sessionGeneration);

 private:
  void connectRoutes();
  void connectAndroidWiredRoute();
  void initIosWired();
  castlane_sdk_ios_wired::IosWiredPolicyHooks iosWiredPolicyHooks();
  bool initializeIosWiredReceiver(castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter* adapter);
  castlane_sdk_dlna::DlnaRouteConfig dlnaRouteConfig() const;
  castlane_sdk_ios_airplay::IosAirPlayRouteConfig airPlayRouteConfig() const;
  castlane_sdk_ios_airplay::IosAirPlayPolicyHooks airPlayPolicyHooks();
  bool restartAirPlay();
  void handleIosAirPlaySdkManagerUpdate(const castlane_sdk_ios_airplay::IosAirPlayManagerUpdate& update);
  void handleDlnaSdkManagerUpdate(const castlane_sdk_dlna::DlnaManagerUpdate& update);
  void handleIosWiredSdkManagerUpdate(const castlane_sdk_ios_wired::IosWiredManagerUpdate& update);
  void handleAndroidWiredSdkManagerAction(const castlane_sdk_android_wired::AndroidWiredManagerUpdate& update);
  void handleAndroidWiredError(const UsbDeviceTypes::DeviceInfo& device, int code, const QString& message);
  void handleRtmpError(const CastScreen::TargetDevice& device, int code);
  // The manager's state, error and finish signals of one route update, in this order.
  void reportSessionChange(const CastScreen::TargetDevice& device, std::optional<int> state,
                           std::optional<int> errorCode, bool finished);
  void preventSleepWhileCasting();
  void queueSleepCheck();
  castlane_sdk_ios_wired::IosWiredDetailUploadFields detailFields(const UsbDeviceTypes::DeviceInfo& device) const;
  void sendConnectionDetail(const castlane_sdk_ios_wired::IosWiredDetailUploadFields& fields);
  void uploadDetailLog(const CastScreen::TargetDevice& device);
  void uploadConnectionSucceeded(const CastScreen::TargetDevice& device);
  void uploadIosWiredSdkDetailLog(const UsbDeviceTypes::DeviceInfo& device);
  void syncUsbState(const UsbDeviceTypes::DeviceInfo& device, int state);
  AbstractCastScreenSession* legacySender() const;
  static QString rtmpTelemetryKey(const QString& sessionId, qulonglong generation);

  Environment environment_;
  castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverAdapter* dlna_;
  castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayRouteCutoverAdapter* airPlay_;
  castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter* rtmp_;
  castlane_sdk_ios_wired::CastlaneSdkIosWiredRouteCutoverAdapter* iosWired_ = nullptr;
  castlane_sdk_android_wired::CastlaneSdkAndroidWiredRouteCutoverAdapter* androidWired_;
  DetailUploadTimers* detailUploads_;
  castlane_sdk_ios_wired::IosWiredDetailUploadTracker* iosWiredUploads_ = nullptr;
  QList<UsbDeviceTypes::DeviceInfo> usbDevices_;
  QList<QPointer<AbstractCastScreenSession>> legacySessions_;
  std::mutex airPlayNameMutex_;
  QString airPlayAnnouncedName_;  // airPlayNameMutex_; the name the AirPlay service was last started with
  ProviderThread dlnaProviderThread_{QStringLiteral("dlna_provider_thread")};
  ProviderThread airPlayProviderThread_{QStringLiteral("airplay_provider_thread")};
  ProviderThread workerThread_{QStringLiteral("wired_cast_worker")};  // route start-up tasks
};

#endif  // ZEPH_MGR_WIRED_CAST_SCREEN_MANEGER_H
