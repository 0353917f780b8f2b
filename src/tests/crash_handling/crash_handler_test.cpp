// A crash writes one dump and starts the uploader with its seven arguments while the
// program dies of its signal.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/breakpad_handler.h"
#include "testsupport/captured_run.h"
#include "testsupport/child_process.h"
#include "tests/fixtures/settings_sandbox.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct CrashRun {
  int status = -1;
  QStringList newDumps;
  QStringList uploaderArguments;  // empty when the uploader never ran
  QString uploaderBlockedSignals;  // the uploader's "SigBlk:" value
};

class CrashHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (kSanitized) GTEST_SKIP() << "the sanitizer owns the fault signals in this build";
    ASSERT_TRUE(root_.isValid());
    dumps_ = root_.filePath("crashs");
    application_ = root_.filePath("app");
    ASSERT_TRUE(QDir().mkpath(application_));
    record_ = root_.filePath("uploader-arguments.txt");
    qputenv("FAULTPOST_STUB_RECORD", record_.toLocal8Bit());
    qputenv("FAULTPOST_STUB_PARTIAL", (record_ + ".partial").toLocal8Bit());
  }
  void TearDown() override {
    qunsetenv("FAULTPOST_STUB_RECORD");
    qunsetenv("FAULTPOST_STUB_PARTIAL");
  }

  void installUploader() {
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAULTPOST_STUB), application_ + "/Faultpost"));
  }

  CrashRun crash(const std::string& connectionCode, bool expectUploader,
                 const std::string& mode = {}) {
    const QStringList before = QDir(dumps_).entryList({"*.dmp"}, QDir::Files | QDir::System);
    std::vector<std::string> probe = {CRASH_PROBE, dumps_.toStdString(),
                                      application_.toStdString(), connectionCode};
    if (!mode.empty()) probe.push_back(mode);
    const auto run = zeph::testing::runCaptured(probe);
    CrashRun result;
    result.status = run.status;
    for (const QString& name : QDir(dumps_).entryList({"*.dmp"}, QDir::Files | QDir::System)) {
      if (!before.contains(name)) result.newDumps << name;
    }
    if (expectUploader) {
      EXPECT_TRUE(zeph::testing::waitUntil([&] { return QFile::exists(record_); },
                                           std::chrono::seconds(10)));
    }
    QFile record(record_);
    if (record.open(QIODevice::ReadOnly)) {
      QStringList lines = QString::fromUtf8(record.readAll()).split('\n');
      lines.removeLast();  // after the final line end
      const int count = lines.takeFirst().toInt();
      EXPECT_EQ(count + 1, lines.size());  // the arguments, then the blocked signals
      if (!lines.isEmpty() && lines.last().startsWith("SigBlk:")) {
        result.uploaderBlockedSignals = lines.takeLast().mid(7).trimmed();
      }
      result.uploaderArguments = lines;
    }
    return result;
  }

  QTemporaryDir root_;
  QString dumps_;
  QString application_;
  QString record_;
};

TEST_F(CrashHandlerTest, ACrashWritesOneDumpAndHandsTheUploaderItsSevenArguments) {
  installUploader();
  ASSERT_TRUE(QDir().mkpath(dumps_));
  QFile older(dumps_ + "/older-crash.dmp");
  ASSERT_TRUE(older.open(QIODevice::WriteOnly));
  older.close();

  const CrashRun run = crash("K7Q2-90", true);
  EXPECT_EQ(run.status, 128 + SIGSEGV);
  ASSERT_EQ(run.newDumps.size(), 1);
  const QString dumpId = QFileInfo(run.newDumps.first()).completeBaseName();

  ASSERT_EQ(run.uploaderArguments.size(), 7);
  EXPECT_EQ(run.uploaderArguments[0], QDir::cleanPath(dumps_));
  EXPECT_EQ(run.uploaderArguments[1], dumpId);
  EXPECT_TRUE(run.uploaderArguments[2].startsWith("https://"));
  EXPECT_TRUE(run.uploaderArguments[2].endsWith("/log/info/uploadLogFile.go"));
  const QRegularExpression uuid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  EXPECT_TRUE(uuid.match(run.uploaderArguments[3]).hasMatch()) << run.uploaderArguments[3].toStdString();
  EXPECT_NE(run.uploaderArguments[3], dumpId);
  EXPECT_EQ(run.uploaderArguments[4], "6.0.3.17");
  EXPECT_EQ(run.uploaderArguments[5], "69");
  EXPECT_EQ(run.uploaderArguments[6], "K7Q2-90");
  // The handler runs with the fault blocked; the uploader must not inherit that.
  EXPECT_EQ(run.uploaderBlockedSignals.toStdString(), "0000000000000000");
}

