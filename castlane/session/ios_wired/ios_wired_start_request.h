#ifndef CASTLANE_SESSION_IOS_WIRED_IOS_WIRED_START_REQUEST_H
#define CASTLANE_SESSION_IOS_WIRED_IOS_WIRED_START_REQUEST_H

#include <array>
#include <cstdint>
#include <string>

namespace zephcastlane::ios_wired {

// Start request of the iOS wired runtime, in the runtime's field order.
struct IosWiredPublicStartRequest {
  std::string sessionIdentity;  // the session key, or the device id when there is none
  std::string deviceId;
  std::string deviceKey;
  std::array<std::string, 5> texts;  // text 2 is the device serial
  std::uint32_t usbVendorId = 0;
  std::uint32_t usbProductId = 0;
  std::uint32_t videoLimitA = 0;
  std::uint32_t videoLimitB = 0;
  bool flagA = false;
  bool flagB = false;
  std::uint64_t valueC = 0;
  std::uint64_t valueD = 0;
};

}  // namespace zephcastlane::ios_wired

#endif  // CASTLANE_SESSION_IOS_WIRED_IOS_WIRED_START_REQUEST_H
