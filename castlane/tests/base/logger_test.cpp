#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "base/location.h"
#include "base/log_msg.h"
#include "base/logger.h"
#include "output_capture.h"
#include "testsupport/loopback_services.h"

namespace {

namespace fs = std::filesystem;
using zephcc::testing::OutputCapture;

constexpr char kHeaderPattern[] =
    R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} 0x[0-9a-f]+ )";
constexpr char kLogFileNamePattern[] = R"(castlane_base_tests-\d{8}-\d{6}\.\d{3}-(\d+)\.log)";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sequence number -> file, for the log files in `directory`.
std::map<int, fs::path> logFiles(const fs::path& directory) {
  std::map<int, fs::path> files;
  const std::regex pattern(kLogFileNamePattern);
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, match, pattern)) {
      files[std::stoi(match[1])] = entry.path();
    }
  }
  return files;
}

int sequenceNumber(const fs::path& path) {
  std::smatch match;
  const std::string name = path.filename().string();
  return std::regex_match(name, match, std::regex(kLogFileNamePattern)) ? std::stoi(match[1]) : -1;
}

// Every test starts and ends with a stopped logger and sets the configuration it needs.
class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { logger().stopLog(); }
  void TearDown() override { logger().stopLog(); }

  static base::Logger& logger() { return base::Logger::instance(); }

  base::LoggerSettings fileSettings(const fs::path& directory, bool autoCreate = false) const {
    base::LoggerSettings settings;
    settings.logOutFlags = base::LoggerTarget::File;
    settings.logDir = directory.string();
    settings.autoCreate = autoCreate;
    return settings;
  }

  void startConsoleOnly(int minLevel = base::LS_DEBUG) {
    base::LoggerSettings settings;
    settings.logOutFlags = base::LoggerTarget::Console;
    settings.minLogLevel = minLevel;
    logger().setSettings(settings);
  }

  zeph::testing::TemporaryFolder folder_;
};

TEST_F(LoggerTest, LineHeaderNamesTheLevelAndOnlyDebugLinesTheirSource) {
  struct Case {
    int level;
    const char* name;
    bool withSource;
    bool toStandardError;
  };
  const Case cases[] = {
      {-1, "UNKNOWN", true, false}, {0, "DEBUG", true, false},   {1, "INFO", false, false},
      {2, "WARNING", false, false}, {3, "ERROR", false, true},   {5, "UNKNOWN", false, false},
  };
  startConsoleOnly(INT_MIN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    OutputCapture out(stdout);
    OutputCapture err(stderr);
    const int line = __LINE__ + 1;
    LOG_AT(c.level) << "connected" << 3;
    const std::string source = " logger_test\\.cpp:" + std::to_string(line);
    const std::regex expected(std::string("^") + kHeaderPattern + c.name +
                              (c.withSource ? source : "") + R"(\] connected 3 \n$)");
    const std::string& written = c.toStandardError ? err.text() : out.text();
    const std::string& other = c.toStandardError ? out.text() : err.text();
    EXPECT_TRUE(std::regex_match(written, expected)) << written;
    EXPECT_EQ(other, "");
  }
}

TEST_F(LoggerTest, PathsAreQuotedAndOtherValuesWrittenAsText) {
  startConsoleOnly();
  OutputCapture out(stdout);
  LOG(INFO) << fs::path(R"(/tmp/a "b"\c)") << u"\u4F60" << base::ByteArray{0x01, 0xAB} << "done";
  EXPECT_TRUE(out.text().ends_with(R"(INFO] "/tmp/a \"b\"\\c" )"
                                   "\xE4\xBD\xA0 01AB done \n"))
      << out.text();
}

