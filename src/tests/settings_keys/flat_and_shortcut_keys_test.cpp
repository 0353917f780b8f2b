// The older flat keys' level tables, option texts and list file, and the cast window's
// shortcut texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QSignalSpy>

#include <filesystem>
#include <functional>

#include "tests/fixtures/settings_sandbox.h"

namespace {

using zeph::testing::LogCapture;
using zeph::testing::modeOf;
using zeph::testing::QtMessageCapture;
using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

TEST(FlatKeysTest, FreshConfigurationLevels) {
  SettingsSandbox box;
  TestSettings store;
  EXPECT_EQ(store.getCanvasResolution(), QSize(1080, 1920));
  EXPECT_EQ(store.getPcResolution(), QSize(1080, 1080));
  EXPECT_EQ(store.getAirplayResolution(), QSize(1080, 1080));
  EXPECT_EQ(store.getAndroidResolution(), QSize(720, 720));
  EXPECT_EQ(store.getAndroidWifiResolution(), QSize(720, 720));
  EXPECT_EQ(store.getAirplayFPS(), 60);
  EXPECT_EQ(store.getAndroidFPS(), 30);
  EXPECT_EQ(store.getAndroidBitrate(), 8'000'000);
  EXPECT_EQ(store.getAndroidWifiBitrate(), 4'000'000);
  EXPECT_EQ(store.getRecordFPS(), 25);
  EXPECT_EQ(store.getSplitTime(), 900'000);
  EXPECT_EQ(store.recordPath(), box.configDir());
  EXPECT_EQ(store.androidWifiFPS(), 0);
}

struct LevelCase {
  const char* key;
  int level;
  std::function<QVariant(const Settings&)> read;
  QVariant expected;
};

TEST(FlatKeysTest, LevelTables) {
  SettingsSandbox box;
  TestSettings store;
  auto size = [](QSize (Settings::*get)() const) {
    return [get](const Settings& s) { return QVariant((s.*get)()); };
  };
  auto number = [](int (Settings::*get)() const) {
    return [get](const Settings& s) { return QVariant((s.*get)()); };
  };
  const LevelCase cases[] = {
      {"canvasResolution", 0, size(&Settings::getCanvasResolution), QSize(1280, 720)},
      {"canvasResolution", 1, size(&Settings::getCanvasResolution), QSize(1024, 768)},
      {"canvasResolution", 4, size(&Settings::getCanvasResolution), QSize(640, 1136)},
      {"canvasResolution", 6, size(&Settings::getCanvasResolution), QSize(0, 0)},
      {"canvasResolution", 7, size(&Settings::getCanvasResolution), QSize(1280, 720)},
      {"canvasResolution", -1, size(&Settings::getCanvasResolution), QSize(1280, 720)},
      {"PcResolution", 0, size(&Settings::getPcResolution), QSize(720, 720)},
      {"PcResolution", 3, size(&Settings::getPcResolution), QSize(2160, 2160)},
      {"airplayResolution", 0, size(&Settings::getAirplayResolution), QSize(720, 720)},
      {"airplayResolution", 5, size(&Settings::getAirplayResolution), QSize(0, 0)},
      {"airplayResolution", 6, size(&Settings::getAirplayResolution), QSize(-1, -1)},
      {"airplayResolution", 7, size(&Settings::getAirplayResolution), QSize(0, 0)},
      {"androidResolution", 0, size(&Settings::getAndroidResolution), QSize(0, 0)},
      {"androidResolution", 5, size(&Settings::getAndroidResolution), QSize(2560, 2560)},
      {"androidWifiResolution", 3, size(&Settings::getAndroidWifiResolution), QSize(1440, 1440)},
      {"airplayFPS", 0, number(&Settings::getAirplayFPS), 30},
      {"androidFPS", 3, number(&Settings::getAndroidFPS), 120},
      {"androidFPS", 4, number(&Settings::getAndroidFPS), 30},
      {"androidCodeRate", 6, number(&Settings::getAndroidBitrate), 60'000'000},
      {"androidCodeRate", 7, number(&Settings::getAndroidBitrate), 20'000'000},
      {"androidCodeRate", -1, number(&Settings::getAndroidBitrate), 20'000'000},
      {"androidWifiCodeRate", -3, number(&Settings::getAndroidWifiBitrate), 500'000},
      {"androidWifiCodeRate", 8, number(&Settings::getAndroidWifiBitrate), 20'000'000},
      {"androidWifiCodeRate", 9, number(&Settings::getAndroidWifiBitrate), 8'000'000},
      {"androidWifiCodeRate", -4, number(&Settings::getAndroidWifiBitrate), 8'000'000},
      {"recordFPS", 1, number(&Settings::getRecordFPS), 30},
      {"splitTime", 1, number(&Settings::getSplitTime), 1'800'000},
      {"splitTime", 2, number(&Settings::getSplitTime), 3'600'000},
      {"splitTime", 3, number(&Settings::getSplitTime), 900'000},
  };
  for (const LevelCase& c : cases) {
    writeIni(box.clientConfigFile(), QString(), c.key, c.level);
    EXPECT_EQ(c.read(store), c.expected) << c.key << " " << c.level;
  }
  EXPECT_EQ(Settings::getAndroidWifiCodeRateStrs().at(3), QStringLiteral("4M"));
  EXPECT_EQ(Settings::getCanvasResolutionStrs().at(4), QStringLiteral("640*1136(iPhone 5/5c/5s)"));
  EXPECT_EQ(Settings::getVoiceTypeStrs().size(), 5);
}

TEST(FlatKeysTest, VoiceTypeCanBeWrittenSilently) {
  SettingsSandbox box;
  TestSettings store;
  QSignalSpy changed(&store, &Settings::settingChanged);
  store.setVoiceType(2, true);
  EXPECT_EQ(store.voiceType(), 2);
  EXPECT_EQ(changed.count(), 0);
  store.setVoiceType(3, false);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("voiceType"));
}

TEST(FlatKeysTest, EveryOneOfTheThirteenShortcutKeysCountsAsTaken) {
  SettingsSandbox box;
  TestSettings store;
  for (int digit = 1; digit <= 8; ++digit) {
    EXPECT_TRUE(store.containsShortcutKey((Qt::AltModifier | Qt::Key(Qt::Key_0 + digit)).toCombined()))
        << "Alt+" << digit;
  }
  for (int digit = 1; digit <= 5; ++digit) {
    EXPECT_TRUE(store.containsShortcutKey((Qt::ControlModifier | Qt::Key(Qt::Key_0 + digit)).toCombined()))
        << "Ctrl+" << digit;
  }
  EXPECT_EQ(store.shortcutKey_1_1(), 134217777);
  EXPECT_EQ(store.shortcutKey_2_5(), 67108917);
  EXPECT_FALSE(store.containsShortcutKey((Qt::ControlModifier | Qt::Key_6).toCombined()));
  store.setShortcutKey_2_5((Qt::ControlModifier | Qt::Key_6).toCombined());
  EXPECT_TRUE(store.containsShortcutKey((Qt::ControlModifier | Qt::Key_6).toCombined()));
  EXPECT_FALSE(store.containsShortcutKey((Qt::ControlModifier | Qt::Key_5).toCombined()));
}

TEST(FlatKeysTest, LiveListFile) {
  SettingsSandbox box;
  TestSettings store;
  const QString path = store.getLiveListJsonFile();
  auto write = [&](const char* text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  };
  EXPECT_TRUE(store.liveSettings().isEmpty());  // no file

  write(R"({"liveUrl": "rtmp://a"})");
  {
    QtMessageCapture messages;
    EXPECT_TRUE(store.liveSettings().isEmpty());
    EXPECT_TRUE(messages.messages().isEmpty());
  }
  write(R"([{"liveUrl": "rtmp://a", "liveCode": "k1"}, {"liveUrl": "rtmp://b"}, 3])");
  const auto pairs = store.liveSettings();
  ASSERT_EQ(pairs.size(), 3);
  EXPECT_EQ(pairs[0], std::pair(QStringLiteral("rtmp://a"), QStringLiteral("k1")));
  EXPECT_EQ(pairs[1], std::pair(QStringLiteral("rtmp://b"), QString()));
  EXPECT_EQ(pairs[2], std::pair(QString(), QString()));
  {
    QtMessageCapture messages;
    write("[{");
    EXPECT_TRUE(store.liveSettings().isEmpty());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.messages().first().contains("liveSettings"));
  }

  // Stream keys: the file is the owner's only, and an empty list is an empty array.
  ASSERT_TRUE(store.setLiveSettings({{"rtmp://c", "secret"}}));
  EXPECT_EQ(modeOf(path.toStdString()), 0600u);
  EXPECT_EQ(store.liveSettings().size(), 1);
  ASSERT_TRUE(store.setLiveSettings({}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().trimmed(), QByteArray("[\n]"));
  file.close();

  // A folder in the place of the file: false, a warning, and nothing else changes.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir().mkpath(path));
  QtMessageCapture messages;
  EXPECT_FALSE(store.setLiveSettings({{"rtmp://d", "k"}}));
  EXPECT_TRUE(messages.messages().join('\n').contains("Couldn't open save file."));
}

TEST(ShortcutKeysTest, EveryDefaultParsesAsAltWithItsDigit) {
  zeph::testing::OffscreenGuiApplication app;
  SettingsSandbox box;
  TestSettings store;

  auto parses = [](QString text, int digit) {
    const QKeySequence sequence =
        QKeySequence::fromString(text.remove(QLatin1Char(' ')), QKeySequence::NativeText);
    return sequence == QKeySequence(Qt::AltModifier | Qt::Key(Qt::Key_0 + digit));
  };
  const QString getters[] = {store.getShortcutKeySettingRecord(),
                             store.getShortcutKeySettingRotateScreen(),
                             store.getShortcutKeySettingScreenshot(),
                             store.getShortcutKeySettingSoundOperation(),
                             store.getShortcutKeySettingScreenTop(),
                             store.getShortcutKeySettingSwitchScreen(),
                             store.getShortcutKeySettingImmersiveSwitch()};
  const ShortcutKeySetting restore;
  const QString restored[] = {restore.record,    restore.rotateScreen, restore.screenshot,
                              restore.soundOperation, restore.screenTop, restore.switchScreen,
                              restore.immersiveSwitch};
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(parses(getters[i], i + 1)) << getters[i].toStdString();
    EXPECT_TRUE(parses(restored[i], i + 1)) << restored[i].toStdString();
  }
  EXPECT_EQ(store.getShortcutKeySettingFPSShow(), QString());
  EXPECT_TRUE(restore.fpsShow.isEmpty());

  // A file written where Qt reads the Option glyph keeps working here.
  writeIni(box.clientConfigFile(), "ShortcutKeySetting", "screenTop", QStringLiteral("⌥5"));
  EXPECT_EQ(store.getShortcutKeySettingScreenTop(), QStringLiteral("Alt + 5"));
  EXPECT_TRUE(parses(store.getShortcutKeySettingScreenTop(), 5));
}

TEST(ShortcutKeysTest, StoringTheWholeRecordIsSilentAndLogsAFailureOnce) {
  SettingsSandbox box;
  TestSettings store;
  store.setShortcutKeySettingScreenshot(QString());
  EXPECT_EQ(store.getShortcutKeySettingScreenshot(), QString());

  QSignalSpy changed(&store, &Settings::settingChanged);
  ShortcutKeySetting record;
  record.rotateScreen = QStringLiteral("Ctrl + R");
  store.setShortcutKeySetting(record);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(store.getShortcutKeySettingScreenshot(), QStringLiteral("Alt + 3"));
  EXPECT_EQ(store.getShortcutKeySettingRotateScreen(), QStringLiteral("Ctrl + R"));
  EXPECT_EQ(readIni(box.clientConfigFile(), "ShortcutKeySetting", "fpsShow").toString(), QString());

  ASSERT_TRUE(QFile::remove(box.clientConfigFile()));
  ASSERT_TRUE(QDir().mkpath(box.clientConfigFile()));
  LogCapture log;
  store.setShortcutKeySetting(record);
  EXPECT_EQ(log.count("QSettings write failed"), 1) << log.text();
  EXPECT_EQ(log.count("group: ShortcutKeySetting  key: *"), 1) << log.text();
  EXPECT_EQ(changed.count(), 0);
}

}  // namespace
