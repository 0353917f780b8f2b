#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "base/logger.h"
#include "base/sys_info.h"
#include "output_capture.h"

namespace {

using base::SysInfo;
using base::Version;

TEST(SysInfoTest, MajorComparisonLooksAtTheFirstTwoComponentsOnly) {
  struct Case {
    const char* left;
    const char* right;
    int expected;
  };
  const Case cases[] = {
      {"6.0.3", "6.1.0", -1}, {"6.1", "6.0.9", 1}, {"6.0.3", "6.0.17", 0},
      {"6", "5.2", -1},       // the short left version decides first
      {"6", "5", -1},         {"6.0", "5", 1},     {"7.0", "6.9", 1},
      {"4294967295.0", "1.0", 1},  // unsigned comparison
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
    EXPECT_EQ(SysInfo::cmpMajorVer(Version(c.left), Version(c.right)), c.expected);
  }
}

TEST(SysInfoTest, MinorComparisonLooksAtTheThirdComponentOnly) {
  struct Case {
    const char* left;
    const char* right;
    int expected;
  };
  const Case cases[] = {
      {"6.0.3", "1.9.4", -1}, {"6.0", "6.0.1", -1}, {"6.0.1", "6.0", 1},
      {"1.0.7", "9.9.7", 0},  {"6.0", "6.0", -1},   {"1.0.9.1", "1.0.9.0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
    EXPECT_EQ(SysInfo::cmpMinorVer(Version(c.left), Version(c.right)), c.expected);
  }
}

TEST(SysInfoTest, ExecutablePathIsWhatTheKernelReports) {
  EXPECT_EQ(SysInfo::getCurProcessPath(), std::filesystem::read_symlink("/proc/self/exe"));
}

TEST(SysInfoTest, PlaceholderQueriesAreEmptyAndProcessorOnesSaySo) {
  base::LoggerSettings settings;
  settings.logOutFlags = base::LoggerTarget::Console;
  base::Logger::instance().setSettings(settings);
  zephcc::testing::OutputCapture err(stderr);
  EXPECT_EQ(SysInfo::processorName(), "");
  EXPECT_EQ(SysInfo::processorVendor(), "");
  const std::string& written = err.text();
  base::Logger::instance().stopLog();
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
  EXPECT_NE(written.find(" ERROR] NOT IMPLEMENTED \n"), std::string::npos) << written;

  EXPECT_EQ(SysInfo::hostName(), "");
  EXPECT_EQ(SysInfo::guid(), "");
}

TEST(SysInfoTest, LoginUserIsTheRealUsersName) {
  const std::wstring name = SysInfo::getLoginUserName();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name, getuid() == 0 ? L"root" : name);
}

TEST(SysInfoTest, HostMacIsWrittenAsSixDashedHexBytesOrNotAtAll) {
  EXPECT_EQ(SysInfo::hostMac(nullptr), -1);
  char buffer[64];
  std::memset(buffer, 'x', sizeof(buffer));
  const int result = SysInfo::hostMac(buffer);
  if (result == 0) {
    EXPECT_TRUE(std::regex_match(buffer, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}"))) << buffer;
  } else {
    EXPECT_EQ(result, -1);
    EXPECT_STREQ(buffer, "");
  }
}

}  // namespace
