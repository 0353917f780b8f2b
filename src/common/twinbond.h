#ifndef ZEPH_COMMON_TWINBOND_H
#define ZEPH_COMMON_TWINBOND_H

#include <cstdint>
#include <memory>

// The iOS pairing functions the USB device adapter uses, as the maker's pairing library
// offers them: each answers a text owned by the library (may be null) and a status. A text
// that was read is handed back with libtwinbond_free. On Linux they sit on libimobiledevice
// (through usbmuxd); tests install a double with twinbond::setBackend.
namespace twinbond {

struct Result {
  char* text = nullptr;
  std::int64_t status = 0;
};

// A JSON array with one object {"Serial_number": "<UDID>"} per iOS device attached by USB;
// the status is the number of devices (at least 1), 0 when none appeared within `waitMs`
// milliseconds, negative when usbmuxd cannot be asked. The text comes only with status 1 or more.
Result get_device_list(std::uint32_t waitMs);
// Pairs with the device (the device asks its user to trust this computer when it does not
// yet) and answers its name; status 0 on success.
Result device_pair(const char* udid);
// The device's lockdown values as a JSON object; status 0 on success.
Result device_info(const char* udid);
// Hands back a text one of the calls above answered; null is ignored.
void libtwinbond_free(char* text);

// What the four calls go to.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Result deviceList(std::uint32_t waitMs) = 0;
  virtual Result pair(const char* udid) = 0;
  virtual Result info(const char* udid) = 0;
  virtual void release(char* text) = 0;
};

// Makes `backend` the one the calls use and answers the previous one; null restores the
// libimobiledevice back end.
std::shared_ptr<Backend> setBackend(std::shared_ptr<Backend> backend);
// The libimobiledevice back end.
std::shared_ptr<Backend> makeImobiledeviceBackend();

}  // namespace twinbond

#endif  // ZEPH_COMMON_TWINBOND_H
