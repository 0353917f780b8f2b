// The store's read, its two writes with their check, the hooks, the microphone check and
// the relays to the message forwarding centre.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include <filesystem>

#include "config/config.h"
#include "network/msg_forward_center.h"
#include "tests/fixtures/settings_sandbox.h"

namespace {

namespace fs = std::filesystem;
using zeph::testing::fileText;
using zeph::testing::LogCapture;
using zeph::testing::modeOf;
using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

TEST(SettingsStoreTest, ReadsTheCallersDefaultForAMissingFileOrKey) {
  SettingsSandbox box;
  TestSettings store;
  EXPECT_EQ(store.getConfigValueFromFile("Any", "missing", 7), QVariant(7));
  EXPECT_FALSE(store.getConfigValueFromFile("Any", "missing").isValid());
  EXPECT_FALSE(QFile::exists(box.clientConfigFile()));  // a read creates nothing
}

TEST(SettingsStoreTest, TheEmptyGroupIsTheTopLevelOfTheFile) {
  SettingsSandbox box;
  TestSettings store;
  store.setConfigValueToFile(QString(), "topKey", "top");
  store.setConfigValueToFile("General", "inGroup", "grouped");
  EXPECT_EQ(store.getConfigValueFromFile(QString(), "topKey").toString(), "top");
  EXPECT_EQ(store.getConfigValueFromFile("General", "inGroup").toString(), "grouped");
  const std::string text = fileText(box.clientConfigFile());
  EXPECT_NE(text.find("[General]\ntopKey=top"), std::string::npos) << text;
  EXPECT_NE(text.find("[%General]\ninGroup=grouped"), std::string::npos) << text;
}

TEST(SettingsStoreTest, NotifyingWriteEmitsTheKeyOnceAfterTheFileHoldsIt) {
  SettingsSandbox box;
  TestSettings store;
  QStringList seenInFile;
  QObject::connect(&store, &Settings::settingChanged, [&](const QString& key) {
    seenInFile << readIni(box.clientConfigFile(), "ScreenProjectionSetting", key).toString();
  });
  QSignalSpy changed(&store, &Settings::settingChanged);

  store.setConfigValueToFile("ScreenProjectionSetting", "hardDecode", false);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), "hardDecode");
  EXPECT_EQ(seenInFile, QStringList{"false"});

  store.setConfigValueToFile("ScreenProjectionSetting", "hardDecode", true, /*silent=*/true);
  store.setConfigValueToFileSilently("ScreenProjectionSetting", "hardCode", false);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(readIni(box.clientConfigFile(), "ScreenProjectionSetting", "hardCode").toString(),
            "false");
}

TEST(SettingsStoreTest, FilesTheStoreWritesAreTheOwnersOnly) {
  SettingsSandbox box;
  TestSettings store;
  store.setConfigValueToFile("G", "k", 1);
  store.setDeviceVolume("phone", 40);
  EXPECT_EQ(modeOf(box.clientConfigFile().toStdString()), 0600u);
  EXPECT_EQ(modeOf(box.devicesSettingFile().toStdString()), 0600u);

  // A file another program left readable is narrowed at the next write and stays so.
  fs::permissions(box.clientConfigFile().toStdString(), fs::perms(0644));
  store.setConfigValueToFile("G", "k", 2);
  store.setConfigValueToFile("G", "k", 3);
  EXPECT_EQ(modeOf(box.clientConfigFile().toStdString()), 0600u);
  EXPECT_EQ(store.getConfigValueFromFile("G", "k").toInt(), 3);
}

TEST(SettingsStoreTest, AFailedWriteIsLoggedOnceAndStillAnnounced) {
  SettingsSandbox box;
  TestSettings store;
  // Tests run as root, so a read-only folder would not stop the write: a folder in the
  // place of each file does.
  ASSERT_TRUE(QDir().mkpath(box.clientConfigFile()));
  ASSERT_TRUE(QDir().mkpath(box.devicesSettingFile()));
  LogCapture log;
  QSignalSpy changed(&store, &Settings::settingChanged);

  store.setConfigValueToFile("BaseSetting", "machineName", "desk");
  EXPECT_EQ(changed.count(), 1);
  const std::string expected = "QSettings write failed, file: " +
                               box.clientConfigFile().toStdString() +
                               "  group: BaseSetting  key: machineName  status: 1";
  EXPECT_EQ(log.count("QSettings write failed"), 1) << log.text();
  EXPECT_EQ(log.count(expected), 1) << log.text();

  // The per-device write names the device's group as stored.
  store.setDeviceVolume("a/b", 10);
  EXPECT_EQ(log.count("group: a%2Fb  key: volume  status: 1"), 1) << log.text();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(store.getDeviceVolume("a/b"), 100);  // the reader gets the default
}

