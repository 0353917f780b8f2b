// The log system's file and the utility layer's log routes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/XLogSystem.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/sc_utility.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::waitUntil;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

constexpr char kStamp[] = R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] )";

TEST(XLogSystem, EchoesEverythingAndFilesInfoAndAbove) {
  zeph::testing::TemporaryFolder folder;
  const auto file = folder.path() / "logs/sclog.txt";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "left over from an earlier run\n";

  testing::internal::CaptureStdout();
  {
    XLogSystem log(XLogSystem::kFixedName, XPath(folder.path().c_str()).Combine("logs"),
                   "sclog.txt");
    log.Log(XLogSystem::kDebug, "debug only");
    log.Log(XLogSystem::kInfo, "starting");
    log.Log(XLogSystem::kWarning, "disk slow");
    log.Log(XLogSystem::kError, "broken");
    ASSERT_TRUE(waitUntil([&] { return Lines(ReadFile(file)).size() == 3; }, 5s));
  }
  const std::string echoed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(echoed, "Debug: debug only\nInfo: starting\nWARNING: disk slow\nERROR: broken\n");

  const auto lines = Lines(ReadFile(file));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(std::string(kStamp) + "Info: starting")));
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(std::string(kStamp) + "WARNING: disk slow")));
  EXPECT_TRUE(std::regex_match(lines[2], std::regex(std::string(kStamp) + "ERROR: broken")));
}

TEST(XLogSystem, LongLineIsCutWithoutLineBreak) {
  zeph::testing::TemporaryFolder folder;
  testing::internal::CaptureStdout();
  {
    XLogSystem log(XLogSystem::kFixedName, XPath(folder.path().c_str()), "sclog.txt");
    log.Log(XLogSystem::kInfo, XString(std::string(2000, 'x').c_str()));
    ASSERT_TRUE(waitUntil(
        [&] { return ReadFile(folder.path() / "sclog.txt").size() >= 1023; }, 5s));
  }
  testing::internal::GetCapturedStdout();
  const std::string text = ReadFile(folder.path() / "sclog.txt");
  EXPECT_EQ(text.size(), 1023u);
  EXPECT_NE(text.back(), '\n');
}

TEST(XLogSystem, TimestampedNameAndPromptStop) {
  zeph::testing::TemporaryFolder folder;
  testing::internal::CaptureStdout();
  const auto start = std::chrono::steady_clock::now();
  {
    XLogSystem log(XLogSystem::kTimestampedName, XPath(folder.path().c_str()).Combine("new"),
                   "sclog.txt");
    for (int i = 0; i < 200; ++i) log.Log(XLogSystem::kInfo, "queued");
    ASSERT_TRUE(waitUntil([&] { return !log.FilePath().FullName().Empty(); }, 5s));
    EXPECT_TRUE(std::regex_match(
        log.FilePath().Name().ToCString(),
        std::regex(R"(\d{4}-\d\d-\d\d_\d\d_\d\d_\d\d__sclog\.txt)")));
  }
  testing::internal::GetCapturedStdout();
  EXPECT_LT(std::chrono::steady_clock::now() - start, zeph::testing::allowed(10s));
}

// Collects what reaches the host callback.
struct Received {
  std::mutex mutex;
  std::vector<std::pair<int, std::string>> messages;
};
Received& Inbox() {
  static Received received;
  return received;
}
void Collect(int32_t level, const char* text) {
  std::lock_guard lock(Inbox().mutex);
  Inbox().messages.emplace_back(level, text);
}

TEST(SCLog, CallbackGetsFormattedMessageCutAt8191) {
  {
    std::lock_guard lock(Inbox().mutex);
    Inbox().messages.clear();
  }
  SetLogCallback(Collect);
  SCLog(3, "%s %d", "code", 42);
  SCLog(1, "%s", std::string(9000, 'y').c_str());
  SetLogCallback(nullptr);
  SCLog(0, "nobody hears this");
  std::lock_guard lock(Inbox().mutex);
  ASSERT_EQ(Inbox().messages.size(), 2u);
  EXPECT_EQ(Inbox().messages[0], (std::pair<int, std::string>{3, "code 42"}));
  EXPECT_EQ(Inbox().messages[1].first, 1);
  EXPECT_EQ(Inbox().messages[1].second.size(), 8191u);
}

TEST(SCLog, FileRouteFollowsSettingsReadAtStart) {
  zeph::testing::TemporaryFolder folder;
  const auto dir = folder.path() / "first";
  EXPECT_EQ(EnableLogFile(1, dir.c_str()), 1);
  testing::internal::CaptureStdout();
  SCThread* keepAlive = InitializeUtility();
  EXPECT_NE(keepAlive, nullptr);
  EXPECT_EQ(InitializeUtility(), keepAlive);  // already started
  EXPECT_GE(SCThread_WorkerCount(), 1);
  EnableLogFile(1, (folder.path() / "second").c_str());  // takes effect at the next start
  SetLogCallback(Collect);
  SCLog(0, "opened %s", "input");
  SCLog(2, "failed");
  ASSERT_TRUE(waitUntil([&] { return Lines(ReadFile(dir / "sclog.txt")).size() == 2; }, 5s));
  TerminateUtility();
  SCLog(2, "after stop");  // no log system and no callback any more
  testing::internal::GetCapturedStdout();

  const auto lines = Lines(ReadFile(dir / "sclog.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(std::string(kStamp) + "Info: opened input")));
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(std::string(kStamp) + "ERROR: failed")));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "second"));
  std::lock_guard lock(Inbox().mutex);
  EXPECT_EQ(Inbox().messages.back().second, "failed");
  EnableLogFile(0, nullptr);
}

TEST(SCLog, SemaphoreModeHandsMessagesToHostThread) {
  EXPECT_EQ(GetLogSem(), nullptr);
  EnableCallbackSem(1);
  SCLogRecord* record = GetLogSem();
  ASSERT_NE(record, nullptr);
  std::vector<std::pair<int, std::string>> received;
  std::thread host([&] {
    for (int i = 0; i < 2; ++i) {
      SemaphoreWait(record->ready);
      received.emplace_back(record->level, record->text);
      SemaphorePost(record->done);
    }
  });
  SetLogCallback(Collect);  // not used while the semaphore mode is on
  const size_t before = [] {
    std::lock_guard lock(Inbox().mutex);
    return Inbox().messages.size();
  }();
  SCLog(1, "first %d", 1);
  SCLog(5, "second");
  host.join();
  SetLogCallback(nullptr);
  EnableCallbackSem(0);
  EXPECT_EQ(GetLogSem(), nullptr);
  EXPECT_EQ(received, (std::vector<std::pair<int, std::string>>{{1, "first 1"}, {5, "second"}}));
  std::lock_guard lock(Inbox().mutex);
  EXPECT_EQ(Inbox().messages.size(), before);
}

TEST(SCLog, LevelNamesAndPlatform) {
  EXPECT_STREQ(GetLogLevelName(0), "INFO");
  EXPECT_STREQ(GetLogLevelName(2), "ERROR");
  EXPECT_STREQ(GetLogLevelName(7), "CRITICAL");
  EXPECT_STREQ(GetLogLevelName(static_cast<uint32_t>(-1)), "CRITICAL");
  EXPECT_STREQ(GetLogLevelNameStandard(1), "WARNING  ");
  EXPECT_STREQ(GetLogLevelNameStandard(9), "CRITICAL ");
  EXPECT_STREQ(GetPlatformName(), "Linux");
}

}  // namespace
