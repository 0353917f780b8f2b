// Where the store keeps its files and which folders it makes.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/fixtures/settings_sandbox.h"

namespace {

namespace fs = std::filesystem;
using zeph::testing::QtMessageCapture;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

struct PathCase {
  const char* getter;
  std::function<QString(const Settings&)> get;
  fs::path expected;
};

// Every getter under XDG homes of the test's own.
std::vector<PathCase> pathCases(const SettingsSandbox& box) {
  const fs::path config = box.configHome() / "ZephLumiray";
  const fs::path program = box.cacheHome() / "ZephLumiray";
  const fs::path state = box.stateHome() / "ZephLumiray";
  return {
      {"getConfigPath", &Settings::getConfigPath, config},
      {"getClientConfigFile", &Settings::getClientConfigFile, config / "ClientConfig.ini"},
      {"getProgramConfigFile", &Settings::getProgramConfigFile, config / "ClientConfig.ini"},
      {"getDevicesSettingFile", &Settings::getDevicesSettingFile, config / "DevicesSetting.ini"},
      {"getLiveListJsonFile", &Settings::getLiveListJsonFile, config / "livelist.json"},
      {"getWatermarkImagePath", &Settings::getWatermarkImagePath, config / "Watermark/image"},
      {"getTrustListFile", &Settings::getTrustListFile, config / "trust.list"},
      {"getHistoryDeviceFile", &Settings::getHistoryDeviceFile, config / "historyDevice.list"},
      {"getProgramPath", &Settings::getProgramPath, program},
      {"getHeaderCachePath", &Settings::getHeaderCachePath, program / "cache/headImage"},
      {"getAdCachePath", &Settings::getAdCachePath, program / "cache/ad"},
      {"getUpdateCachePath", &Settings::getUpdateCachePath, program / "cache/update"},
      {"getBannerCachePath", &Settings::getBannerCachePath, program / "cache/banner"},
      {"getLoggerOutPath", &Settings::getLoggerOutPath, state / "log"},
      {"getAirPlayOutputPath", &Settings::getAirPlayOutputPath, state / "Temp"},
      {"getTempPath", &Settings::getTempPath,
       QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString()},
  };
}

TEST(SettingsPathsTest, FollowTheXdgHomesExactly) {
  SettingsSandbox box;
  TestSettings store;
  for (const PathCase& c : pathCases(box)) {
    EXPECT_EQ(c.get(store), q(c.expected)) << c.getter;
  }
}

TEST(SettingsPathsTest, WithoutXdgVariablesFallBackToTheHomeFolder) {
  SettingsSandbox box;
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_CACHE_HOME");
  ::unsetenv("XDG_STATE_HOME");
  TestSettings store;
  EXPECT_EQ(store.getClientConfigFile(), q(box.home() / ".config/ZephLumiray/ClientConfig.ini"));
  EXPECT_EQ(store.getUpdateCachePath(), q(box.home() / ".cache/ZephLumiray/cache/update"));
  EXPECT_EQ(store.getLoggerOutPath(), q(box.home() / ".local/state/ZephLumiray/log"));
}

TEST(SettingsPathsTest, ConstructionMakesTheFoldersButNotTheirSubFolders) {
  SettingsSandbox box;
  QtMessageCapture messages;
  TestSettings store;
  for (const QString& made : {store.getConfigPath(), store.getLoggerOutPath(), store.getProgramPath(),
                              store.getProgramPath() + "/cache", store.getAirPlayOutputPath()}) {
    EXPECT_TRUE(QDir(made).exists()) << made.toStdString();
  }
  for (const QString& left : {store.getHeaderCachePath(), store.getAdCachePath(),
                              store.getUpdateCachePath(), store.getBannerCachePath(),
                              store.getWatermarkImagePath()}) {
    EXPECT_FALSE(QDir(left).exists()) << left.toStdString();
  }
  // The settings directory holds tokens and stream keys: its owner's only.
  EXPECT_EQ(zeph::testing::modeOf(store.getConfigPath().toStdString()), 0700u);
  EXPECT_TRUE(messages.messages().contains(QStringLiteral("Setings路径初始化成功")));
}

TEST(SettingsPathsTest, ALooseSettingsDirectoryIsNarrowedToItsOwner) {
  SettingsSandbox box;
  const fs::path config = box.configHome() / "ZephLumiray";
  fs::create_directories(config);
  fs::permissions(config, fs::perms::all);
  TestSettings store;
  EXPECT_EQ(zeph::testing::modeOf(config), 0700u);
}

TEST(SettingsPathsTest, FolderCreationStopsAtTheFirstFailure) {
  SettingsSandbox box;
  // A file where the log folder goes.
  const fs::path state = box.stateHome() / "ZephLumiray";
  fs::create_directories(state);
  std::ofstream(state / "log") << "not a folder";

  QtMessageCapture messages;
  TestSettings store;
  EXPECT_TRUE(QDir(store.getConfigPath()).exists());  // made before the log folder
  EXPECT_FALSE(QDir(store.getProgramPath()).exists());
  EXPECT_FALSE(QDir(store.getProgramPath() + "/cache").exists());
  EXPECT_FALSE(QDir(store.getAirPlayOutputPath()).exists());
  EXPECT_TRUE(messages.messages().contains(QStringLiteral("Setings路径初始化失败")));
  EXPECT_FALSE(messages.messages().contains(QStringLiteral("Setings路径初始化成功")));
}

}  // namespace
