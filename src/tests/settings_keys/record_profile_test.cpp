// Record profiles: computer-wide values a new device starts from, the stored profile, its
// key in the file, repair of a damaged profile, and the teleprompter's clamps.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/fixtures/settings_sandbox.h"

namespace {

using zeph::testing::LogCapture;
using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

TEST(RecordProfileTest, PlanValueOfANewDeviceComesFromTheSegmentLength) {
  SettingsSandbox box;
  TestSettings store;
  store.setRecordSettingFragmentStorage(true);
  for (const auto& [fragmentTime, planValue] :
       {std::pair{0, 900}, {1, 1800}, {2, 2700}, {3, 3600}, {7, 900}, {-1, 900}}) {
    store.setRecordSettingFragmentTime(fragmentTime);
    EXPECT_EQ(store.getRecordSettingRecordPlanValue("cam"), planValue) << fragmentTime;
  }
  EXPECT_TRUE(store.getRecordSettingRecordPlanEnabled("cam"));
  EXPECT_EQ(store.getRecordSettingRecordPlanType("cam"), 0);
  EXPECT_EQ(store.getRecordSettingFrameRate("cam"), 20);
  EXPECT_EQ(store.getRecordSettingFrameType("cam"), 0);
}

TEST(RecordProfileTest, ADeviceFollowsComputerWideValuesUntilItsFirstChange) {
  SettingsSandbox box;
  TestSettings store;
  store.setRecordSettingClarityLevel(2);
  store.setRecordSettingMicrophoneName(QStringLiteral("USB Mic"));
  EXPECT_EQ(store.getRecordSettingClarityLevel("tv"), 2);
  store.setRecordSettingClarityLevel(3);
  EXPECT_EQ(store.getRecordSettingClarityLevel("tv"), 3);

  QSignalSpy changed(&store, &Settings::settingChanged);
  store.setRecordSettingFPSLevel("tv", 2);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("tv"));

  store.setRecordSettingClarityLevel(1);
  EXPECT_EQ(store.getRecordSettingClarityLevel("tv"), 3);  // stored with the first change
  EXPECT_EQ(store.getRecordSettingFPSLevel("tv"), 2);
  EXPECT_EQ(store.getRecordSettingMicrophoneName("tv"), QStringLiteral("USB Mic"));
  EXPECT_EQ(store.getRecordSettingClarityLevel("other"), 1);
  store.setRecordSettingMicrophone("tv", 5);
  EXPECT_EQ(store.getRecordSettingMicrophone("tv"), 0);
}

TEST(RecordProfileTest, ADamagedProfileIsReplacedByTheDefaultWithTheChangeApplied) {
  SettingsSandbox box;
  TestSettings store;
  writeIni(box.clientConfigFile(), "RecordSetting", "cam", QStringLiteral("[]"));
  LogCapture log;
  Json::Value profile;
  EXPECT_FALSE(store.readRecordProfile("cam", profile));
  EXPECT_EQ(store.getRecordSettingFrameRate("cam"), 20);
  EXPECT_EQ(log.count("RecordSetting profile parse failed, id: cam"), 2) << log.text();

  store.setRecordSettingFPSLevel("cam", 2);
  EXPECT_EQ(log.count("RecordSetting profile parse failed, id: cam"), 3) << log.text();
  EXPECT_TRUE(store.readRecordProfile("cam", profile));
  EXPECT_EQ(profile["FPSLevel"].asInt(), 2);
  EXPECT_EQ(profile["FrameRate"].asInt(), 20);
  EXPECT_EQ(store.getRecordSettingRecordPlanValue("cam"), 900);
}

TEST(RecordProfileTest, DeviceIdentifiersCannotNestGroupsOrReachComputerWideKeys) {
  SettingsSandbox box;
  TestSettings store;
  store.setRecordSettingFrameRate("a/b", 7);
  store.setRecordSettingFrameRate("50%", 8);
  store.setRecordSettingFrameRate("clarityLevel", 9);
  store.setRecordSettingFrameRate("recordFileSavePath", 10);

  EXPECT_EQ(store.getRecordSettingFrameRate("a/b"), 7);
  EXPECT_EQ(store.getRecordSettingFrameRate("a"), 20);
  EXPECT_EQ(store.getRecordSettingFrameRate("50%"), 8);
  EXPECT_EQ(store.getRecordSettingFrameRate("clarityLevel"), 9);
  EXPECT_EQ(store.getRecordSettingFrameRate("recordFileSavePath"), 10);

  const QString file = box.clientConfigFile();
  EXPECT_TRUE(readIni(file, "RecordSetting", "a%2Fb").toString().contains("FrameRate"));
  EXPECT_TRUE(readIni(file, "RecordSetting", "50%25").toString().contains("FrameRate"));
  EXPECT_TRUE(readIni(file, "RecordSetting", "%63larityLevel").toString().contains("FrameRate"));
  // The computer-wide values are untouched.
  EXPECT_EQ(store.getRecordSettingClarityLevel(), 0);
  EXPECT_FALSE(store.getRecordSettingRecordFileSavepath().contains("FrameRate"));
}

TEST(RecordProfileTest, MembersOfAnotherTypeReadTheirFallback) {
  SettingsSandbox box;
  TestSettings store;
  writeIni(box.clientConfigFile(), "RecordSetting", "odd",
           QString::fromUtf8(R"({"ClarityLevel": "high", "PlanEnabled": 1, "FrameRate": [3],
                                 "MicrophoneName": 4, "FPSLevel": 1})"));
  EXPECT_EQ(store.getRecordSettingClarityLevel("odd"), 0);
  EXPECT_FALSE(store.getRecordSettingRecordPlanEnabled("odd"));
  EXPECT_EQ(store.getRecordSettingFrameRate("odd"), 20);
  EXPECT_EQ(store.getRecordSettingMicrophoneName("odd"), QString());
  EXPECT_EQ(store.getRecordSettingFPSLevel("odd"), 1);
}

TEST(RecordProfileTest, TeleprompterValuesStayInsideTheirRanges) {
  SettingsSandbox box;
  TestSettings store;
  const QString file = box.clientConfigFile();
  for (const auto& [stored, read] : {std::pair{0, 1}, {1, 1}, {2, 2}, {250, 100}}) {
    writeIni(file, "TeleprompterSetting", "scrollSpeed", stored);
    EXPECT_EQ(store.getTeleprompterScrollSpeed(), read) << "scrollSpeed " << stored;
  }
  for (const auto& [stored, read] : {std::pair{5, 10}, {10, 10}, {55, 55}, {140, 100}}) {
    writeIni(file, "TeleprompterSetting", "opacityPercent", stored);
    EXPECT_EQ(store.getTeleprompterOpacityPercent(), read) << "opacityPercent " << stored;
  }
  for (const auto& [stored, read] : {std::pair{80, 64}, {10, 10}, {3, 10}, {30, 30}}) {
    writeIni(file, "TeleprompterSetting", "fontSize", stored);
    EXPECT_EQ(store.getTeleprompterFontSize(), read) << "fontSize " << stored;
  }
  store.setTeleprompterOpacityPercent(5);
  EXPECT_EQ(readIni(file, "TeleprompterSetting", "opacityPercent").toInt(), 10);
  store.setTeleprompterScrollSpeed(-4);
  EXPECT_EQ(readIni(file, "TeleprompterSetting", "scrollSpeed").toInt(), 1);
  store.setTeleprompterFontSize(99);
  EXPECT_EQ(readIni(file, "TeleprompterSetting", "fontSize").toInt(), 64);
}

}  // namespace
