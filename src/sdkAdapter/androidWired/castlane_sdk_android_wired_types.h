#ifndef ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_TYPES_H
#define ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_TYPES_H

#include <QMetaType>
#include <QString>

#include <cstdint>

#include "proto/desktop_session.pb.h"
#include "sdkAdapter/usb/usb_device_types.h"

// The records of the Android wired route between its adapters, the manager and the receiver.
namespace castlane_sdk_android_wired {

enum class AndroidWiredManagerAction : int32_t {
  None = 0,
  SessionStateChanged = 1,
  DeviceRemoved = 2,
  SessionCasting = 3,
};

// What the route asks of the wired cast manager for one device.
struct AndroidWiredManagerUpdate {
  UsbDeviceTypes::DeviceInfo device;
  AndroidWiredManagerAction action = AndroidWiredManagerAction::None;
  int32_t state = 0;
  bool syncSessionState = false;  // tell the USB device service the session `state`
  bool removeDevice = false;      // take the device off the USB device service
  bool preventSleep = false;      // a session casts: keep the computer awake
};

// What the Android wired receiver is built from.
struct AndroidWiredReceiverInitialization {
  QString deviceName;
  QString deviceId;
  QString deviceGuid;
  int32_t connectType = 2;
  int32_t renderContextType = 2;
  int32_t renderContextArgument = 2;
  int32_t audioOffset = 20;
  int32_t videoCodecId = 27;
};

}  // namespace castlane_sdk_android_wired

Q_DECLARE_METATYPE(castlane_sdk_android_wired::AndroidWiredManagerAction)
Q_DECLARE_METATYPE(castlane_sdk_android_wired::AndroidWiredManagerUpdate)
Q_DECLARE_METATYPE(proto::VideoPacket)
Q_DECLARE_METATYPE(proto::AudioPacket)
Q_DECLARE_METATYPE(proto::OtherCommand)

#endif  // ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_TYPES_H
