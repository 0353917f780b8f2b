// The global watermark and each device's own watermark inside its record profile.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include "tests/fixtures/settings_sandbox.h"

namespace {

using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

const char* const kFieldKeys[] = {
    "mode",          "watermarkType",     "showType",       "alphaValue", "alignmentH",
    "alignmentV",    "positionX",         "positionY",      "watermarkText",
    "watermarkFontSize", "watermarkColor", "bold",          "italic",     "underline",
    "labelWidth",    "watermarkImage",    "imageZoom"};

WatermarkSetting customWatermark() {
  WatermarkSetting setting;
  setting.mode = 1;
  setting.type = 1;
  setting.showType = 1;
  setting.alphaValue = 30;
  setting.alignmentH = 2;
  setting.alignmentV = 0;
  setting.positionX = 40;
  setting.positionY = 50;
  setting.watermarkText = QStringLiteral("演播室 A");
  setting.watermarkFontSize = 6;
  setting.watermarkColor = QStringLiteral("#FF0000");
  setting.bold = true;
  setting.italic = true;
  setting.underline = true;
  setting.labelWidth = 220;
  setting.watermarkImage = QStringLiteral("/srv/logo.png");
  setting.imageZoom = 4;
  return setting;
}

void storeProfile(const SettingsSandbox& box, const QString& key, const char* json) {
  writeIni(box.clientConfigFile(), "RecordSetting", key, QString::fromUtf8(json));
}

TEST(WatermarkSettingsTest, AnEmptyConfigurationGivesTheDefaultWatermark) {
  SettingsSandbox box;
  TestSettings store;
  const WatermarkSetting loaded = store.loadWatermarkForDevice(QString());
  EXPECT_EQ(loaded, WatermarkSetting());
  EXPECT_EQ(loaded.alignmentV, 1);
  EXPECT_EQ(loaded.positionX, -1);
  EXPECT_EQ(loaded.watermarkText, QStringLiteral("Zephy投屏"));
  EXPECT_EQ(loaded.watermarkColor, QStringLiteral("#212429"));
  EXPECT_EQ(loaded.labelWidth, 100);
  EXPECT_EQ(loaded.imageZoom, 1);
  EXPECT_FALSE(store.hasDeviceOwnWatermark(QString()));
}

TEST(WatermarkSettingsTest, StoredAlphaOutsideOneToHundredReadsZero) {
  SettingsSandbox box;
  for (const auto& [stored, read] : {std::pair{0, 0}, {101, 0}, {-5, 0}, {50, 50}, {100, 100}}) {
    writeIni(box.clientConfigFile(), "WatermarkSetting", "alphaValue", stored);
    TestSettings store;  // a fresh cache
    EXPECT_EQ(store.getWatermarkSettingAlphaValue(), read) << stored;
  }
}

TEST(WatermarkSettingsTest, SavingGloballyAnnouncesEveryKeyInOrderAndResetAnnouncesNothing) {
  SettingsSandbox box;
  TestSettings store;
  QSignalSpy changed(&store, &Settings::settingChanged);
  store.saveWatermarkForDevice(QString(), customWatermark());
  ASSERT_EQ(changed.count(), 17);
  for (int i = 0; i < 17; ++i) {
    EXPECT_EQ(changed.at(i).at(0).toString(), QString::fromLatin1(kFieldKeys[i]));
  }
  EXPECT_EQ(store.loadWatermarkForDevice(QString()), customWatermark());
  EXPECT_EQ(TestSettings().loadWatermarkForDevice(QString()), customWatermark());

  changed.clear();
  store.resetWatermarkSetting(WatermarkSetting());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(store.loadWatermarkForDevice(QString()), WatermarkSetting());
  EXPECT_EQ(readIni(box.clientConfigFile(), "WatermarkSetting", "watermarkColor").toString(),
            QStringLiteral("#212429"));
  EXPECT_EQ(readIni(box.clientConfigFile(), "WatermarkSetting", "mode").toInt(), 0);
}

TEST(WatermarkSettingsTest, AFailedGlobalWriteLeavesReadsShowingWhatTheFileHolds) {
  SettingsSandbox box;
  TestSettings store;
  EXPECT_EQ(store.getWatermarkSettingMode(), 0);  // cached from the file
  ASSERT_TRUE(QDir().mkpath(box.clientConfigFile()));
  store.setWatermarkSettingMode(2);
  EXPECT_EQ(store.getWatermarkSettingMode(), 0);
  store.resetWatermarkSetting(customWatermark());
  EXPECT_EQ(store.getWatermarkSettingColor(), QStringLiteral("#212429"));
}

TEST(WatermarkSettingsTest, ADevicesOwnWatermarkReplacesTheGlobalOneForThatDeviceOnly) {
  SettingsSandbox box;
  TestSettings store;
  QSignalSpy changed(&store, &Settings::settingChanged);
  store.saveWatermarkForDevice(QStringLiteral("phone-A"), customWatermark());
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("phone-A"));

  EXPECT_TRUE(store.hasDeviceOwnWatermark(QStringLiteral("phone-A")));
  EXPECT_EQ(store.loadWatermarkForDevice(QStringLiteral("phone-A")), customWatermark());
  EXPECT_FALSE(store.hasDeviceOwnWatermark(QStringLiteral("phone-B")));
  EXPECT_EQ(store.loadWatermarkForDevice(QStringLiteral("phone-B")), WatermarkSetting());
  // The rest of the profile stayed as it was.
  EXPECT_EQ(store.getRecordSettingFrameRate(QStringLiteral("phone-A")), 20);
}

TEST(WatermarkSettingsTest, DeviceMembersFallBackToTheRecordsDefaultsNotTheGlobalValues) {
  SettingsSandbox box;
  TestSettings store;
  store.setWatermarkSettingColor(QStringLiteral("#00FF00"));
  store.setWatermarkSettingImageZoom(3);
  storeProfile(box, "only-mode", R"({"Watermark": {"mode": 1}})");
  storeProfile(box, "loud", R"({"Watermark": {"alphaValue": 150}})");
  storeProfile(box, "typed-wrong",
               R"({"Watermark": {"mode": "custom", "bold": 1, "watermarkColor": 7, "imageZoom": 2}})");
  storeProfile(box, "not-an-object", R"({"Watermark": 5})");

  const WatermarkSetting onlyMode = store.loadWatermarkForDevice("only-mode");
  EXPECT_EQ(onlyMode.mode, 1);
  EXPECT_EQ(onlyMode.watermarkColor, QStringLiteral("#212429"));
  EXPECT_EQ(onlyMode.imageZoom, 1);
  // Renderers clamp a device's alpha themselves.
  EXPECT_EQ(store.loadWatermarkForDevice("loud").alphaValue, 150);

  const WatermarkSetting typedWrong = store.loadWatermarkForDevice("typed-wrong");
  EXPECT_EQ(typedWrong.mode, 0);
  EXPECT_FALSE(typedWrong.bold);
  EXPECT_EQ(typedWrong.watermarkColor, QStringLiteral("#212429"));
  EXPECT_EQ(typedWrong.imageZoom, 2);

  EXPECT_FALSE(store.hasDeviceOwnWatermark("not-an-object"));
  EXPECT_EQ(store.loadWatermarkForDevice("not-an-object").watermarkColor, QStringLiteral("#00FF00"));
}

}  // namespace
