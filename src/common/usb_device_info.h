#ifndef ZEPH_COMMON_USB_DEVICE_INFO_H
#define ZEPH_COMMON_USB_DEVICE_INFO_H

#include <QDebug>
#include <QString>

#include <cstdint>

// How a device enumeration describes one USB device. Two records are the same device
// when their instance ids are equal.
struct USBDeviceInfo {
  std::int32_t vid = 0;
  std::int32_t pid = -1;  // -1: none
  QString instanceId;
  QString service;
  QString className;
  QString driver;
  QString hardwareId;
  QString compatibleId;
  QString mfg;
  QString deviceDesc;
  QString parentInstanceId;
  QString upperFilters;
  QString lowerFilters;
  bool isCompositeParent = false;
  bool isComposite = false;

  bool operator==(const USBDeviceInfo& other) const { return instanceId == other.instanceId; }
};

// One line per field: a tab, the label right-aligned in 20 characters, ": " and the value.
QDebug operator<<(QDebug debug, const USBDeviceInfo& info);

#endif  // ZEPH_COMMON_USB_DEVICE_INFO_H