TEST(SettingsStoreTest, WatermarkRendererIsCalledOnlyWhenInstalled) {
  // Pixmaps need a GUI application; the offscreen platform serves without a display.
  zeph::testing::OffscreenGuiApplication app;

  QRectF rect(1, 2, 3, 4);
  QPixmap pixmap;
  Settings::renderWatermark(rect, pixmap);
  EXPECT_EQ(rect, QRectF(1, 2, 3, 4));
  EXPECT_TRUE(pixmap.isNull());

  Settings::setWatermarkRenderer([](QRectF& r, QPixmap& p) {
    r = QRectF(10, 20, 30, 40);
    p = QPixmap(30, 40);
  });
  Settings::renderWatermark(rect, pixmap);
  EXPECT_EQ(rect, QRectF(10, 20, 30, 40));
  EXPECT_EQ(pixmap.size(), QSize(30, 40));
  Settings::setWatermarkRenderer(nullptr);
}

struct MicrophoneCase {
  const char* why;
  bool installProvider;
  QStringList present;
  QString storedCast, storedRecord;
  QString expectedCast, expectedRecord;
};

TEST(SettingsStoreTest, MicrophoneCheckAtConstructionRepairsNamesNotPresent) {
  const MicrophoneCase cases[] = {
      {"without a provider nothing is known, so nothing changes", false, {}, "Mic A", "Mic B",
       "Mic A", "Mic B"},
      {"names present stay", true, {"Mic A", "Mic B"}, "Mic B", "Mic A", "Mic B", "Mic A"},
      {"a name differing in case only is replaced by the first present", true, {"Mic A", "Mic B"},
       "mic b", "Mic B", "Mic A", "Mic B"},
      {"no microphone present empties both", true, {}, "Mic A", "Mic B", "", ""},
      {"an empty name gets the first present", true, {"USB Mic"}, "", "", "USB Mic", "USB Mic"},
  };
  for (const MicrophoneCase& c : cases) {
    SCOPED_TRACE(c.why);
    SettingsSandbox box;
    {
      TestSettings first;
      first.setCastscreenSettingMicrophoneName(c.storedCast);
      first.setRecordSettingMicrophoneName(c.storedRecord);
    }
    if (c.installProvider) {
      Settings::setMicrophoneListProvider([&c] { return c.present; });
    }
    TestSettings store;
    Settings::setMicrophoneListProvider(nullptr);
    EXPECT_EQ(store.getCastscreenSettingMicrophoneName(), c.expectedCast);
    EXPECT_EQ(store.getRecordSettingMicrophoneName(), c.expectedRecord);
  }
}

TEST(SettingsStoreTest, RelaysReachTheMessageForwardingCentre) {
  SettingsSandbox box;
  TestSettings store;
  QSignalSpy family(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalSettingChanged);
  QSignalSpy watermark(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalWatermarkUpdate);

  emit store.signalSettingChanged(3);
  QImage image(2, 2, QImage::Format_ARGB32);
  image.fill(Qt::red);
  emit store.signalWatermarkUpdate(image, QRectF(1, 2, 3, 4), 1, 2, 3, 80, 1.5f, "dev");

  ASSERT_EQ(family.count(), 1);
  EXPECT_EQ(family.at(0).at(0).toInt(), 3);
  ASSERT_EQ(watermark.count(), 1);
  const QList<QVariant> args = watermark.at(0);
  EXPECT_EQ(args.at(0).value<QImage>(), image);
  EXPECT_EQ(args.at(1).toRectF(), QRectF(1, 2, 3, 4));
  EXPECT_EQ(args.at(2).toInt(), 1);
  EXPECT_EQ(args.at(3).toInt(), 2);
  EXPECT_EQ(args.at(4).toInt(), 3);
  EXPECT_EQ(args.at(5).toInt(), 80);
  EXPECT_FLOAT_EQ(args.at(6).toFloat(), 1.5f);
  EXPECT_EQ(args.at(7).toString(), "dev");
}

TEST(SettingsStoreTest, TheProgramSharesOneStoreAndOneConfig) {
  SettingsSandbox box;
  Settings* store = Settings::instance();
  EXPECT_EQ(Settings::instance(), store);
  EXPECT_EQ(store->getConfigPath(), box.configDir());
  ASSERT_NE(Config::instance(), nullptr);
  EXPECT_EQ(Config::instance(), Config::instance());
  EXPECT_TRUE(Config::instance()->initialise());
}

}  // namespace
