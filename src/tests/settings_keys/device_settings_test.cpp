// Per-device values in DevicesSetting.ini.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/fixtures/settings_sandbox.h"

namespace {

using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

TEST(DeviceSettingsTest, ADeviceSeenForTheFirstTimeReadsTheDefaults) {
  SettingsSandbox box;
  TestSettings store;
  const DevicesSetting setting = store.getDevicesSetting("new-phone");
  EXPECT_EQ(setting.deviceId, "new-phone");
  EXPECT_EQ(setting.clarityLevel, 3);
  EXPECT_EQ(setting.fpsLevel, 1);
  EXPECT_EQ(setting.virtualCameraShowMode, 0);
  EXPECT_FALSE(setting.isMaximized);
  EXPECT_FALSE(setting.isFullScreen);
  EXPECT_EQ(setting.screenGeometry, QRect(QPoint(0, 0), QPoint(-1, -1)));
  EXPECT_TRUE(setting.screenGeometry.isNull());
  EXPECT_EQ(setting.volume, 100);
  EXPECT_FALSE(setting.toolbarFolded);
  EXPECT_FALSE(setting.screenHMirror);
  EXPECT_FALSE(store.getDeviceAutoClarityEnabled("new-phone"));
  EXPECT_FALSE(QFile::exists(box.devicesSettingFile()));
}

TEST(DeviceSettingsTest, EveryValueRoundTripsSilentlyInTheDevicesGroup) {
  SettingsSandbox box;
  TestSettings store;
  QSignalSpy changed(&store, &Settings::settingChanged);
  QSignalSpy family(&store, &Settings::signalSettingChanged);
  const QString id = "phone-1";
  store.setDeviceClarityLevel(id, 0);
  store.setDeviceFPSLevel(id, 2);
  store.setDeviceAutoClarityEnabled(id, true);
  store.setDeviceVirtualCameraShowMode(id, 2);
  store.setDeviceIsMaximized(id, true);
  store.setDeviceIsFullScreen(id, true);
  store.setDeviceScreenGeometry(id, QRect(10, 20, 640, 480));
  store.setDeviceVolume(id, 150);  // stored as given; the cast window clamps
  store.setDeviceToolbarFolded(id, true);
  store.setDeviceScreenHMirror(id, true);

  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(family.count(), 0);
  const DevicesSetting s = store.getDevicesSetting(id);
  EXPECT_EQ(s.clarityLevel, 0);
  EXPECT_EQ(s.fpsLevel, 2);
  EXPECT_TRUE(store.getDeviceAutoClarityEnabled(id));
  EXPECT_EQ(s.virtualCameraShowMode, 2);
  EXPECT_TRUE(s.isMaximized);
  EXPECT_TRUE(s.isFullScreen);
  EXPECT_EQ(s.screenGeometry, QRect(10, 20, 640, 480));
  EXPECT_EQ(s.volume, 150);
  EXPECT_TRUE(s.toolbarFolded);
  EXPECT_TRUE(s.screenHMirror);
  // Another reader of the file sees them under the device's group, not in ClientConfig.ini.
  EXPECT_EQ(readIni(box.devicesSettingFile(), id, "FPSLevel").toInt(), 2);
  EXPECT_EQ(readIni(box.devicesSettingFile(), id, "screenGeometry").toRect(), QRect(10, 20, 640, 480));
  EXPECT_FALSE(QFile::exists(box.clientConfigFile()));
}

TEST(DeviceSettingsTest, SavingARecordLeavesTheWindowStateAndVolume) {
  SettingsSandbox box;
  TestSettings store;
  writeIni(box.devicesSettingFile(), "tv", "volume", 40);
  EXPECT_EQ(store.getDeviceVolume("tv"), 40);

  DevicesSetting record;
  record.deviceId = "tv";
  record.clarityLevel = 1;
  record.fpsLevel = 0;
  record.virtualCameraShowMode = 1;
  record.volume = 10;
  record.isMaximized = true;
  store.saveDevicesSetting(record);

  const DevicesSetting stored = store.getDevicesSetting("tv");
  EXPECT_EQ(stored.clarityLevel, 1);
  EXPECT_EQ(stored.fpsLevel, 0);
  EXPECT_EQ(stored.virtualCameraShowMode, 1);
  EXPECT_EQ(stored.volume, 40);
  EXPECT_FALSE(stored.isMaximized);
  store.setDeviceVolume("tv", 70);
  EXPECT_EQ(store.getDeviceVolume("tv"), 70);
}

TEST(DeviceSettingsTest, IdentifiersFromPeersStayInAGroupOfTheirOwn) {
  SettingsSandbox box;
  TestSettings store;
  // Each would reach or nest another group if it became the group name as it is.
  const QString ids[] = {"a/b", "a", "a\\b", "a%2Fb", "100%", "../x", "General", ""};
  int volume = 1;
  for (const QString& id : ids) store.setDeviceVolume(id, volume++);
  volume = 1;
  for (const QString& id : ids) {
    EXPECT_EQ(store.getDeviceVolume(id), volume++) << id.toStdString();
  }
  // No slash reached the file's group names.
  QSettings file(box.devicesSettingFile(), QSettings::IniFormat);
  for (const QString& group : file.childGroups()) {
    EXPECT_FALSE(group.contains('/')) << group.toStdString();
    EXPECT_FALSE(group.contains('\\')) << group.toStdString();
  }
  EXPECT_EQ(readIni(box.devicesSettingFile(), "a%2Fb", "volume").toInt(), 1);
}

// Other programs and versions find a device's values under its identifier as it is: only the
// characters that would nest or reach another group (and the escape character itself) are
// encoded.
TEST(DeviceSettingsTest, OrdinaryIdentifiersAreTheirOwnGroupName) {
  SettingsSandbox box;
  TestSettings store;
  const QString ids[] = {"AA:BB:CC:DD:EE:FF", "uuid:5f9ec1b3-ed3f-4f3a-9c2b-0000000000a1",
                         "Living room TV (2)", QString::fromUtf8("客厅的电视"), "ZX1G22#5;x=y"};
  int volume = 11;
  for (const QString& id : ids) {
    store.setDeviceVolume(id, volume);
    EXPECT_EQ(readIni(box.devicesSettingFile(), id, "volume").toInt(), volume) << id.toStdString();
    ++volume;
  }
}

}  // namespace
