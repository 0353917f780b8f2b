// Start at login: an XDG autostart entry that follows the setting.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/start_at_login.h"

namespace {

// The Exec line's first argument, unquoted by the Desktop Entry rules.
QString firstExecArgument(const QString& entry) {
  QString exec;
  for (const QString& line : entry.split('\n')) {
    if (line.startsWith("Exec=")) exec = line.mid(5);
  }
  QString unescaped;  // the file's own string escaping
  for (int i = 0; i < exec.size(); ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) {
      const QChar next = exec[++i];
      unescaped += next == 'n' ? QChar('\n') : next == 't' ? QChar('\t') : next == 'r' ? QChar('\r')
                 : next == 's' ? QChar(' ') : next;
    } else {
      unescaped += exec[i];
    }
  }
  exec = unescaped;
  QString argument;
  if (!exec.startsWith('"')) return exec.section(' ', 0, 0);
  for (int i = 1; i < exec.size(); ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) {
      argument += exec[++i];
    } else if (exec[i] == '"') {
      break;
    } else {
      argument += exec[i];
    }
  }
  return argument.replace("%%", "%");
}

QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

ino_t inodeOf(const QString& path) {
  struct stat info {};
  return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : 0;
}

class StartAtLoginTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  }
  void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
  QTemporaryDir config_;
};

TEST_F(StartAtLoginTest, EnablingWritesOnceAndFollowsAMovedProgram) {
  const QString path = start_at_login::autostartFilePath();
  EXPECT_EQ(path, config_.path() + "/autostart/cn.zephlumiray.client.startup.desktop");
  start_at_login::apply(true, "/opt/zeph/ZephLumiray");
  const ino_t first = inodeOf(path);
  ASSERT_NE(first, 0u);
  start_at_login::apply(true, "/opt/zeph/ZephLumiray");
  EXPECT_EQ(inodeOf(path), first);  // the same content is not written again

  start_at_login::apply(true, "/usr/local/zeph/ZephLumiray");
  EXPECT_EQ(firstExecArgument(readAll(path)), "/usr/local/zeph/ZephLumiray");
  EXPECT_TRUE(readAll(path).contains(" -AutoRun YES\n"));

  start_at_login::apply(false, "/usr/local/zeph/ZephLumiray");
  EXPECT_FALSE(QFile::exists(path));
  start_at_login::apply(false, "/usr/local/zeph/ZephLumiray");  // nothing left to remove
}

TEST_F(StartAtLoginTest, AwkwardPathsSurviveTheQuoting) {
  const QString awkward = "/opt/Zeph & \"Co\"/100% $HOME `x` back\\slash/ZephLumiray";
  start_at_login::apply(true, awkward);
  const QString path = start_at_login::autostartFilePath();
  EXPECT_EQ(firstExecArgument(readAll(path)), awkward);

  const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
  QProcess check;
  check.start(validator, {path});
  ASSERT_TRUE(check.waitForFinished());
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

TEST_F(StartAtLoginTest, ALineBreakInThePathCannotStartAnotherKey) {
  const QString broken = "/opt/a\nExec=/bin/false\tb/ZephLumiray";
  start_at_login::apply(true, broken);
  const QString entry = readAll(start_at_login::autostartFilePath());
  EXPECT_EQ(entry.count("\nExec="), 1) << entry.toStdString();
  EXPECT_EQ(firstExecArgument(entry), broken);
}

TEST_F(StartAtLoginTest, TheRunningProgramIsWhatStartsAtLogin) {
  taskScheduleAutoStart(true, true);
  EXPECT_EQ(firstExecArgument(readAll(start_at_login::autostartFilePath())),
            QCoreApplication::applicationFilePath());
  taskScheduleAutoStart(false, false);
  EXPECT_FALSE(QFile::exists(start_at_login::autostartFilePath()));
}

TEST(PlistEscaping, AmpersandFirstThenTheOthers) {
  EXPECT_EQ(escapePlistXmlText("a&b<c>\"d'&amp;"), "a&amp;b&lt;c&gt;&quot;d&apos;&amp;amp;");
  EXPECT_EQ(escapePlistXmlText(""), "");
}

}  // namespace
