#ifndef ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_TYPES_H
#define ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_TYPES_H

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>

#include "sdkAdapter/usb/usb_device_types.h"

// The records of the iOS wired route between the manager, its bridges and the library.
namespace castlane_sdk_ios_wired {

// The target length of the picture's shorter side; 0 keeps the full native size.
struct IosWiredMediaPolicyResult {
  int32_t targetSize = 0;
};

// A device model's screen size; 0 or less in either field means unknown.
struct IosWiredResolution {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const IosWiredResolution&) const = default;
};

// What the USB device service tells the library while it opens a device.
struct IosWiredUsbStartupAnswer {
  int32_t state = 0;
  bool busy = false;
  int32_t problemCode = 0;
};

// The manager's policy for the route; any member may be empty.
struct IosWiredPolicyHooks {
  std::function<bool(const QString& identityText, const QString& deviceId)> isDuplicateDevice;
  std::function<QString()> createSessionId;
  std::function<int(const QString& deviceId)> deviceClarityLevel;
  std::function<int(const QString& deviceId)> deviceFpsLevel;
  std::function<IosWiredMediaPolicyResult(int fpsId, int qualityId)> mediaPolicy;
  std::function<IosWiredResolution(const QString& productType)> resolutionForModel;
  std::function<bool()> showSystemTime;
  std::function<bool()> auxiliaryStartFlag;
  std::function<IosWiredUsbStartupAnswer(const UsbDeviceTypes::DeviceInfo& device)> usbStartupFacts;
};

enum class IosWiredManagerAction : int32_t {
  None = 0,
  DuplicateRejected = 1,
  SessionRegistered = 2,
  StartRequested = 3,
  SessionStarting = 4,
  SessionCasting = 5,
  SessionEnded = 6,
  StaleEvent = 9,
};

// Device states of the USB device service that the route writes.
enum IosWiredDeviceState : int32_t {
  kDeviceRegistered = 2,
  kDeviceStarting = 1003,
  kDeviceCasting = 4,
  kDeviceStopping = 5,
  kDeviceEnded = 6,
};

// One change of an iOS wired session for the wired cast manager.
struct IosWiredManagerUpdate {
  bool valid = false;
  bool stateChanged = false;
  bool errorOccurred = false;
  bool finished = false;
  bool startDetailUpload = false;
  bool stopDetailUpload = false;
  bool connected = false;
  bool checkSleepRelease = false;
  bool syncUsbState = false;
  bool staleEvent = false;
  QString sessionId;
  UsbDeviceTypes::DeviceInfo device;
  int32_t state = 0;
  int32_t appCompatibleCode = 0;
  QString message;
  IosWiredManagerAction action = IosWiredManagerAction::None;
};

}  // namespace castlane_sdk_ios_wired

Q_DECLARE_METATYPE(castlane_sdk_ios_wired::IosWiredManagerAction)
Q_DECLARE_METATYPE(castlane_sdk_ios_wired::IosWiredManagerUpdate)

#endif  // ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_TYPES_H