TEST_F(CrashHandlerTest, TheDumpNamesTheSignalAndIsReadableOnlyByTheUser) {
  installUploader();
  const CrashRun run = crash("-", true);
  ASSERT_EQ(run.newDumps.size(), 1);
  ASSERT_EQ(run.uploaderArguments.size(), 7);
  EXPECT_EQ(run.uploaderArguments[6], "");  // no connection code yet

  const QString path = dumps_ + "/" + run.newDumps.first();
  QFile dump(path);
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(dump.readAll());
  EXPECT_TRUE(text.startsWith("ZephLumiray crash dump 1\nsignal 11\n"));
  EXPECT_TRUE(text.contains("\naddress 0x0\n"));
  // Nanoseconds are a fraction: 12 ns is ".000000012", never ".12".
  EXPECT_TRUE(QRegularExpression("\ntime [0-9]+\\.[0-9]{9}\n").match(text).hasMatch()) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains("\nbacktrace\n0x"));
  EXPECT_TRUE(text.contains("\nmaps\n"));
  EXPECT_TRUE(text.contains("crash_probe"));  // the maps name the program

  struct stat file {};
  ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &file), 0);
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  struct stat folder {};
  ASSERT_EQ(::stat(dumps_.toLocal8Bit().constData(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// A fault on a second thread while the first one's handler writes the dump waits for it:
// the report is finished and the uploader started before the process dies.
TEST_F(CrashHandlerTest, ASecondFaultingThreadDoesNotCutTheReportShort) {
  installUploader();
  const CrashRun run = crash("-", true, "second-fault");
  EXPECT_EQ(run.status, 128 + SIGSEGV);
  ASSERT_EQ(run.newDumps.size(), 1);
  ASSERT_EQ(run.uploaderArguments.size(), 7);
  EXPECT_EQ(run.uploaderArguments[1], QFileInfo(run.newDumps.first()).completeBaseName());
}

TEST_F(CrashHandlerTest, WithoutAnUploaderTheCrashStillEndsWithItsSignal) {
  const CrashRun run = crash("-", false);
  EXPECT_EQ(run.status, 128 + SIGSEGV);
  EXPECT_EQ(run.newDumps.size(), 1);
  EXPECT_TRUE(run.uploaderArguments.isEmpty());
}

// Each logged item is followed by one blank: the label and its text, nothing doubled.
TEST(CrashHandlingRules, WithoutADumpTheLaunchIsSkippedWithOneLine) {
  zeph::testing::LogCapture log;
  AfterWirteDumpFile(QStringLiteral("/nowhere"), QStringLiteral("no-such-dump"));
  EXPECT_EQ(log.count("AfterWirteDumpFile 崩溃目录没有dump文件 \n"), 1) << log.text();
}

TEST(CrashHandlingRules, ATracerInTheStatusMeansNoHandler) {
  const struct {
    const char* status;
    bool traced;
  } cases[] = {
      {"Name:\tzeph\nTracerPid:\t0\nUid:\t0\n", false},
      {"Name:\tzeph\nTracerPid:\t4242\nUid:\t0\n", true},
      {"Name:\tzeph\n", false},
      {"TracerPid:\tgarbage\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(crash_handling::statusShowsTracer(QString::fromLatin1(c.status)), c.traced)
        << c.status;
  }
}

TEST(CrashHandlingRules, RelativeDumpPathsNeedTheApplicationFolder) {
  EXPECT_FALSE(crash_handling::resolveDumpFolder("crashs", QString()).has_value());
  EXPECT_EQ(crash_handling::resolveDumpFolder("crashs", "/opt/zeph").value(), "/opt/zeph/crashs");
  EXPECT_EQ(crash_handling::resolveDumpFolder("../dumps/./x", "/opt/zeph/bin").value(),
            "/opt/zeph/dumps/x");
  EXPECT_EQ(crash_handling::resolveDumpFolder("/var/tmp/crashs/", QString()).value(),
            "/var/tmp/crashs");
}

}  // namespace
