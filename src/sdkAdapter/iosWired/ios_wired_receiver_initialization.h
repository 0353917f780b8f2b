#ifndef ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_RECEIVER_INITIALIZATION_H
#define ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_RECEIVER_INITIALIZATION_H

#include <QList>
#include <QString>

#include <cstdint>

#include "sdkAdapter/iosWired/ios_wired_sdk_start_request.h"
#include "sdkAdapter/usb/usb_device_types.h"

namespace castlane_sdk_ios_wired {

// The start record of one iOS wired session's receiver.
struct IosWiredReceiverInitialization {
  QString sessionId;
  QString deviceName;
  QString deviceId;
  QString deviceGuid;
  int32_t connectType = 0;
  int32_t renderContextType = 0;
  int32_t renderContextArgument = 0;
  int32_t audioOffset = 0;
  int32_t videoCodecId = 0;
  bool operator==(const IosWiredReceiverInitialization&) const = default;
};

// One receiver start step.
struct IosWiredReceiverInitOperation {
  int step = 0;
  int value = 0;
  int secondValue = 0;
  bool operator==(const IosWiredReceiverInitOperation&) const = default;
};

bool buildReceiverInitialization(const CastScreen::TargetDevice& device, const QString& sessionId,
                                 IosWiredReceiverInitialization* out);
bool buildReceiverInitialization(const UsbDeviceTypes::DeviceInfo& device, const QString& sessionId,
                                 IosWiredReceiverInitialization* out);
bool buildReceiverInitialization(const IosWiredSdkStartRequest& request, IosWiredReceiverInitialization* out);
// The eleven start steps, 0 to 10, in the order the receiver applies them.
bool buildReceiverInitializationOperations(const IosWiredReceiverInitialization& initialization,
                                           QList<IosWiredReceiverInitOperation>* out);

}  // namespace castlane_sdk_ios_wired

#endif  // ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_RECEIVER_INITIALIZATION_H
