#include "sdkAdapter/iosWired/ios_wired_sdk_start_request.h"

#include <algorithm>
#include <cstring>

namespace castlane_sdk_ios_wired {

namespace {

constexpr uint32_t kIosWiredSessionKind = 3;

template <typename T, size_t N>
void put(std::array<uint8_t, N>& record, size_t offset, T value) {
  std::memcpy(record.data() + offset, &value, sizeof(value));
}

// The array's NUL-terminated data; an empty array still gives a pointer to an empty string.
const char* text(const QByteArray& bytes) { return bytes.constData(); }

}  // namespace

IosWiredSdkStartRequest::IosWiredSdkStartRequest(const IosWiredSdkStartRequest& other) {
  copyReadableFields(other);
  rebuildAbi();
}

IosWiredSdkStartRequest& IosWiredSdkStartRequest::operator=(const IosWiredSdkStartRequest& other) {
  if (this == &other) return *this;
  copyReadableFields(other);
  rebuildAbi();
  return *this;
}

void IosWiredSdkStartRequest::copyReadableFields(const IosWiredSdkStartRequest& other) {
  device = other.device;
  sessionId = other.sessionId;
  primaryDeviceId = other.primaryDeviceId;
  secondaryDeviceId = other.secondaryDeviceId;
  displayWidth = other.displayWidth;
  displayHeight = other.displayHeight;
  showSystemTime = other.showSystemTime;
  auxiliaryStartFlag = other.auxiliaryStartFlag;
}

void IosWiredSdkStartRequest::rebuildAbi() {
  sessionIdUtf8_ = sessionId.toUtf8();
  primaryDeviceIdUtf8_ = primaryDeviceId.toUtf8();
  secondaryDeviceIdUtf8_ = secondaryDeviceId.toUtf8();
  instanceIdUtf8_ = device.instanceId.toUtf8();
  identityTextUtf8_ = device.identityText.toUtf8();
  serialNumberUtf8_ = device.serialNumber.toUtf8();
  const QString& displayName = !device.deviceName.isEmpty()           ? device.deviceName
                               : !device.secondAlternateName.isEmpty() ? device.secondAlternateName
                                                                       : device.alternateName;
  displayNameUtf8_ = displayName.toUtf8();
  connectSessionIDUtf8_ = device.connectSessionID.toUtf8();

  createConfig_.fill(0);
  put(createConfig_, 0, uint32_t{kCreateConfigSize});
  put(createConfig_, 8, uint32_t{40});
  put(createConfig_, 16, text(primaryDeviceIdUtf8_));
  put(createConfig_, 24, text(secondaryDeviceIdUtf8_));
  put(createConfig_, 32, kIosWiredSessionKind);
  put(createConfig_, 36, uint32_t{2});
  put(createConfig_, 40, uint32_t{3});
  put(createConfig_, 48, text(sessionIdUtf8_));

  startOptions_.fill(0);
  put(startOptions_, 0, uint32_t{kStartOptionsSize});
  put(startOptions_, 592, text(instanceIdUtf8_));
  put(startOptions_, 600, text(identityTextUtf8_));
  put(startOptions_, 608, text(serialNumberUtf8_));
  put(startOptions_, 616, text(displayNameUtf8_));
  put(startOptions_, 624, text(connectSessionIDUtf8_));
  put(startOptions_, 632, device.vendorId);
  put(startOptions_, 636, device.productId);
  put(startOptions_, 640, std::max<int32_t>(displayWidth, 0));
  put(startOptions_, 644, std::max<int32_t>(displayHeight, 0));
  put(startOptions_, 648, uint8_t{showSystemTime ? uint8_t{1} : uint8_t{0}});
  put(startOptions_, 649, uint8_t{auxiliaryStartFlag ? uint8_t{1} : uint8_t{0}});
}

}  // namespace castlane_sdk_ios_wired
