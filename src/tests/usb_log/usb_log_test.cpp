#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "logger/Log.h"
#include "testsupport/captured_run.h"
#include "testsupport/loopback_services.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kRotationSize = 2097152;
constexpr char kFileNamePattern[] = R"(usb_log_tests-\d{8}-\d{6}\.\d{3}-(\d+)\.log)";
constexpr char kLinePattern[] =
    R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} 0x[0-9a-f]+ (\w+) ([^:\]]+):(\d+)\] (.*) )";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// File number -> path of the USB log files in `directory`.
std::map<int, fs::path> logFiles(const fs::path& directory) {
  std::map<int, fs::path> files;
  const std::regex pattern(kFileNamePattern);
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, match, pattern)) files[std::stoi(match[1])] = entry.path();
  }
  return files;
}

base::LoggerSettings fileSettings(const fs::path& directory) {
  base::LoggerSettings settings;
  settings.logOutFlags = base::LoggerTarget::File;
  settings.logDir = directory.string();
  return settings;
}

// Every line of these tests comes from this one place, so its header has a fixed length.
void writeLine(const std::string& payload, int level = 1) {
  LogOut(__FILE__, __LINE__, level).stream() << payload;
}

class UsbLogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    base::LoggerSettings consoleOnly;
    LoggerUsb::initLogger(consoleOnly, false);
  }
  zeph::testing::TemporaryFolder folder_;
};

// The first file of a process has number 0: see StartReportsTheFileOnTheConsole.
TEST_F(UsbLogTest, AFailedOpenUsesNoNumber) {
  ASSERT_TRUE(LoggerUsb::initLogger(fileSettings(folder_.path()), false));
  writeLine("first");
  // A regular file in place of the directory: the open fails.
  const fs::path notADirectory = folder_.path() / "plain";
  std::ofstream(notADirectory) << "x";
  EXPECT_FALSE(LoggerUsb::initLogger(fileSettings(notADirectory), false));
  ASSERT_TRUE(LoggerUsb::initLogger(fileSettings(folder_.path()), false));
  writeLine("second");
  LoggerUsb::shutdownLogger();

  const auto files = logFiles(folder_.path());
  ASSERT_EQ(files.size(), 2u);
  const auto& [firstNumber, firstPath] = *files.begin();
  const auto& [secondNumber, secondPath] = *std::next(files.begin());
  EXPECT_EQ(secondNumber, firstNumber + 1);
  EXPECT_NE(readFile(firstPath).find("] first \n"), std::string::npos);
  EXPECT_NE(readFile(secondPath).find("] second \n"), std::string::npos);
}

TEST_F(UsbLogTest, LineThatFindsTheFileAtTheLimitGoesToTheNextFile) {
  ASSERT_TRUE(LoggerUsb::initLogger(fileSettings(folder_.path()), false));
  writeLine("a");
  const fs::path firstFile = logFiles(folder_.path()).begin()->second;
  const std::uintmax_t firstLine = fs::file_size(firstFile);
  const std::uintmax_t header = firstLine - 3;  // "a", its blank and the line end
  // A line that makes the file exactly 2 MiB still goes into it.
  writeLine(std::string(kRotationSize - firstLine - header - 2, 'x'));
  auto files = logFiles(folder_.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(fs::file_size(firstFile), kRotationSize);

  writeLine("next");
  LoggerUsb::shutdownLogger();
  files = logFiles(folder_.path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(fs::file_size(firstFile), kRotationSize);
  const auto& [nextNumber, nextFile] = *std::next(files.begin());
  EXPECT_EQ(nextNumber, files.begin()->first + 1);
  const auto lines = linesOf(readFile(nextFile));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("] next ")) << lines[0];
}

TEST_F(UsbLogTest, LineHeaderNamesTimeThreadLevelAndSourceFile) {
  ASSERT_TRUE(LoggerUsb::initLogger(fileSettings(folder_.path()), false));
  writeLine("seven", 7);
  LogOut(R"(C:\src\usb\helper.cpp)", 12, 3).stream() << "windows path" << 5;
  LogOut("no_separator.cpp", 1, 0).stream() << "plain";
  LoggerUsb::shutdownLogger();

  const auto lines = linesOf(readFile(logFiles(folder_.path()).begin()->second));
  ASSERT_EQ(lines.size(), 3u);
  const std::regex pattern(kLinePattern);
  const std::vector<std::vector<std::string>> expected = {
      {"UNKNOWN", "usb_log_test.cpp", "seven"},
      {"ERROR", "helper.cpp", "windows path 5"},
      {"DEBUG", "no_separator.cpp", "plain"},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, pattern)) << lines[i];
    EXPECT_EQ(match[1], expected[i][0]);
    EXPECT_EQ(match[2], expected[i][1]);
    EXPECT_EQ(match[4], expected[i][2]);
  }
  EXPECT_STREQ(severityName(4), "FATAL");
  EXPECT_STREQ(severityName(-1), "UNKNOWN");
}

TEST_F(UsbLogTest, DirectoryIsCreatedOnlyWhenAsked) {
  const fs::path missing = folder_.path() / "a" / "b";
  EXPECT_FALSE(LoggerUsb::initLogger(fileSettings(missing), false));
  EXPECT_FALSE(fs::exists(missing));

  base::LoggerSettings settings = fileSettings(missing);
  settings.autoCreate = true;
  EXPECT_TRUE(LoggerUsb::initLogger(settings, true));
  EXPECT_EQ(logFiles(missing).size(), 1u);
}

