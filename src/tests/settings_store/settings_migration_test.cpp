// The one-time move of the older Config.ini into ClientConfig.ini.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <optional>

#include "tests/fixtures/settings_sandbox.h"

namespace {

using zeph::testing::fileText;
using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

struct OldEntry {
  const char* group;
  const char* key;
  QVariant value;
};

struct NewEntry {
  const char* group;
  const char* key;
  std::optional<QString> value;  // nullopt: the key is absent
};

QString oldFile(const SettingsSandbox& box) { return box.configDir() + "/Config.ini"; }

void writeOldFile(const SettingsSandbox& box, const std::vector<OldEntry>& entries) {
  QDir().mkpath(box.configDir());
  for (const OldEntry& e : entries) writeIni(oldFile(box), e.group, e.key, e.value);
}

struct MigrationCase {
  const char* why;
  std::vector<OldEntry> old;
  std::vector<NewEntry> expected;
};

TEST(SettingsMigrationTest, TakesTheOldEntriesOnceAndRemovesTheOldFile) {
  const MigrationCase cases[] = {
      {"minimise to tray becomes close mode 0; the sign-in switch is kept as a bool",
       {{"General", "minimizeToTray", true}, {"AutoLogin", "enable", false}},
       {{"BaseSetting", "mainWindowCloseMode", "0"}, {"BaseSetting", "autoLogin", "false"}}},
      {"no minimise to tray becomes close mode 1",
       {{"General", "minimizeToTray", false}},
       {{"BaseSetting", "mainWindowCloseMode", "1"}, {"BaseSetting", "autoLogin", std::nullopt}}},
      {"login entries are copied as stored, but never the password",
       {{"LoginCookie", "token", "dG9rZW4="}, {"LoginCookie", "userId", 42},
        {"LoginCookie", "userName", "bmFtZQ=="}, {"LoginCookie", "userPwd", "c2VjcmV0"},
        {"Other", "dropped", 1}},
       {{"LoginCookie", "token", "dG9rZW4="}, {"LoginCookie", "userId", "42"},
        {"LoginCookie", "userName", "bmFtZQ=="}, {"LoginCookie", "userPwd", std::nullopt},
        {"Other", "dropped", std::nullopt}}},
  };
  for (const MigrationCase& c : cases) {
    SCOPED_TRACE(c.why);
    SettingsSandbox box;
    writeOldFile(box, c.old);
    TestSettings store;
    EXPECT_FALSE(QFile::exists(oldFile(box)));
    for (const NewEntry& e : c.expected) {
      const QVariant stored = readIni(box.clientConfigFile(), e.group, e.key);
      if (e.value) {
        EXPECT_EQ(stored.toString(), *e.value) << e.group << "/" << e.key;
      } else {
        EXPECT_FALSE(stored.isValid()) << e.group << "/" << e.key;
      }
    }
    EXPECT_EQ(fileText(box.clientConfigFile()).find("c2VjcmV0"), std::string::npos);
  }
}

TEST(SettingsMigrationTest, AnExistingNewFileWinsAndTheOldOneIsRemoved) {
  SettingsSandbox box;
  writeOldFile(box, {{"General", "minimizeToTray", false}});
  writeIni(box.clientConfigFile(), "BaseSetting", "upgradeMode", 1);
  TestSettings store;
  EXPECT_FALSE(QFile::exists(oldFile(box)));
  EXPECT_FALSE(readIni(box.clientConfigFile(), "BaseSetting", "mainWindowCloseMode").isValid());
  EXPECT_EQ(store.getBaseSettingUpgradeMode(), 1);
}

TEST(SettingsMigrationTest, WithoutAnOldFileNothingIsCreated) {
  SettingsSandbox box;
  TestSettings store;
  EXPECT_FALSE(QFile::exists(box.clientConfigFile()));
}

TEST(SettingsMigrationTest, AFailedWriteKeepsTheOldFileForTheNextStart) {
  SettingsSandbox box;
  writeOldFile(box, {{"General", "minimizeToTray", true}, {"LoginCookie", "token", "dG9rZW4="}});

  // A start that cannot write a single byte: a child with no room for files.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    { TestSettings store; }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(QFile::exists(oldFile(box)));
  EXPECT_FALSE(QFile::exists(box.clientConfigFile()));

  // The next start, able to write, migrates.
  TestSettings store;
  EXPECT_FALSE(QFile::exists(oldFile(box)));
  EXPECT_EQ(store.getBaseSettingMainwindowCloseMode(), 0);
  EXPECT_EQ(readIni(box.clientConfigFile(), "LoginCookie", "token").toString(), "dG9rZW4=");
}

}  // namespace
