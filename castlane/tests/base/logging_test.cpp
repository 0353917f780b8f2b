#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "base/check.h"
#include "base/debugger.h"
#include "base/log_message.h"
#include "base/logging.h"
#include "base/utf16_ostream.h"
#include "output_capture.h"
#include "testsupport/loopback_services.h"

namespace {

namespace fs = std::filesystem;
using zephcc::testing::OutputCapture;

constexpr char kHeaderPattern[] = R"(\d{2}:\d{2}:\d{2}\.\d{3} 0x[0-9a-f]+ )";

// Each test leaves the facility with its default console destination.
class BaseLoggingTest : public ::testing::Test {
 protected:
  void TearDown() override { setDestination(base::LOG_TO_CONSOLE); }

  static void setDestination(std::int32_t destination, const fs::path& directory = {}) {
    base::LoggingSettings settings;
    settings.destination = destination;
    settings.logDir = directory;
    base::initLogging(settings, /*createDirectory=*/true);
  }
};

TEST_F(BaseLoggingTest, FailedChecksNameTheComparisonAndItsValues) {
  int ret = 0;
  const std::string names = "names";
  const std::pair<std::string, const char*> cases[] = {
      {*base::makeCheckOpString(0, 1, "ret == 1"), "ret == 1 (0 vs. 1)"},
      // A 32-bit second value beside a 64-bit first one is printed signed.
      {*base::makeCheckOpString(5UL, 4294967295U, "a == b"), "a == b (5 vs. -1)"},
      {*base::makeCheckOpString(5U, 4294967295UL, "a == b"), "a == b (5 vs. 4294967295)"},
      {*base::makeCheckOpString(std::string("x"), std::string("y"), "a == b"), "a == b (x vs. y)"},
      {*base::makeCheckOpString(nullptr, 3, "p == 3"), "p == 3 (nullptr vs. 3)"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(text, expected);
  }

  OutputCapture err(stderr);
  const int line = __LINE__ + 1;
  CHECK_EQ(ret, 1);
  CHECK(ret == 1) << "extra";
  CHECK_EQ(names, std::string("names"));  // holds: writes nothing
  const std::string written = err.text();
  const std::string prefix = std::string(kHeaderPattern) + "FATAL logging_test\\.cpp:";
  const std::regex expectedLines("^" + prefix + std::to_string(line) +
                                 R"(\] Check failed: ret == 1 \(0 vs\. 1\)\n)" + prefix +
                                 std::to_string(line + 1) +
                                 R"(\] Check failed: ret == 1\. extra\n$)");
  EXPECT_TRUE(std::regex_match(written, expectedLines)) << written;
}

TEST_F(BaseLoggingTest, DestinationDecidesWhichLevelsAreWritten) {
  struct Case {
    std::int32_t destination;
    int level;
    bool created;
  };
  const Case cases[] = {
      {base::LOG_TO_CONSOLE, base::LOGGING_INFO, true},
      {base::LOG_TO_NONE, base::LOGGING_INFO, false},
      {base::LOG_TO_NONE, base::LOGGING_WARNING, false},
      {base::LOG_TO_NONE, base::LOGGING_ERROR, true},
      {base::LOG_TO_NONE, base::LOGGING_FATAL, true},
      {base::LOG_TO_CONSOLE, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.destination << " " << c.level);
    setDestination(c.destination);
    EXPECT_EQ(base::shouldCreateLogMessage(c.level), c.created);
  }

  setDestination(base::LOG_TO_NONE);
  OutputCapture err(stderr);
  BASE_LOG(WARNING) << "dropped";
  BASE_LOG(ERROR) << "kept";
  const std::string written = err.text();
  EXPECT_EQ(written.find("dropped"), std::string::npos);
  EXPECT_NE(written.find("ERROR logging_test.cpp:"), std::string::npos) << written;
}

// With the console destination every level, INFO included, goes to standard error only.
TEST_F(BaseLoggingTest, ConsoleDestinationWritesEveryLevelToStandardError) {
  setDestination(base::LOG_TO_CONSOLE);
  OutputCapture out(stdout);
  OutputCapture err(stderr);
  BASE_LOG(INFO) << "info " << 1;
  BASE_LOG(WARNING) << "warning";
  const std::regex expected("^" + std::string(kHeaderPattern) +
                            R"(INFO logging_test\.cpp:\d+\] info 1\n)" + kHeaderPattern +
                            R"(WARNING logging_test\.cpp:\d+\] warning\n$)");
  EXPECT_TRUE(std::regex_match(err.text(), expected)) << err.text();
  EXPECT_EQ(out.text(), "");
}

TEST_F(BaseLoggingTest, FileDestinationWritesUnderLogDirectoryAndStem) {
  zeph::testing::TemporaryFolder folder;
  {
    OutputCapture err(stderr);
    setDestination(base::LOG_TO_FILE, folder.path());
    BASE_LOG(INFO) << "to file";
    base::shutdownLogging();
  }
  const fs::path directory = folder.path() / "log" / "castlane_base_tests";
  ASSERT_TRUE(fs::is_directory(directory));
  const auto entry = fs::directory_iterator(directory);
  ASSERT_NE(entry, fs::directory_iterator());
  EXPECT_TRUE(std::regex_match(entry->path().filename().string(),
                               std::regex(R"(castlane_base_tests-\d{8}-\d{6}\.\d{3}\.log)")));
  std::ifstream in(entry->path());
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("INFO logging_test.cpp:"), std::string::npos);
  EXPECT_NE(text.find("] Logging file: "), std::string::npos);
  EXPECT_NE(text.find("] to file\n"), std::string::npos);
  EXPECT_NE(text.find("] Logging finished\n"), std::string::npos);
}

TEST_F(BaseLoggingTest, WritingALineKeepsTheCallersErrorNumber) {
  OutputCapture err(stderr);
  errno = EACCES;
  BASE_PLOG(ERROR) << "open";
  const int after = errno;
  NOTREACHED();
  const std::string written = err.text();
  EXPECT_EQ(after, EACCES);
  EXPECT_NE(written.find("] open: Permission denied\n"), std::string::npos) << written;
  EXPECT_NE(written.find("ERROR logging_test.cpp:"), std::string::npos) << written;
  EXPECT_NE(written.find("] NOTREACHED() hit.\n"), std::string::npos) << written;
}

TEST(Utf16InsertionTest, WritesUtf8AndNullAsNullptr) {
  using base::operator<<;
  std::ostringstream out;
  const char16_t* none = nullptr;
  out << std::u16string(u"\u4F60x") << '|' << u"ok" << '|' << none;
  EXPECT_EQ(out.str(), "\xE4\xBD\xA0x|ok|nullptr");
}

TEST(DebuggerTest, NoDebuggerIsReported) {
  EXPECT_FALSE(base::isDebuggerPresent());
  base::debugPrint("ignored");
}

}  // namespace