TEST_F(UsbLogTest, EmptyDirectoryMeansUsbLogUnderTheUserStateDirectory) {
  ::setenv("XDG_STATE_HOME", folder_.path().c_str(), 1);
  base::LoggerSettings settings = fileSettings({});
  EXPECT_TRUE(LoggerUsb::initLogger(settings, true));
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(logFiles(folder_.path() / "usb_log_tests" / "UsbLog").size(), 1u);
}

TEST_F(UsbLogTest, ConsoleOnlyTargetsCreateNoFile) {
  base::LoggerSettings settings = fileSettings(folder_.path() / "never");
  settings.logOutFlags = base::LoggerTarget::Console;
  EXPECT_TRUE(LoggerUsb::initLogger(settings, true));
  testing::internal::CaptureStdout();
  writeLine("console");
  EXPECT_NE(testing::internal::GetCapturedStdout().find("] console \n"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_.path() / "never"));
}

TEST_F(UsbLogTest, ManyThreadsOverTheLimitWriteWholeLinesAndLoseNone) {
  ASSERT_TRUE(LoggerUsb::initLogger(fileSettings(folder_.path()), false));
  constexpr int kThreads = 6;
  constexpr int kLinesPerThread = 700;
  const std::string body(800, 'z');  // 6 x 700 x ~870 bytes: about 3.5 MiB
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t, &body] {
      for (int i = 0; i < kLinesPerThread; ++i) {
        writeLine("t" + std::to_string(t) + "-" + std::to_string(i) + " " + body);
      }
    });
  }
  for (auto& writer : writers) writer.join();
  LoggerUsb::shutdownLogger();

  const auto files = logFiles(folder_.path());
  EXPECT_GE(files.size(), 2u);
  const std::regex pattern{std::string(kLinePattern)};
  const std::regex payload("t(\\d+)-(\\d+) z{800}");
  std::vector<std::vector<bool>> seen(kThreads, std::vector<bool>(kLinesPerThread, false));
  int total = 0;
  for (const auto& [number, path] : files) {
    const std::string text = readFile(path);
    ASSERT_TRUE(text.empty() || text.back() == '\n') << path;
    for (const std::string& line : linesOf(text)) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(line, match, pattern)) << line.substr(0, 120);
      const std::string item = match[4];
      std::smatch numbers;
      ASSERT_TRUE(std::regex_match(item, numbers, payload)) << item.substr(0, 60);
      seen[std::stoi(numbers[1])][std::stoi(numbers[2])] = true;
      ++total;
    }
  }
  EXPECT_EQ(total, kThreads * kLinesPerThread);
  for (const auto& lines : seen) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), true), kLinesPerThread);
  }
}

TEST(UsbLogConsoleTest, ErrorAndFatalLinesGoToStandardErrorTheRestToStandardOutput) {
  const auto run = zeph::testing::runCaptured({USB_LOG_PROBE_PATH, "levels"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto out = linesOf(run.out);
  const auto err = linesOf(run.err);
  ASSERT_EQ(out.size(), 4u) << run.out;
  ASSERT_EQ(err.size(), 2u) << run.err;
  const char* outLevels[] = {"DEBUG", "INFO", "WARNING", "UNKNOWN"};
  const char* outItems[] = {"level 0", "level 1", "level 2", "level 7"};
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_NE(out[i].find(std::string(" ") + outLevels[i] + " usb_log_probe.cpp:"),
              std::string::npos) << out[i];
    EXPECT_TRUE(out[i].ends_with(std::string("] ") + outItems[i] + " ")) << out[i];
  }
  EXPECT_NE(err[0].find("ERROR usb_log_probe.cpp:"), std::string::npos) << err[0];
  EXPECT_NE(err[1].find("FATAL usb_log_probe.cpp:"), std::string::npos) << err[1];
}

TEST(UsbLogConsoleTest, StartReportsTheFileOnTheConsole) {
  zeph::testing::TemporaryFolder folder;
  struct Case {
    const char* what;
    std::string directory;
    const char* targets;
    int status;
    std::string outPattern;
    std::string errPattern;
  };
  const Case cases[] = {
      {"file and console", folder.path().string(), "3", 0,
       "Logging file: " + folder.path().string() + "/usb_log_probe-[^\n]+-0\\.log\n\\[.* INFO .*\\] started \n",
       ""},
      {"console only says nothing about a file", (folder.path() / "none").string(), "2", 0,
       "\\[.* INFO .*\\] started \n", ""},
      // The line written afterwards tries once more to open a file.
      {"missing directory", (folder.path() / "missing dir").string(), "1", 1, "",
       "initLoggerImpl: \"" + folder.path().string() + "/missing dir\" not exists " +
           "Logging file FAILED: \n" + "initLoggerImpl: \"" + folder.path().string() +
           "/missing dir\" not exists "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = zeph::testing::runCaptured({USB_LOG_PROBE_PATH, "init", c.directory, c.targets});
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(std::regex_match(run.out, std::regex(c.outPattern))) << run.out;
    EXPECT_TRUE(std::regex_match(run.err, std::regex(c.errPattern))) << run.err;
  }
  EXPECT_FALSE(fs::exists(folder.path() / "none"));
}

}  // namespace
