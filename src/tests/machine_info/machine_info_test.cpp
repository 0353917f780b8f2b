#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSysInfo>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/system_root.h"
#include "common/utils.h"
#include "testsupport/loopback_services.h"

namespace {

namespace fs = std::filesystem;

constexpr char kMachineId[] = "4c4c4544004a3510804bb4c04f4d4433";

// A fixture tree in place of the machine's /etc, /proc and /sys.
class MachineInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { setSystemRoot(QString::fromStdString(root_.path().string())); }
  void TearDown() override { setSystemRoot(QStringLiteral("/")); }

  void write(const std::string& path, const std::string& text) {
    const fs::path file = root_.path() / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void remove(const std::string& path) { fs::remove_all(root_.path() / path); }

  zeph::testing::TemporaryFolder root_;
};

TEST_F(MachineInfoTest, IdentifierIsAStableKeyedUuidOfTheMachineId) {
  write("etc/machine-id", std::string(kMachineId) + "\n");
  const QString id = Utils::getZephToolsGUID();
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$")
                  .match(id)
                  .hasMatch())
      << id.toStdString();
  EXPECT_EQ(Utils::getZephToolsGUID(), id);
  // The raw machine id never shows through.
  EXPECT_FALSE(QString(id).remove('-').contains(QString(kMachineId).left(12), Qt::CaseInsensitive));

  write("etc/machine-id", "0123456789abcdef0123456789abcdef\n");
  EXPECT_NE(Utils::getZephToolsGUID(), id);
}

TEST_F(MachineInfoTest, IdentifierIsEmptyWithoutAUsableMachineId) {
  EXPECT_EQ(Utils::getZephToolsGUID(), QString()) << "missing file";
  write("etc/machine-id", "not-a-machine-id\n");
  EXPECT_EQ(Utils::getZephToolsGUID(), QString()) << "not 32 hexadecimal digits";
  EXPECT_EQ(Utils::regetZephToolsGUID(), QString());
}

TEST_F(MachineInfoTest, ProcessorAndMemory) {
  write("proc/cpuinfo",
        "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7-8565U "
        "CPU @ 1.80GHz\n\nprocessor\t: 1\nmodel name\t: other\n");
  write("proc/meminfo", "MemTotal:        8388608 kB\nMemFree:         1234 kB\n");
  EXPECT_EQ(Utils::GetCPUInfo(), "Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz");
  EXPECT_EQ(Utils::GetMemoryInfo(), "8.00 GB (8589934592 bytes)");

  write("proc/meminfo", "MemTotal:        16252928 kB\n");
  EXPECT_EQ(Utils::GetMemoryInfo(), "15.50 GB (16642998272 bytes)");

  remove("proc");
  EXPECT_EQ(Utils::GetCPUInfo(), "");
  EXPECT_EQ(Utils::GetMemoryInfo(), "");
}

TEST_F(MachineInfoTest, DisksAreListedAfreshOnEachCall) {
  write("sys/block/sda/device/model", "Samsung SSD 860\n");
  write("sys/block/nvme0n1/device/model", "WDC PC SN520   \n");
  write("sys/block/loop0/size", "0\n");  // no device, no model
  EXPECT_EQ(Utils::getHardDiskInfo(), "WDC PC SN520;Samsung SSD 860;");
  EXPECT_EQ(Utils::getHardDiskInfo(), "WDC PC SN520;Samsung SSD 860;");
  remove("sys/block");
  EXPECT_EQ(Utils::getHardDiskInfo(), "");
}

TEST_F(MachineInfoTest, BoardKeepsTheLastNameAfterAFailedRead) {
  write("sys/class/dmi/id/product_name", "ThinkPad X1 Carbon\n");
  EXPECT_EQ(Utils::getBaseBoardInfo(), "ThinkPad X1 Carbon");
  remove("sys/class/dmi");
  EXPECT_EQ(Utils::getBaseBoardInfo(), "ThinkPad X1 Carbon");
  write("sys/class/dmi/id/product_name", "OptiPlex 7070\n");
  EXPECT_EQ(Utils::getBaseBoardInfo(), "OptiPlex 7070");
}

