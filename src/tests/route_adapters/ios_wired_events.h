#ifndef ZEPH_TESTS_ROUTE_ADAPTERS_IOS_WIRED_EVENTS_H
#define ZEPH_TESTS_ROUTE_ADAPTERS_IOS_WIRED_EVENTS_H

// iOS wired events as the library lays them out, and devices as USB reports them.

#include <cstring>

#include "sdkAdapter/iosWired/ios_wired_event_facts.h"
#include "sdkAdapter/usb/usb_device_types.h"
#include "zephcc/zephcc.h"

namespace ios_wired_test {

using castlane_sdk_ios_wired::kFactsOffset;

inline zephcc_event_t event(zephcc_event_type_e type, const char* session, const char* device = nullptr) {
  zephcc_event_t e{};
  e.size = sizeof(e);
  e.type = type;
  e.route = ZEPHCC_ROUTE_IOS_WIRED;
  e.session_key = session;
  e.peer_key = device;
  e.error.size = 48;
  e.error.message = "ok";
  return e;
}

inline zephcc_event_t stateEvent(const char* session, uint32_t state, const char* device = nullptr) {
  zephcc_event_t e = event(ZEPHCC_EVENT_STATE, session, device);
  e.state = state;
  return e;
}

template <typename T>
void putFacts(zephcc_event_t& e, size_t field, T value) {
  std::memcpy(reinterpret_cast<char*>(&e) + kFactsOffset + field, &value, sizeof(value));
}

// A word at its absolute offset in the event, as the library writes it.
template <typename T>
void putAt(zephcc_event_t& e, size_t offset, T value) {
  std::memcpy(reinterpret_cast<char*>(&e) + offset, &value, sizeof(value));
}

// Gives the event a facts part of the full size.
inline void withFacts(zephcc_event_t& e) { putFacts<uint32_t>(e, 0, castlane_sdk_ios_wired::kFactsSize); }

inline zephcc_event_t mediaEvent(const char* session, uint32_t action, const void* data = nullptr, uint64_t length = 0) {
  zephcc_event_t e = event(ZEPHCC_EVENT_MEDIA_PACKET, session);
  withFacts(e);
  putFacts<uint32_t>(e, castlane_sdk_ios_wired::kFactsAction, action);
  e.media.data = data;
  e.media.length = length;
  return e;
}

inline UsbDeviceTypes::DeviceInfo iPhone(const QString& id = QStringLiteral("udid-1")) {
  UsbDeviceTypes::DeviceInfo device;
  device.deviceType = 3;
  device.deviceId = id;
  device.deviceName = QStringLiteral("iPhone of ") + id;
  device.identityText = QStringLiteral("Identity-") + id;
  device.instanceId = QStringLiteral("usb-") + id;
  device.serialNumber = QStringLiteral("SERIAL-") + id;
  device.productType = QStringLiteral("iPhone13,2");
  device.vendorId = 0x05ac;
  device.productId = 0x12a8;
  return device;
}

}  // namespace ios_wired_test

#endif  // ZEPH_TESTS_ROUTE_ADAPTERS_IOS_WIRED_EVENTS_H
