// The built-in iOS device resolution table and the cast-screen code helpers.

#include <gtest/gtest.h>

#include "services/cast_screen_service_common/cast_screen_helpers.h"
#include "services/cast_screen_service_common/ios_device_resolution_table.h"

namespace {

TEST(IosDeviceResolutionTable, BuiltInTableAnswersExactProductTypes) {
  resetIosDeviceResolutionTableForTesting();
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(-1, -1)) << "not loaded yet";
  loadIosDeviceResolutionTable();
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(2532, 1170));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone14,2"), QSize(2532, 1170));
  EXPECT_EQ(iosDeviceResolutionForModel("iPad13,4"), QSize(2732, 2048)) << "the later row wins";
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone1,1"), QSize(320, 480));
  EXPECT_EQ(iosDeviceResolutionForModel("iphone13,2"), QSize(-1, -1));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13"), QSize(-1, -1));
}

TEST(IosDeviceResolutionTable, PublishedTableReplacesTheBuiltInOne) {
  resetIosDeviceResolutionTableForTesting();
  loadIosDeviceResolutionTable(QByteArray(R"({"cpus":[
      {"productType":"X1,1","resolution":"100 X 200"},
      {"productType":"X2,1","resolution":"1170x"},
      {"productType":"X3,1","resolution":"1170x2532x3"},
      {"productType":"X4,1","resolution":"abc x 10"}]})"));
  EXPECT_EQ(iosDeviceResolutionForModel("X1,1"), QSize(100, 200));
  EXPECT_EQ(iosDeviceResolutionForModel("X2,1"), QSize(-1, -1));
  EXPECT_EQ(iosDeviceResolutionForModel("X3,1"), QSize(-1, -1));
  EXPECT_EQ(iosDeviceResolutionForModel("X4,1"), QSize(0, 10));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(-1, -1));

  resetIosDeviceResolutionTableForTesting();
  loadIosDeviceResolutionTable(QByteArray(R"({"cpus":[]})"));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(2532, 1170)) << "an empty table is ignored";
  resetIosDeviceResolutionTableForTesting();
}

TEST(CastScreenHelpers, DeviceTypesAndRemoteAppCodes) {
  EXPECT_EQ(CastScreen::toDeviceType(6), -1);
  EXPECT_EQ(CastScreen::toDeviceType(-1), -1);
  EXPECT_EQ(CastScreen::toDeviceType(5), 5);
  EXPECT_EQ(CastScreen::normalizeRemoteAppCompatibleErrorCode(184589377), 40001);
  EXPECT_EQ(CastScreen::normalizeRemoteAppCompatibleErrorCode((11 << 24) | 40014), (11 << 24) | 40014);
  EXPECT_EQ(CastScreen::normalizeRemoteAppCompatibleErrorCode(40001), 40001);
  EXPECT_EQ(CastScreen::formatRemoteAppCompatibleErrorCode(184589377), "0x0b009c41");
  EXPECT_EQ(CastScreen::formatRemoteAppCompatibleErrorCode(40001), "0x0b009c41");
}

}  // namespace