TEST_F(LoggerTest, LevelTargetAndStopFlagFilterLines) {
  struct Case {
    const char* what;
    int minLevel;
    base::LoggerTarget target;
    bool stop;
    int level;
    bool written;
  };
  const Case cases[] = {
      {"below minimum", base::LS_WARNING, base::LoggerTarget::Console, false, base::LS_INFO, false},
      {"at minimum", base::LS_WARNING, base::LoggerTarget::Console, false, base::LS_WARNING, true},
      {"no target", base::LS_DEBUG, base::LoggerTarget::None, false, base::LS_ERROR, false},
      {"stopped", base::LS_DEBUG, base::LoggerTarget::Console, true, base::LS_ERROR, false},
      {"stopped fatal does not trap", base::LS_DEBUG, base::LoggerTarget::Console, true,
       base::LS_FATAL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    base::LoggerSettings settings;
    settings.logOutFlags = c.target;
    settings.minLogLevel = c.minLevel;
    logger().setSettings(settings);
    if (c.stop) {
      logger().stopLog();
    }
    EXPECT_EQ(base::shouldCreateLogMsg(c.level), c.written);
    OutputCapture out(stdout);
    OutputCapture err(stderr);
    LOG_AT(c.level) << "line";
    EXPECT_EQ(!(out.text() + err.text()).empty(), c.written);
  }
}

TEST_F(LoggerTest, NotReachedIgnoresTheMinimumLevel) {
  startConsoleOnly(base::LS_FATAL);
  OutputCapture err(stderr);
  LOG_NOTREACHED();
  EXPECT_TRUE(err.text().ends_with("ERROR] NOTREACHED() hit. \n")) << err.text();
}

TEST_F(LoggerTest, FilesRotateBySizeWithTheNextSequenceNumber) {
  base::LoggerSettings settings = fileSettings(folder_.path());
  logger().setSettings(settings);
  LOG(INFO) << "same line";
  const std::uintmax_t lineSize = fs::file_size(logger().logFilePath());

  // The line written while the file holds limit - 1 bytes still goes into it.
  settings.maxLogFileSize = lineSize + 1;
  logger().setSettings(settings);
  const fs::path first = logger().logFilePath();
  const int firstNumber = sequenceNumber(first);
  for (int i = 0; i < 3; ++i) {
    LOG(INFO) << "same line";
  }

  const fs::path second = logger().logFilePath();
  EXPECT_EQ(sequenceNumber(second), firstNumber + 1);
  EXPECT_EQ(second.parent_path(), folder_.path());
  EXPECT_EQ(fs::file_size(first), 2 * lineSize);
  EXPECT_EQ(fs::file_size(second), lineSize);
  EXPECT_EQ(logFiles(folder_.path()).size(), 3u);  // rotation deletes nothing
}

TEST_F(LoggerTest, FileNameCarriesStemTimeAndSequenceNumber) {
  EXPECT_EQ(fs::path(base::getExeFilePath()).filename(), "castlane_base_tests");
  logger().setSettings(fileSettings(folder_.path()));
  const std::string name = logger().logFilePath().filename().string();
  EXPECT_TRUE(std::regex_match(name, std::regex(kLogFileNamePattern))) << name;
}

TEST_F(LoggerTest, MissingDirectoryIsCreatedOnlyWhenAsked) {
  std::ofstream(folder_.path() / "plain-file") << "x";
  struct Case {
    const char* what;
    fs::path directory;
    bool autoCreate;
    bool opened;
    const char* errorText;
  };
  const Case cases[] = {
      {"created", folder_.path() / "a" / "b", true, true, ""},
      {"not created", folder_.path() / "missing", false, false,
       "initLoggerImpl: \"" },
      {"cannot be created", folder_.path() / "plain-file" / "sub", true, false,
       "create dir failed:  \""},  // each insertion is followed by a space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    base::LoggerSettings settings = fileSettings(c.directory, c.autoCreate);
    settings.logOutFlags = base::LoggerTarget::FileAndConsole;
    OutputCapture out(stdout);
    OutputCapture err(stderr);
    logger().setSettings(settings);
    const std::string output = out.text();
    const std::string errors = err.text();
    EXPECT_EQ(fs::is_directory(c.directory), c.opened);
    EXPECT_EQ(logger().logFilePath().parent_path() == c.directory, c.opened);
    if (c.opened) {
      EXPECT_NE(output.find("Logging file: "), std::string::npos) << output;
    } else {
      // The ERROR line and the console report name the directory.
      EXPECT_NE(errors.find(std::string(c.errorText) + c.directory.string()), std::string::npos)
          << errors;
      EXPECT_NE(errors.find("Logging file FAILED: "), std::string::npos) << errors;
    }
  }
}

// While the directory is missing every line first retries the open (and says so on the
// console); once the directory exists, the next line opens the file and goes into it.
TEST_F(LoggerTest, EveryLineRetriesAFailedOpen) {
  logger().setSettings(fileSettings(folder_.path()));
  const int number = sequenceNumber(logger().logFilePath());
  const fs::path missing = folder_.path() / "later";
  base::LoggerSettings settings = fileSettings(missing);
  settings.logOutFlags = base::LoggerTarget::FileAndConsole;
  {
    OutputCapture err(stderr);
    logger().setSettings(settings);
  }
  for (const char* text : {"first", "second"}) {
    SCOPED_TRACE(text);
    OutputCapture out(stdout);
    OutputCapture err(stderr);
    LOG(INFO) << text;
    EXPECT_NE(out.text().find(std::string("] ") + text + " \n"), std::string::npos);
    const std::string report =
        "ERROR] initLoggerImpl:  \"" + missing.string() + "\"  not exists  \n";
    EXPECT_NE(err.text().find(report), std::string::npos) << err.text();
  }

  fs::create_directories(missing);
  OutputCapture out(stdout);
  LOG(INFO) << "third";
  const fs::path path = logger().logFilePath();
  EXPECT_EQ(path.parent_path(), missing);
  EXPECT_EQ(sequenceNumber(path), number + 1);  // the failed attempts used up no number
  EXPECT_TRUE(std::regex_search(readFile(path), std::regex(R"(^\[[^\]]+ INFO\] third \n$)")));
}

TEST_F(LoggerTest, FailedOpenUsesUpNoSequenceNumber) {
  logger().setSettings(fileSettings(folder_.path()));
  const int number = sequenceNumber(logger().logFilePath());
  {
    OutputCapture err(stderr);
    logger().setSettings(fileSettings(folder_.path() / "missing"));
  }
  logger().setSettings(fileSettings(folder_.path()));
  EXPECT_EQ(sequenceNumber(logger().logFilePath()), number + 1);
}

TEST_F(LoggerTest, StopAndStartKeepTheSettings) {
  const base::LoggerSettings settings = fileSettings(folder_.path());
  logger().setSettings(settings);
  const fs::path path = logger().logFilePath();
  LOG(INFO) << "before stop";

  logger().stopLog();
  EXPECT_FALSE(base::shouldCreateLogMsg(base::LS_FATAL));
  LOG(ERROR) << "while stopped";
  EXPECT_EQ(readFile(path).find("while stopped"), std::string::npos);
  EXPECT_EQ(readFile(path).find("Logging finished"), std::string::npos);

  logger().startLog(settings);  // equal settings: restarts, opens nothing yet
  EXPECT_TRUE(base::shouldCreateLogMsg(base::LS_DEBUG));
  EXPECT_EQ(logger().logFilePath(), path);
  LOG(INFO) << "after start";  // the closed file is replaced by the next one
  EXPECT_EQ(sequenceNumber(logger().logFilePath()), sequenceNumber(path) + 1);
  EXPECT_NE(readFile(logger().logFilePath()).find("after start"), std::string::npos);
}

TEST_F(LoggerTest, RemoveLogFileStopsAndDeletes) {
  logger().setSettings(fileSettings(folder_.path()));
  const fs::path path = logger().logFilePath();
  OutputCapture out(stdout);
  const bool removed = logger().removeLogFile();
  EXPECT_TRUE(removed);
  EXPECT_NE(out.text().find("delete success:"), std::string::npos) << out.text();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(base::shouldCreateLogMsg(base::LS_FATAL));

  OutputCapture err(stderr);
  const bool removedAgain = logger().removeLogFile();  // already gone
  EXPECT_FALSE(removedAgain);
  EXPECT_NE(err.text().find("delete failed:"), std::string::npos) << err.text();
}

TEST_F(LoggerTest, AddingTheFileTargetOpensAFileAndRestarts) {
  base::LoggerSettings settings = fileSettings(folder_.path());
  settings.logOutFlags = base::LoggerTarget::Console;
  logger().setSettings(settings);
  logger().stopLog();

  logger().setLogOutFlags(base::LoggerTarget::File);
  EXPECT_TRUE(base::shouldCreateLogMsg(base::LS_INFO));
  EXPECT_EQ(logger().logFilePath().parent_path(), folder_.path());
  const fs::path path = logger().logFilePath();

  logger().setLogOutFlags(base::LoggerTarget::File);  // unchanged: nothing happens
  EXPECT_EQ(logger().logFilePath(), path);
  EXPECT_EQ(logger().logOutFlags(), base::LoggerTarget::File);
}

// Switching the file target off keeps the open file; switching it on again writes into it.
// While the file target is off, moving the directory does nothing.
TEST_F(LoggerTest, FileTargetSwitchesKeepTheOpenFile) {
  logger().setSettings(fileSettings(folder_.path()));
  const fs::path path = logger().logFilePath();
  const std::string directory = logger().logDir();
  const fs::path elsewhere = folder_.path() / "elsewhere";
  struct Step {
    base::LoggerTarget target;
    const char* text;
    bool inFile;
  };
  const Step steps[] = {
      {base::LoggerTarget::File, "first", true},
      {base::LoggerTarget::Console, "second", false},
      {base::LoggerTarget::FileAndConsole, "third", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    OutputCapture out(stdout);
    logger().setLogOutFlags(step.target);
    if (!base::hasTarget(step.target, base::LoggerTarget::File)) {
      logger().setLogDir(elsewhere.string(), /*autoCreate=*/true);
      EXPECT_FALSE(fs::exists(elsewhere));
      EXPECT_EQ(logger().logDir(), directory);
    }
    LOG(INFO) << step.text;
    EXPECT_EQ(logger().logFilePath(), path);
    EXPECT_EQ(readFile(path).find(std::string("] ") + step.text + " \n") != std::string::npos,
              step.inFile);
    EXPECT_EQ(out.text().find(step.text) != std::string::npos,
              base::hasTarget(step.target, base::LoggerTarget::Console));
  }
  EXPECT_EQ(logFiles(folder_.path()).size(), 1u);
}

TEST_F(LoggerTest, SetLogDirMovesTheFileOnce) {
  logger().setSettings(fileSettings(folder_.path()));
  const fs::path oldPath = logger().logFilePath();
  const fs::path moved = folder_.path() / "moved";

  logger().setLogDir(moved.string(), /*autoCreate=*/true);
  const fs::path newPath = logger().logFilePath();
  EXPECT_EQ(newPath.parent_path(), moved);
  EXPECT_EQ(logger().logDir(), moved.string());
  EXPECT_NE(readFile(oldPath).find("Logging finished"), std::string::npos);

  logger().setLogDir(moved.string(), /*autoCreate=*/true);  // already there: nothing happens
  EXPECT_EQ(logger().logFilePath(), newPath);
}

// A directory that cannot be examined (a symlink loop) is reported, not thrown, and nothing
// changes: the next line still goes into the current file.
TEST_F(LoggerTest, SetLogDirReportsADirectoryItCannotCreate) {
  logger().setSettings(fileSettings(folder_.path()));
  const fs::path path = logger().logFilePath();
  const fs::path loop = folder_.path() / "loop";
  fs::create_symlink(loop, loop);

  OutputCapture err(stderr);
  EXPECT_NO_THROW(logger().setLogDir(loop.string(), /*autoCreate=*/true));
  EXPECT_TRUE(err.text().starts_with("create_directories fail, code:")) << err.text();
  EXPECT_TRUE(err.text().ends_with(" dir:\"" + loop.string() + "\"\n")) << err.text();
  EXPECT_EQ(logger().logDir(), folder_.path().string());
  LOG(INFO) << "still here";
  EXPECT_EQ(logger().logFilePath(), path);
  EXPECT_NE(readFile(path).find("] still here \n"), std::string::npos);
}

TEST_F(LoggerTest, SettingsCompareDirectoriesAsPaths) {
  base::LoggerSettings a;
  a.logDir = "/var//log/app";
  base::LoggerSettings b = a;
  b.logDir = "/var/log/app";
  EXPECT_EQ(a, b);
  b.maxLogFileSize = 1;
  EXPECT_NE(a, b);
}

TEST_F(LoggerTest, FatalLineIsWrittenEverywhereBeforeTheTrap) {
  base::LoggerSettings settings = fileSettings(folder_.path());
  settings.logOutFlags = base::LoggerTarget::FileAndConsole;
  EXPECT_EXIT(
      {
        logger().setSettings(settings);
        LOG(FATAL) << "boom";
      },
      ::testing::KilledBySignal(SIGTRAP), "FATAL\\] boom");
  const auto files = logFiles(folder_.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(readFile(files.begin()->second).find("FATAL] boom \n"), std::string::npos);
}

TEST_F(LoggerTest, DefaultDirectoryIsUnderTheUserStateDirectory) {
  struct Case {
    std::optional<std::string> stateHome;
    std::string home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/state", "/home/u", "/state/app/log"},
      {std::nullopt, "/home/u", "/home/u/.local/state/app/log"},
      {"relative/ignored", "/home/u", "/home/u/.local/state/app/log"},
  };
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const std::optional<std::string> stateHome =
      savedState ? std::optional<std::string>(savedState) : std::nullopt;
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    if (c.stateHome) {
      ::setenv("XDG_STATE_HOME", c.stateHome->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
    ::setenv("HOME", c.home.c_str(), 1);
    EXPECT_EQ(base::defaultLogDirectory("app"), c.expected);
  }
  if (stateHome) {
    ::setenv("XDG_STATE_HOME", stateHome->c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
  ::setenv("HOME", home.c_str(), 1);
}

TEST(LocationTest, TextNamesFunctionFileAndLineOrTheProgramCounter) {
  const base::Location full("connect", "/src/net/channel.cpp", 42, nullptr);
  EXPECT_EQ(full.toString(base::Location::FileNameOnly), "connect@channel.cpp:42");
  EXPECT_EQ(full.toString(base::Location::FullPath), "connect@/src/net/channel.cpp:42");
  const base::Location bare("channel.cpp", reinterpret_cast<const void*>(0xab12));
  EXPECT_EQ(bare.toString(base::Location::FileNameOnly), "pc:0xab12");
  EXPECT_EQ(base::Location().lineNumber(), -1);
  EXPECT_NE(FROM_HERE.programCounter(), nullptr);
}

// Many threads writing while the file rotates: every line arrives whole, exactly once.
TEST_F(LoggerTest, ConcurrentLinesStayWholeAcrossRotation) {
  constexpr int kThreads = 8;
  constexpr int kLinesPerThread = 200;
  base::LoggerSettings settings = fileSettings(folder_.path());
  settings.maxLogFileSize = 4096;
  logger().setSettings(settings);

  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLinesPerThread; ++i) {
        LOG(INFO) << "writer" << t << "line" << i;
      }
    });
  }
  std::thread reader([] {
    for (int i = 0; i < 200; ++i) {
      (void)logger().settings();
      (void)logger().logFilePath();
    }
  });
  for (auto& writer : writers) {
    writer.join();
  }
  reader.join();
  logger().stopLog();

  const std::regex line(std::string("^") + kHeaderPattern + R"(INFO\] writer \d+ line \d+ $)");
  int lines = 0;
  for (const auto& [number, path] : logFiles(folder_.path())) {
    std::ifstream in(path);
    for (std::string text; std::getline(in, text); ++lines) {
      EXPECT_TRUE(std::regex_match(text, line)) << text;
    }
  }
  EXPECT_EQ(lines, kThreads * kLinesPerThread);
  EXPECT_GT(logFiles(folder_.path()).size(), 1u);
}

}  // namespace
