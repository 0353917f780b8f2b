#ifndef ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_SDK_START_REQUEST_H
#define ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_SDK_START_REQUEST_H

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <array>
#include <cstdint>

#include "sdkAdapter/usb/usb_device_types.h"

namespace castlane_sdk_ios_wired {

// Everything needed to create and start one iOS wired library session for a USB device: the
// readable fields, and the two size-prefixed records the library takes, whose text pointers
// point into byte arrays this request owns. Copies rebuild their own records.
class IosWiredSdkStartRequest {
 public:
  static constexpr size_t kCreateConfigSize = 56;
  static constexpr size_t kStartOptionsSize = 688;

  IosWiredSdkStartRequest() { rebuildAbi(); }
  IosWiredSdkStartRequest(const IosWiredSdkStartRequest& other);
  IosWiredSdkStartRequest& operator=(const IosWiredSdkStartRequest& other);

  // Regenerates the byte arrays and both records from the readable fields.
  void rebuildAbi();

  const uint8_t* createConfig() const { return createConfig_.data(); }
  uint8_t* startOptions() { return startOptions_.data(); }
  const uint8_t* startOptions() const { return startOptions_.data(); }

  UsbDeviceTypes::DeviceInfo device;
  QString sessionId;
  QString primaryDeviceId;
  QString secondaryDeviceId;
  int32_t displayWidth = 0;
  int32_t displayHeight = 0;
  bool showSystemTime = false;
  bool auxiliaryStartFlag = false;

 private:
  void copyReadableFields(const IosWiredSdkStartRequest& other);

  QByteArray sessionIdUtf8_;
  QByteArray primaryDeviceIdUtf8_;
  QByteArray secondaryDeviceIdUtf8_;
  QByteArray instanceIdUtf8_;
  QByteArray identityTextUtf8_;
  QByteArray serialNumberUtf8_;
  QByteArray displayNameUtf8_;
  QByteArray connectSessionIDUtf8_;
  alignas(8) std::array<uint8_t, kCreateConfigSize> createConfig_{};
  alignas(8) std::array<uint8_t, kStartOptionsSize> startOptions_{};
};

}  // namespace castlane_sdk_ios_wired

Q_DECLARE_METATYPE(castlane_sdk_ios_wired::IosWiredSdkStartRequest)

#endif  // ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_SDK_START_REQUEST_H
