#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "base/network_interfaces.h"
#include "base/sys_info.h"
#include "base/utf_string_conversions.h"
#include "command_output.h"

namespace base {
namespace {

using zephcc::testing::commandOutput;

std::string firstLine(const std::vector<std::string>& argv) {
  const auto lines = commandOutput(argv);
  return lines && !lines->empty() ? lines->front() : std::string();
}

TEST(SystemFacts, OperatingSystemAsUnameReportsIt) {
  EXPECT_EQ(SysInfo::operatingSystemName(), "Linux");
  EXPECT_EQ(SysInfo::operatingSystemDir(), "/usr");
  EXPECT_EQ(SysInfo::computerWorkgroup(), "");
  EXPECT_EQ(SysInfo::processorPackages(), 1);

  const std::string release = firstLine({"uname", "-r"});
  ASSERT_FALSE(release.empty());
  int numbers[3] = {0, 0, 0};
  std::sscanf(release.c_str(), "%d.%d.%d", &numbers[0], &numbers[1], &numbers[2]);
  EXPECT_EQ(SysInfo::operatingSystemVersion(), std::to_string(numbers[0]) + "." +
                                                   std::to_string(numbers[1]) + "." +
                                                   std::to_string(numbers[2]))
      << release;
  const std::string machine = firstLine({"uname", "-m"});
  EXPECT_EQ(SysInfo::operatingSystemArchitecture(), machine == "amd64" ? "x86_64" : machine);
}

TEST(SystemFacts, ComputerNameDomainAndProcessors) {
  const std::string host = firstLine({"hostname"});
  EXPECT_EQ(SysInfo::computerName(), wideFromUtf8(host));
  const std::size_t dot = host.find('.');
  EXPECT_EQ(SysInfo::computerDomain(), dot == std::string::npos ? "" : host.substr(dot + 1));

  EXPECT_EQ(std::to_string(SysInfo::processorCores()),
            firstLine({"getconf", "_NPROCESSORS_ONLN"}));
  EXPECT_EQ(std::to_string(SysInfo::processorThreads()),
            firstLine({"getconf", "_NPROCESSORS_CONF"}));

  std::ifstream proc("/proc/uptime");
  double seconds = 0;
  ASSERT_TRUE(proc >> seconds);
  EXPECT_NEAR(static_cast<double>(SysInfo::uptime()), seconds, 5.0);
}

TEST(SystemFacts, LoginUserAndAdministrators) {
  EXPECT_EQ(SysInfo::getLoginUserName(), wideFromUtf8(firstLine({"id", "-un"})));

  std::map<std::wstring, std::wstring> users = {{L"preset", L"kept"}};
  const auto group = commandOutput({"getent", "group", "sudo"});
  if (!group || group->empty()) {
    EXPECT_EQ(SysInfo::listAdminUsers(&users), -1);
    EXPECT_EQ(users.size(), 1u);
    return;
  }
  ASSERT_EQ(SysInfo::listAdminUsers(&users), 0);
  // "sudo:x:27:alice,bob"
  std::stringstream members(group->front().substr(group->front().rfind(':') + 1));
  std::size_t count = 1;
  for (std::string member; std::getline(members, member, ',');) {
    if (member.empty()) continue;
    ++count;
    ASSERT_EQ(users.count(wideFromUtf8(member)), 1u) << member;
    const auto entry = commandOutput({"getent", "passwd", member});
    std::string fullName;
    if (entry && !entry->empty()) {
      std::stringstream fields(entry->front());
      for (int i = 0; i < 5 && std::getline(fields, fullName, ':'); ++i) {
      }
      fullName = fullName.substr(0, fullName.find(','));
    }
    EXPECT_EQ(users[wideFromUtf8(member)], wideFromUtf8(fullName.empty() ? member : fullName));
  }
  EXPECT_EQ(users.size(), count);
  EXPECT_EQ(users[L"preset"], L"kept");
  const auto before = users;
  EXPECT_EQ(SysInfo::listAdminUsers(&users), 0);
  EXPECT_EQ(users, before) << "a second call adds nothing";
}

// The MAC address is that of the interface that names the machine, else that of the last
// link-layer interface the system lists; the walk agrees with /sys/class/net.
TEST(SystemFacts, HostMacFollowsThePreferredInterface) {
  const std::vector<LinkLayerInterface> interfaces = linkLayerInterfaces();
  for (const LinkLayerInterface& interface : interfaces) {
    const std::filesystem::path folder = std::filesystem::path("/sys/class/net") / interface.name;
    ASSERT_TRUE(std::filesystem::exists(folder)) << interface.name;
    std::ifstream addressFile(folder / "address");
    std::string address;
    addressFile >> address;
    char expected[18];
    const HardwareAddress& a = interface.address;
    std::snprintf(expected, sizeof(expected), "%02x:%02x:%02x:%02x:%02x:%02x", a[0], a[1], a[2],
                  a[3], a[4], a[5]);
    EXPECT_EQ(address, expected) << interface.name;
    EXPECT_EQ(interface.hardware, std::filesystem::exists(folder / "device")) << interface.name;
  }

  char buffer[64];
  const int result = SysInfo::hostMac(buffer);
  if (interfaces.empty()) {
    EXPECT_EQ(result, -1);
    EXPECT_STREQ(buffer, "");
    return;
  }
  ASSERT_EQ(result, 0);
  const auto preferred = preferredHardwareInterface(interfaces);
  const HardwareAddress& a = preferred ? preferred->address : interfaces.back().address;
  char expected[18];
  std::snprintf(expected, sizeof(expected), "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2],
                a[3], a[4], a[5]);
  EXPECT_STREQ(buffer, expected);
}

TEST(SystemFacts, PreferredInterfaceIsTheFirstHardwareEthernetUnicastOneByName) {
  auto make = [](const char* name, std::uint8_t first, bool ethernet, bool hardware) {
    return LinkLayerInterface{name, {first, 1, 2, 3, 4, 5}, ethernet, hardware};
  };
  struct Case {
    const char* why;
    std::vector<LinkLayerInterface> interfaces;
    const char* expected;
  } cases[] = {
      {"name order, not list order",
       {make("wlan0", 0x02, true, true), make("eth1", 0x04, true, true)}, "eth1"},
      {"virtual interfaces never",
       {make("br0", 0x02, true, false), make("veth9", 0x02, true, false)}, nullptr},
      {"multicast address never", {make("eth0", 0x01, true, true), make("eth1", 0x02, true, true)},
       "eth1"},
      {"other link types never", {make("ib0", 0x02, false, true)}, nullptr},
  };
  for (const Case& c : cases) {
    const auto preferred = preferredHardwareInterface(c.interfaces);
    if (c.expected) {
      ASSERT_TRUE(preferred) << c.why;
      EXPECT_EQ(preferred->name, c.expected) << c.why;
    } else {
      EXPECT_FALSE(preferred) << c.why;
    }
  }
}

}  // namespace
}  // namespace base
