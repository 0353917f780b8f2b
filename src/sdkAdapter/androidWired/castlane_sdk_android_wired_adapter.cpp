#include "sdkAdapter/androidWired/castlane_sdk_android_wired_adapter.h"

namespace castlane_sdk_android_wired {

CastlaneSdkAndroidWiredAdapter::CastlaneSdkAndroidWiredAdapter(QObject* parent) : QObject(parent) {
  qRegisterMetaType<UsbDeviceTypes::DeviceInfo>("USBDeviceManager::DeviceInfo");
  qRegisterMetaType<AndroidWiredManagerAction>("castlane_sdk_android_wired::AndroidWiredManagerAction");
  qRegisterMetaType<AndroidWiredManagerUpdate>("castlane_sdk_android_wired::AndroidWiredManagerUpdate");
}

}  // namespace castlane_sdk_android_wired
