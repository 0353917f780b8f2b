// Entries with rules of their own: repairs, range rules, rows, counts, run-only flags and
// the debug-bridge notice.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/fixtures/settings_sandbox.h"

namespace {

using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

struct RepairCase {
  const char* key;
  int stored;
  int expected;
  bool writesBack;
};

TEST(KeyRulesTest, VirtualCameraLevelsOutOfRangeAreRepairedAndAnnouncedOnce) {
  const RepairCase cases[] = {
      {"virtualCamFramerateLevel", 5, 1, true},   {"virtualCamFramerateLevel", 2, 1, true},
      {"virtualCamFramerateLevel", -1, -1, false}, {"virtualCamFramerateLevel", 1, 1, false},
      {"virtualCameraLevel", 0, 2, true},         {"virtualCameraLevel", 4, 2, true},
      {"virtualCameraLevel", 3, 3, false},        {"virtualCameraLevel", 1, 1, false},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " stored " + std::to_string(c.stored));
    SettingsSandbox box;
    TestSettings store;
    writeIni(box.clientConfigFile(), "ScreenProjectionSetting", c.key, c.stored);
    QSignalSpy changed(&store, &Settings::settingChanged);
    const int read = QString(c.key) == "virtualCameraLevel"
                         ? store.getCastscreenSettingVirtualCameraSizeLevel()
                         : store.getCastscreenSettingVirtualCamFramerateLevel();
    EXPECT_EQ(read, c.expected);
    EXPECT_EQ(readIni(box.clientConfigFile(), "ScreenProjectionSetting", c.key).toInt(),
              c.writesBack ? c.expected : c.stored);
    ASSERT_EQ(changed.count(), c.writesBack ? 1 : 0);
    if (c.writesBack) {
      EXPECT_EQ(changed.at(0).at(0).toString(), c.key);
    }
  }
}

TEST(KeyRulesTest, DebugBridgeNoticeOnlyOnARealChange) {
  SettingsSandbox box;
  TestSettings store;
  QSignalSpy changed(&store, &Settings::settingChanged);
  QSignalSpy adb(&store, &Settings::signalAndroidAdbEnabledChanged);
  store.setAndroidAdbEnabled(true);
  store.setAndroidAdbEnabled(true);
  EXPECT_EQ(changed.count(), 2);
  for (const auto& args : changed) EXPECT_EQ(args.at(0).toString(), "AdbEnabeld");
  ASSERT_EQ(adb.count(), 1);
  EXPECT_TRUE(adb.at(0).at(0).toBool());
  store.setAndroidAdbEnabled(false);
  ASSERT_EQ(adb.count(), 2);
  EXPECT_FALSE(adb.at(1).at(0).toBool());
  EXPECT_EQ(readIni(box.clientConfigFile(), "BaseSetting", "AdbEnabeld").toString(), "false");
}

TEST(KeyRulesTest, UsbTipFlagLastsForTheRunUnlessKeptInTheFile) {
  struct Case {
    const char* why;
    bool notTip, persist;
    bool inRun, afterRestart;
  };
  const Case cases[] = {
      {"this run only", true, false, true, false},
      {"kept for later runs", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SettingsSandbox box;
    {
      TestSettings store;
      EXPECT_FALSE(store.getBaseSettingUsbLinkedNotTip());
      store.setBaseSettingUsbLinkedNotTip(c.notTip, c.persist);
      EXPECT_EQ(store.getBaseSettingUsbLinkedNotTip(), c.inRun);
    }
    TestSettings restarted;
    EXPECT_EQ(restarted.getBaseSettingUsbLinkedNotTip(), c.afterRestart);
  }

  // Clearing it in both places shows the tip again.
  SettingsSandbox box;
  TestSettings store;
  store.setBaseSettingUsbLinkedNotTip(true, true);
  store.setBaseSettingUsbLinkedNotTip(false, true);
  EXPECT_FALSE(store.getBaseSettingUsbLinkedNotTip());
  EXPECT_EQ(readIni(box.clientConfigFile(), "BaseSetting", "usbLinkedNotTip").toString(), "false");
}

TEST(KeyRulesTest, SwitchModeQuestionComesBackAfterEveryStart) {
  SettingsSandbox box;
  {
    TestSettings store;
    QSignalSpy changed(&store, &Settings::settingChanged);
    EXPECT_TRUE(store.getAccountSecuritySwitchModeTip());
    store.setAccountSecuritySwitchModeTip(false);
    EXPECT_FALSE(store.getAccountSecuritySwitchModeTip());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(QFile::exists(box.clientConfigFile()));
  }
  TestSettings restarted;
  EXPECT_TRUE(restarted.getAccountSecuritySwitchModeTip());
}

TEST(KeyRulesTest, ExpandTypesOutsideTheRowReadExpandedAndWriteNothing) {
  SettingsSandbox box;
  TestSettings store;
  QSignalSpy changed(&store, &Settings::settingChanged);
  EXPECT_TRUE(store.getReceiveCastiOSExpand(-1));
  EXPECT_TRUE(store.getReceiveCastiOSExpand(4));
  EXPECT_TRUE(store.getReceiveCastAndroidExpand(3));
  EXPECT_TRUE(store.getReceiveCastWinExpand(3));
  EXPECT_TRUE(store.getReceiveCastHarmonyExpand(3));
  store.setReceiveCastiOSExpand(4, false);
  store.setReceiveCastAndroidExpand(5, false);
  store.setReceiveCastWinExpand(-1, false);
  store.setReceiveCastHarmonyExpand(3, false);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(QFile::exists(box.clientConfigFile()));
}

TEST(KeyRulesTest, ClickCountsAddOneAndTreatANonNumberAsZero) {
  SettingsSandbox box;
  TestSettings store;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(store.addToolbarBtnClickedCount("Screenshot"));
  EXPECT_EQ(store.getToolbarBtnClickedCount("Screenshot"), 3);
  EXPECT_EQ(readIni(box.clientConfigFile(), "Toolbar", "Screenshot").toInt(), 3);

  writeIni(box.clientConfigFile(), "Toolbar", "Record", "many");
  EXPECT_EQ(store.getToolbarBtnClickedCount("Record"), 0);
  QSignalSpy changed(&store, &Settings::settingChanged);
  store.addToolbarBtnClickedCount("Record");
  EXPECT_EQ(store.getToolbarBtnClickedCount("Record"), 1);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), "Record");
}

