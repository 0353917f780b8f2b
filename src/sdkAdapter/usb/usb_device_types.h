#ifndef ZEPH_SDKADAPTER_USB_USB_DEVICE_TYPES_H
#define ZEPH_SDKADAPTER_USB_USB_DEVICE_TYPES_H

#include <QMetaType>
#include <QString>

#include <cstdint>

#include "services/cast_screen_service_common/cast_screen_types.h"

namespace UsbDeviceTypes {

// One wired USB device: its cast-session part first, then what USB tells of it.
struct DeviceInfo : CastScreen::TargetDevice {
  DeviceInfo() = default;
  explicit DeviceInfo(const CastScreen::TargetDevice& target) : CastScreen::TargetDevice(target) {}
  virtual ~DeviceInfo() = default;
  DeviceInfo(const DeviceInfo&) = default;
  DeviceInfo& operator=(const DeviceInfo&) = default;

  uint32_t vendorId = 0;
  uint32_t productId = 0;
  QString instanceId;
  QString alternateName;
  QString secondAlternateName;
  QString serialNumber;
  QString productType;
};

// Registers the record under its own name and the alias name queued connections use.
inline void registerDeviceInfoMetaType() {
  qRegisterMetaType<DeviceInfo>("UsbDeviceTypes::DeviceInfo");
  qRegisterMetaType<DeviceInfo>("USBDeviceManager::DeviceInfo");
}

}  // namespace UsbDeviceTypes

namespace USBDeviceManager {
using DeviceInfo = UsbDeviceTypes::DeviceInfo;
}

Q_DECLARE_METATYPE(UsbDeviceTypes::DeviceInfo)

#endif  // ZEPH_SDKADAPTER_USB_USB_DEVICE_TYPES_H
