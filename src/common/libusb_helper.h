#ifndef ZEPH_COMMON_LIBUSB_HELPER_H
#define ZEPH_COMMON_LIBUSB_HELPER_H

#include <libusb.h>

#include <QString>

#include <cstdint>

// USB helpers over libusb for devices in general and iOS devices in particular: finding and
// opening a device by ids and port or serial number, reading serial numbers, locating the
// multiplexer and QuickTime screen-capture interfaces, and making an iOS device leave its
// QuickTime configuration. The functions keep no state; a context they make themselves is
// always released before they return, and a handle they return belongs to the caller
// (libusb_close).
class libusbHelper {
 public:
  // One interface of one configuration, with its strongest IN and OUT endpoints.
  struct EpData {
    std::int32_t config = -1;      // bConfigurationValue; -1: not found
    std::int32_t interface = -1;   // bInterfaceNumber; -1: not found
    std::uint8_t epIn = 0;         // 0: none
    std::int32_t epInMaxPacketSize = -1;
    std::uint8_t epOut = 0;        // 0: none
    std::int32_t epOutMaxPacketSize = -1;
  };

  static constexpr std::uint8_t kVendorSpecificClass = 0xFF;
  static constexpr std::uint8_t kMuxSubclass = 0xFE;
  static constexpr std::uint8_t kQuickTimeSubclass = 0x2A;

  // Results of the QuickTime disable routine.
  static constexpr int kDisabled = 0;
  static constexpr int kNoContext = 10101;
  static constexpr int kOpenFailed = 10102;
  static constexpr int kResetFailed = 20012;
  static constexpr int kNotInQuickTimeConfig = 20013;

  libusbHelper() = delete;

  // `error`: 0 opened, 1 found but not opened, 2 not found or no device list.
  static libusb_device_handle* openDevice(libusb_context* context, int vid, int pid, int port,
                                          int& error);
  // `error` becomes 0 on a match and is left as it was otherwise.
  static libusb_device_handle* openDevice(libusb_context* context, int vid, int pid,
                                          const QString& serialNumber, int& error);
  // 1 found, 2 not found (also stored in `error`).
  static int findDevice(libusb_context* context, int vid, int pid, const QString& serialNumber,
                        int& error);
  static int findDevice(libusb_context* context, int vid, int pid, int port);

  // 0 read, 1 no libusb context, 2 device not opened, 3 no device descriptor, 4 no serial
  // number string; `serialNumber` changes only on 0.
  static int loadDeviceSerialNumber(QString& serialNumber, int vid, int pid, int port);
  static int loadDeviceSerialNumber(QString& serialNumber, libusb_context* context, int vid,
                                    int pid, int port);

  // Fills the endpoint fields of `data` from the interface setting; false for null input.
  static bool GetInOutEndPoint(const libusb_interface_descriptor* interface, EpData* data);
  // The number of the first vendor-specific interface of `subclass`, with its endpoints in
  // `data`; -1 when there is none.
  static int FindInterfaceForSubclass(const libusb_config_descriptor* config, int subclass,
                                      EpData* data);
  // Records the multiplexer and QuickTime interfaces of one configuration, where present.
  static void FindConfigurationInterfaces(const libusb_config_descriptor* config, EpData* mux,
                                          EpData* quickTime);
  static bool FindConfigurations(libusb_device* device, EpData* mux, EpData* quickTime);
  static bool IsValidIosDeviceWithActiveQTConfig(libusb_device_handle* handle, EpData* mux,
                                                 EpData* quickTime);

  // Resets an iOS device whose active configuration is the QuickTime one, so it leaves it.
  static bool disableIosQuickTimeConfig(int vid, int pid, const char* serialNumber,
                                        libusb_context* context);
  static int ilsc_disable_qtConfig(int vid, int pid, const char* serialNumber,
                                   libusb_context* context);
};

#endif  // ZEPH_COMMON_LIBUSB_HELPER_H