TEST(KeyRulesTest, LiveRowsOutsideTheFiveFallBackToTheLastOnReadAndAreIgnoredOnWrite) {
  SettingsSandbox box;
  TestSettings store;
  store.setLiveSettingStreamUrl(4, "rtmp://127.0.0.1/five");
  store.setLiveSettingStreamCode(4, "key-five");
  EXPECT_EQ(store.getLiveSettingStreamUrl(7), "rtmp://127.0.0.1/five");
  EXPECT_EQ(store.getLiveSettingStreamUrl(-1), "rtmp://127.0.0.1/five");
  EXPECT_EQ(store.getLiveSettingStreamCode(5), "key-five");

  QSignalSpy changed(&store, &Settings::settingChanged);
  store.setLiveSettingStreamUrl(7, "rtmp://127.0.0.1/other");
  store.setLiveSettingStreamUrl(-1, "rtmp://127.0.0.1/other");
  store.setLiveSettingStreamCode(5, "other");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(store.getLiveSettingStreamUrl(4), "rtmp://127.0.0.1/five");
  EXPECT_EQ(store.getLiveSettingStreamCode(4), "key-five");
}

TEST(KeyRulesTest, LiveVolumesOutsideOneToHundredReadFifty) {
  struct Case {
    int stored, read;
  };
  const Case cases[] = {{0, 50}, {1, 1}, {100, 100}, {101, 50}, {-5, 50}};
  SettingsSandbox box;
  TestSettings store;
  for (const Case& c : cases) {
    store.setLiveSettingSystemAudioVolume(c.stored);
    store.setLiveSettingMicrophoneAudioVolume(c.stored);
    // Stored as given; only the read applies the rule.
    EXPECT_EQ(readIni(box.clientConfigFile(), "PlugFlowSetting", "soundVolume").toInt(), c.stored);
    EXPECT_EQ(store.getLiveSettingSystemAudioVolume(), c.read) << c.stored;
    EXPECT_EQ(store.getLiveSettingMicrophoneAudioVolume(), c.read) << c.stored;
  }
}

TEST(KeyRulesTest, TwoAccessorPairsShareOneEntry) {
  SettingsSandbox box;
  TestSettings store;
  store.setAutoLoginState(false);
  EXPECT_FALSE(store.getBaseSettingAutoLogin());
  store.setBaseSettingAutoLogin(true);
  EXPECT_TRUE(store.getAutoLoginState());

  // The first-run flag: the start-up path clears it silently, the settings page with a notice.
  QSignalSpy changed(&store, &Settings::settingChanged);
  store.setBaseSettingIsFirstRun(false);
  EXPECT_FALSE(store.firstRunning());
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), "isFirstRun");
}

TEST(KeyRulesTest, StoredTextThatIsNotANumberReadsAsZero) {
  SettingsSandbox box;
  TestSettings store;
  writeIni(box.clientConfigFile(), "ScreenProjectionSetting", "screenWallColumns", "wide");
  writeIni(box.clientConfigFile(), "DeveloperSetting", "loggerOutTarget", 9);
  EXPECT_EQ(store.getCastscreenSettingScreenWallColumns(), 0);
  EXPECT_EQ(store.getLoggerOutTarget(), 9);  // returned unchanged
}

}  // namespace
