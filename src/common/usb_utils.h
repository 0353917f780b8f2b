#ifndef ZEPH_COMMON_USB_UTILS_H
#define ZEPH_COMMON_USB_UTILS_H

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "common/usb_device_info.h"

// Tells Android phones, phones in accessory mode and other USB devices apart from a
// device's description.
class USBUtils {
 public:
  // Hubs, input, wireless, camera and audio devices, and the devices the Android USB filter
  // names; also a record without a product id.
  static bool isOtherDevice(const USBDeviceInfo& info);
  // The "Description" array of the current Android USB filter (g_AndroidUsbDeviceFilterSetting,
  // JSON with comments allowed); empty when the text is not such an object.
  static QStringList getAndroidUsbDeviceDescFilter();
  // A known Android vendor, not composite, not an input device, not in accessory mode.
  static bool isAndroidDevice(const USBDeviceInfo& info);
  // Vendor 18D1 with product 2D00 to 2D0F.
  static bool isAOA(std::int32_t vid, std::int32_t pid);
  static bool isAOA(const USBDeviceInfo& info);
  // Reads "vid_xxxx&pid_xxxx" anywhere in the text, letter case ignored.
  static bool isAOA(const QString& hardwareId);
};

// Reads vendor, product and interface number from a hardware id such as
// "USB\VID_18D1&PID_4EE7&MI_01" (each -1 when absent). True when vendor and product were
// found, or the vendor alone implies its product.
bool extractHardwareId(const QString& text, std::int32_t& vid, std::int32_t& pid, std::int32_t& mi);

// Each text followed by a NUL, and one more NUL at the end.
std::wstring ToMultiString(const std::vector<std::wstring>& texts);

#endif  // ZEPH_COMMON_USB_UTILS_H
