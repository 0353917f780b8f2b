#ifndef CASTLANE_SESSION_ANDROID_WIRED_ANDROID_WIRED_ROUTE_RECORDS_H
#define CASTLANE_SESSION_ANDROID_WIRED_ANDROID_WIRED_ROUTE_RECORDS_H

#include <array>
#include <cstdint>
#include <string>

#include "zephcc/zephcc.h"

// The records an Android wired session exchanges with the Android wired runtimes.
namespace zephcc::session::android_wired {

// Start preflight request, in the runtime's field order.
struct AndroidWiredStartPreflightRequest {
  std::string sessionId;
  std::string sessionKey;
  std::string deviceId;
  std::string deviceKey;
  std::array<std::string, 4> usbTexts;  // the host's USB identity texts 0 to 3
  std::string deviceDisplayName;
  std::string deviceGuid;
  std::string connectCode;
  std::string deviceName;
  std::string programVersion;
  std::uint32_t clientPlatform = 0;
  std::array<std::uint8_t, 32> mediaQuality{};
  std::array<std::uint8_t, 32> wiredBlock{};  // USB vendor and product id first
  std::string usbPortText;                    // USB texts 4 to 7
  std::string usbTextE;
  std::string usbTextF;
  std::string usbTextG;
  std::array<bool, 4> wiredFlags{};
  std::array<std::uint8_t, 16> wiredTail{};
  // Accessory identification strings 0 to 5: manufacturer, model, description, version, URI and
  // serial number.
  std::array<std::string, 6> accessoryIdentity;
};

// Texts the Android wired route reports about its device in every event.
struct AndroidWiredFacts {
  std::array<std::string, 8> texts;
};

// Preflight result; the session keeps it and fills every Android wired event's facts from it.
struct AndroidWiredStartPreflightResult {
  std::uint32_t resultCode = 0;
  std::uint32_t state = 0;
  std::string sessionId;
  std::string secondId;
  AndroidWiredFacts facts;
};

// Start result of the session runtime.
struct AndroidWiredStartResult {
  std::uint32_t resultCode = 0;
  std::uint32_t state = 0;
  std::string sessionId;
  std::string secondId;
  std::uint64_t startedAtMs = 0;
  std::uint64_t updatedAtMs = 0;
};

// Stop result of the session runtime.
struct AndroidWiredStopResult {
  std::uint32_t resultCode = 0;
  std::uint32_t state = 0;
  std::string sessionId;
  std::string secondId;
  bool report = false;         // the session reports the stop and ends the registry entry
  bool deviceRemoved = false;  // the device went away during clean-up
  std::uint8_t factByte = 0;
  std::uint64_t factValue64 = 0;
  std::uint32_t factValue32 = 0;
};

// What the host tells the runtime about an accessory-mode device or a driver install.
struct AndroidWiredDeviceRecord {
  std::string sessionDeviceId;
  std::string textA;
  std::string textB;
  std::string textC;
  std::int32_t usbVendorId = 0;
  std::int32_t usbProductId = 0;
  std::string usbPortText;
  bool flagA = false;
  bool flagB = false;
  bool flagC = false;
};

// Size and kind of the Android wired facts part at offset 304 of an event.
inline constexpr std::uint32_t kAndroidWiredFactsSize = 224;
inline constexpr std::uint32_t kAndroidWiredFactsKind = 225;

// Writes the Android wired facts part of `event`; its text pointers point into `facts` (null for
// empty texts), which must outlive the event's delivery.
inline void FillAndroidWiredEventFacts(const AndroidWiredFacts& facts, zephcc_event_t* event) {
  event->route_identity.size = kAndroidWiredFactsSize;
  event->route_identity.facts_kind = kAndroidWiredFactsKind;
  for (std::size_t i = 0; i < facts.texts.size(); ++i) {
    event->route_identity.texts[i] = facts.texts[i].empty() ? nullptr : facts.texts[i].c_str();
  }
}

}  // namespace zephcc::session::android_wired

#endif  // CASTLANE_SESSION_ANDROID_WIRED_ANDROID_WIRED_ROUTE_RECORDS_H
