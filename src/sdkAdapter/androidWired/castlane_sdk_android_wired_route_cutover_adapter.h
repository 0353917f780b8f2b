#ifndef ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_ROUTE_CUTOVER_ADAPTER_H
#define ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_ROUTE_CUTOVER_ADAPTER_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "sdkAdapter/androidWired/castlane_sdk_android_wired_adapter.h"
#include "sdkAdapter/androidWired/castlane_sdk_android_wired_receiver_session_adapter.h"

namespace castlane_sdk_android_wired {

// The Android wired route as the wired cast manager sees it: one receiver session adapter per
// session and the route's signals. The library side of the route (accessory-mode sessions)
// is not wired into the program yet, so it takes no device.
class CastlaneSdkAndroidWiredRouteCutoverAdapter : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkAndroidWiredRouteCutoverAdapter(QObject* parent = nullptr);

  // Offers an accessory-mode device; false when the route does not take it. `driverNeeded`
  // tells whether the accessory driver must be installed first.
  bool connectDevice(const UsbDeviceTypes::DeviceInfo& device, bool* driverNeeded);
  void driverInstallFinished(const UsbDeviceTypes::DeviceInfo& device, bool succeeded);
  bool closeSession(const CastScreen::TargetDevice& device);
  void closeAllSessions();
  bool hasAnySession() const { return !sessions_.isEmpty(); }
  // Creates the session's receiver session adapter once; the session record holds it weakly.
  CastlaneSdkAndroidWiredReceiverSessionAdapter* ensureReceiverAdapter(const QString& sessionId,
                                                                       const UsbDeviceTypes::DeviceInfo& device);
  CastlaneSdkAndroidWiredAdapter* sdkAdapter() const { return sdkAdapter_; }

 signals:
  void signalSessionStateChanged(USBDeviceManager::DeviceInfo device, int state);
  void signalErrorOccurred(USBDeviceManager::DeviceInfo device, int code, const QString& message);
  void signalUpdateSession(USBDeviceManager::DeviceInfo device);
  void signalSessionEventOccurred(USBDeviceManager::DeviceInfo device, int event);
  void signalReceiverSessionStarted(castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter* adapter);
  void signalManagerAction(castlane_sdk_android_wired::AndroidWiredManagerUpdate update);

 private:
  struct Session {
    UsbDeviceTypes::DeviceInfo device;
    QPointer<CastlaneSdkAndroidWiredReceiverSessionAdapter> adapter;
  };

  void handleManagerUiAction(const castlane_sdk_android_wired::AndroidWiredManagerUpdate& update);
  void endSession(const QString& sessionId);

  CastlaneSdkAndroidWiredAdapter* sdkAdapter_;
  QHash<QString, Session> sessions_;
};

}  // namespace castlane_sdk_android_wired

#endif  // ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_ROUTE_CUTOVER_ADAPTER_H
