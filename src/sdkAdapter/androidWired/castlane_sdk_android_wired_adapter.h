#ifndef ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_ADAPTER_H
#define ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_ADAPTER_H

#include <QObject>

#include "sdkAdapter/androidWired/castlane_sdk_android_wired_types.h"

namespace castlane_sdk_android_wired {

// The inner adapter of the Android wired route: reports session states, errors and what the
// manager should do for a device.
class CastlaneSdkAndroidWiredAdapter : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkAndroidWiredAdapter(QObject* parent = nullptr);

 signals:
  void signalSessionStateChanged(USBDeviceManager::DeviceInfo device, int state);
  void signalErrorOccurred(USBDeviceManager::DeviceInfo device, int code, const QString& message);
  void signalManagerAction(castlane_sdk_android_wired::AndroidWiredManagerUpdate update);
};

}  // namespace castlane_sdk_android_wired

#endif  // ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_ADAPTER_H
