// The iOS wired start records, byte for byte, and the connection-detail upload tracker.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cstring>
#include <memory>
#include <string>

#include "event_loop_wait.h"
#include "rtmp_events.h"
#include "sdkAdapter/iosWired/ios_wired_detail_upload_tracker.h"
#include "sdkAdapter/iosWired/ios_wired_sdk_start_request.h"

namespace {

using castlane_sdk_ios_wired::IosWiredDetailUploadTracker;
using castlane_sdk_ios_wired::IosWiredSdkStartRequest;

template <typename T>
T at(const uint8_t* record, size_t offset) {
  T value{};
  std::memcpy(&value, record + offset, sizeof(value));
  return value;
}

std::string textAt(const uint8_t* record, size_t offset) {
  const char* text = at<const char*>(record, offset);
  return text == nullptr ? std::string("<null>") : std::string(text);
}

TEST(IosWiredStartRequest, DefaultRecordsCarryTheConstantsAndEmptyTexts) {
  IosWiredSdkStartRequest request;
  const uint8_t* create = request.createConfig();
  EXPECT_EQ(at<uint32_t>(create, 0), 56u);
  EXPECT_EQ(at<uint32_t>(create, 8), 40u);
  EXPECT_EQ(at<uint32_t>(create, 32), 3u);
  EXPECT_EQ(at<uint32_t>(create, 36), 2u);
  EXPECT_EQ(at<uint32_t>(create, 40), 3u);
  for (size_t offset : {16u, 24u, 48u}) EXPECT_EQ(textAt(create, offset), "") << offset;
  const uint8_t* options = request.startOptions();
  EXPECT_EQ(at<uint32_t>(options, 0), 688u);
  for (size_t offset : {592u, 600u, 608u, 616u, 624u}) EXPECT_EQ(textAt(options, offset), "") << offset;
  for (size_t offset = 4; offset < 592; ++offset) ASSERT_EQ(options[offset], 0) << offset;
  EXPECT_EQ(at<void*>(options, 672), nullptr);
  EXPECT_EQ(at<void*>(options, 680), nullptr);
}

TEST(IosWiredStartRequest, FilledRecordsSurviveTheirSource) {
  auto source = std::make_unique<IosWiredSdkStartRequest>();
  source->sessionId = "session-1";
  source->primaryDeviceId = "udid-1";
  source->secondaryDeviceId = "udid-1";
  source->device.instanceId = "usb-3-1";
  source->device.identityText = "identity";
  source->device.serialNumber = "SERIAL";
  source->device.alternateName = "alt";
  source->device.secondAlternateName = "second";
  source->device.connectSessionID = "cs-1";
  source->device.vendorId = 0x05ac;
  source->device.productId = 0x12a8;
  source->displayWidth = -5;
  source->displayHeight = 1080;
  source->showSystemTime = true;
  source->rebuildAbi();
  EXPECT_EQ(textAt(source->startOptions(), 616), "second") << "the second name before the first";

  const IosWiredSdkStartRequest copy = *source;
  source.reset();
  const uint8_t* create = copy.createConfig();
  EXPECT_EQ(textAt(create, 16), "udid-1");
  EXPECT_EQ(textAt(create, 24), "udid-1");
  EXPECT_EQ(textAt(create, 48), "session-1");
  const uint8_t* options = copy.startOptions();
  EXPECT_EQ(textAt(options, 592), "usb-3-1");
  EXPECT_EQ(textAt(options, 600), "identity");
  EXPECT_EQ(textAt(options, 608), "SERIAL");
  EXPECT_EQ(textAt(options, 616), "second");
  EXPECT_EQ(textAt(options, 624), "cs-1");
  EXPECT_EQ(at<uint32_t>(options, 632), 0x05acu);
  EXPECT_EQ(at<uint32_t>(options, 636), 0x12a8u);
  EXPECT_EQ(at<int32_t>(options, 640), 0) << "a negative bound becomes 0";
  EXPECT_EQ(at<int32_t>(options, 644), 1080);
  EXPECT_EQ(options[648], 1);
  EXPECT_EQ(options[649], 0);

  IosWiredSdkStartRequest named = copy;
  named.device.deviceName = "Phone";
  named.rebuildAbi();
  EXPECT_EQ(textAt(named.startOptions(), 616), "Phone");
  named.device.deviceName.clear();
  named.device.secondAlternateName.clear();
  named.rebuildAbi();
  EXPECT_EQ(textAt(named.startOptions(), 616), "alt");
}

TEST(IosWiredDetailUploads, OneTimerPerSessionCarryingTheLatestOrientation) {
  rtmp_test::application();
  IosWiredDetailUploadTracker tracker(nullptr, 1);
  QSignalSpy uploads(&tracker, &IosWiredDetailUploadTracker::signalUploadRequested);
  UsbDeviceTypes::DeviceInfo device;
  device.deviceId = "udid";
  tracker.start("s1", device);
  EXPECT_EQ(tracker.activeSessionCount(), 0) << "no connect session id";
  device.connectSessionID = "cs";
  tracker.start("s1", device);
  tracker.start("s1", device);
  EXPECT_EQ(tracker.activeSessionCount(), 1);
  tracker.updateOrientation("other", 2);
  tracker.updateOrientation("s1", 1);
  ASSERT_TRUE(route_test::spinUntil([&] { return uploads.count() > 0; }));
  EXPECT_EQ(uploads.at(0).at(0).value<UsbDeviceTypes::DeviceInfo>().castScreenOrientation, 1);
  tracker.stop("none");
  tracker.stopAll();
  EXPECT_EQ(tracker.activeSessionCount(), 0);

  const auto fields = castlane_sdk_ios_wired::buildIosWiredDetailUploadFields(device, "code", "user", 2, 1, 1234);
  EXPECT_EQ(fields.controlType, 4);
  EXPECT_EQ(fields.netConnectionType, 1);
  EXPECT_EQ(fields.connectState, 1);
  EXPECT_EQ(fields.connectSessionID, "cs");
  EXPECT_EQ(fields.currentTime, 1234);
  EXPECT_EQ(fields.castClarityLevel, 2);
}

}  // namespace
