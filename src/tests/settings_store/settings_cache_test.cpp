// The settings cache: keys, entries, files, and the read-through in front of the store.
#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <thread>
#include <vector>

#include "config/settings_cache.h"
#include "tests/fixtures/settings_sandbox.h"
#include "testsupport/loopback_services.h"

namespace {

using zeph::testing::fileText;
using zeph::testing::modeOf;
using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TemporaryFolder;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

TEST(SettingsCacheTest, CacheKeysJoinGroupAndKey) {
  SettingsCache cache;
  EXPECT_EQ(cache.makeCacheKey("", "k"), "k");
  EXPECT_EQ(cache.makeCacheKey("WatermarkSetting", "mode"), "WatermarkSetting::mode");
}

TEST(SettingsCacheTest, EntriesReplaceAndAbsentOnesGiveTheDefault) {
  SettingsCache cache;
  EXPECT_FALSE(cache.contains("G", "k"));
  EXPECT_EQ(cache.getValue("G", "k", 5), QVariant(5));
  EXPECT_FALSE(cache.getValue("G", "k", QVariant()).isValid());

  cache.setValue("G", "k", 1);
  cache.setValue("G", "k", 2);
  EXPECT_TRUE(cache.contains("G", "k"));
  EXPECT_EQ(cache.getValue("G", "k", 0), QVariant(2));
  EXPECT_EQ(cache.getCacheSize(), 1);

  // A read-through never replaces what is there.
  EXPECT_EQ(cache.insertIfAbsent("G", "k", 9), QVariant(2));
  EXPECT_EQ(cache.insertIfAbsent("G", "other", 9), QVariant(9));
  EXPECT_EQ(cache.getCacheSize(), 2);

  cache.clearCache();
  EXPECT_EQ(cache.getCacheSize(), 0);
}

TEST(SettingsCacheTest, SaveReplacesTheFileAndSkipsKeysThatDoNotSplitInTwo) {
  TemporaryFolder folder;
  const QString file = QString::fromStdString((folder.path() / "cache.ini").string());
  writeIni(file, "Old", "gone", 1);

  SettingsCache cache;
  cache.setValue("", "top", "t");
  cache.setValue("Group", "key", 3);
  cache.setValue("A", "b::c", "skipped");
  cache.saveToFile(file);

  EXPECT_EQ(readIni(file, "", "top").toString(), "t");
  EXPECT_EQ(readIni(file, "Group", "key").toInt(), 3);
  EXPECT_FALSE(readIni(file, "Old", "gone").isValid());
  EXPECT_EQ(fileText(file).find("skipped"), std::string::npos);
  EXPECT_EQ(modeOf(file.toStdString()), 0600u);

  SettingsCache loaded;
  loaded.loadFromFile(file);
  EXPECT_EQ(loaded.getCacheSize(), 2);
  EXPECT_EQ(loaded.getValue("", "top", {}).toString(), "t");
  EXPECT_EQ(loaded.getValue("Group", "key", {}).toInt(), 3);

  loaded.loadFromFile(file + ".missing");
  EXPECT_EQ(loaded.getCacheSize(), 0);
}

TEST(SettingsCacheTest, ReadThroughServesTheFileOnceThenTheCache) {
  SettingsSandbox box;
  TestSettings store;
  writeIni(box.clientConfigFile(), "WatermarkSetting", "alphaValue", 40);
  EXPECT_EQ(store.getCachedConfigValue("WatermarkSetting", "alphaValue", 100).toInt(), 40);
  // Later reads do not go to the file.
  writeIni(box.clientConfigFile(), "WatermarkSetting", "alphaValue", 41);
  EXPECT_EQ(store.getCachedConfigValue("WatermarkSetting", "alphaValue", 100).toInt(), 40);
  // A setter updates both.
  store.setCachedConfigValue("WatermarkSetting", "alphaValue", 70);
  EXPECT_EQ(store.getCachedConfigValue("WatermarkSetting", "alphaValue", 100).toInt(), 70);
  EXPECT_EQ(readIni(box.clientConfigFile(), "WatermarkSetting", "alphaValue").toInt(), 70);
}

TEST(SettingsCacheTest, ReadersRacingASetterLeaveNoStaleValue) {
  SettingsSandbox box;
  TestSettings store;
  constexpr int kRounds = 60;
  constexpr int kReaders = 3;
  for (int round = 0; round < kRounds; ++round) {
    // A key no one has read yet: the readers start from the file, which does not hold it
    // until the setter's write lands, while the setter puts the value into the cache first.
    const QString key = QStringLiteral("alpha%1").arg(round);
    std::atomic<bool> go{false};
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
      readers.emplace_back([&] {
        while (!go.load()) std::this_thread::yield();
        while (!stop.load()) store.getCachedConfigValue("WatermarkSetting", key, 0);
      });
    }
    go = true;
    store.setCachedConfigValue("WatermarkSetting", key, 7);
    stop = true;
    for (std::thread& reader : readers) reader.join();
    ASSERT_EQ(store.getCachedConfigValue("WatermarkSetting", key, 0).toInt(), 7) << round;
  }
}

}  // namespace