TEST_F(MachineInfoTest, GraphicsIsTheFirstCard) {
  EXPECT_TRUE(Utils::GetDisplayCardInfo().empty());
  write("sys/class/drm/card10/device/uevent", "DRIVER=nouveau\nPCI_ID=10DE:1C8D\n");
  write("sys/class/drm/card1/device/uevent", "DRIVER=amdgpu\nPCI_ID=1002:15D8\n");
  write("sys/class/drm/card0-eDP-1/status", "connected\n");
  EXPECT_EQ(Utils::GetDisplayCardInfo(), std::vector<std::wstring>{L"amdgpu (1002:15D8)"});
  write("sys/class/drm/card0/device/uevent", "DRIVER=i915\n");
  EXPECT_EQ(Utils::GetDisplayCardInfo(), std::vector<std::wstring>{L"i915"});
}

TEST(MachineFactsTest, WindowsVersionCodes) {
  struct Case {
    int major, minor, build, code;
  };
  const Case cases[] = {
      {10, 0, 22621, 14}, {10, 0, 22000, 13}, {10, 0, 22631, 15}, {10, 0, 10585, 7},
      {10, 0, 10586, 8},  {10, 0, 17133, 11}, {11, 0, 0, 0},      {12, 0, 0, 16},
      {8, 0, 0, 16},      {6, 1, 0, 4},       {6, 0, 0, 3},       {6, 3, 0, 6},
      {6, -1, 0, 6},      {5, 0, 0, 0},       {5, 1, 0, 1},       {5, 2, 0, 2},
      {5, 7, 0, 2},       {4, 9, 0, 0},       {-1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::majorMinorBuildToVersion(c.major, c.minor, c.build), c.code)
        << c.major << "." << c.minor << "." << c.build;
  }
}

TEST(MachineFactsTest, MachineNameFallsBackToToolsAndHostName) {
  EXPECT_EQ(Utils::getMachineName("", "Tools"), "Tools-" + QSysInfo::machineHostName());
  EXPECT_EQ(Utils::getMachineName("Studio PC", "Tools"), "Studio PC");
}

TEST(MachineFactsTest, ScreenSharingTheLargestArea) {
  const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
  struct Case {
    const char* why;
    QRect rect;
    int index;
  };
  const Case cases[] = {
      {"inside the second", QRect(2000, 100, 300, 300), 1},
      {"mostly on the second", QRect(1800, 0, 400, 300), 1},
      {"split evenly: the first listed wins", QRect(1720, 0, 400, 300), 0},
      {"off every screen", QRect(5000, 5000, 100, 100), -1},
      {"touching an edge only", QRect(0, 1080, 100, 100), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::screenIndexForRect(screens, c.rect), c.index) << c.why;
  EXPECT_EQ(Utils::screenIndexForRect({}, QRect(0, 0, 10, 10)), -1);
}

TEST(MachineFactsTest, FixedAnswersOfOtherPlatforms) {
  EXPECT_TRUE(Utils::GetNetWorkInfo().empty());
  EXPECT_EQ(Utils::getAvailableMemorySize(), 0);
  EXPECT_FALSE(Utils::isWindowsServer());
  EXPECT_TRUE(Utils::isWindows64Bit());
  EXPECT_FALSE(Utils::ZephToolsIsInstalled());
  EXPECT_EQ(Utils::getSysVer(), Utils::getOSVersion());
  EXPECT_EQ(QString::fromStdWString(Utils::computerName()), QSysInfo::machineHostName());
}

TEST(MachineFactsTest, DiskFreeSpace) {
  zeph::testing::TemporaryFolder folder;
  EXPECT_GT(Utils::getDiskFreeSpace(QString::fromStdString(folder.path().string())), 0);
  EXPECT_EQ(Utils::getDiskFreeSpace("/no/such/volume/here"), 0);
}

}  // namespace
