#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkAddressEntry>

#include "common/local_addresses.h"

namespace {

using Flags = QNetworkInterface::InterfaceFlags;
constexpr auto kUpRunning = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;

NetworkInterfaceInfo interface(const QString& name, QStringList addresses,
                               Flags flags = kUpRunning, const QString& humanName = {}) {
  NetworkInterfaceInfo info;
  info.name = name;
  info.humanReadableName = humanName.isEmpty() ? name : humanName;
  info.flags = flags;
  for (const QString& address : addresses) {
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(address));
    info.addresses.append(entry);
  }
  return info;
}

TEST(LocalAddressesTest, CollectsUsableInterfacesPreferringHomeNetworks) {
  struct Case {
    const char* why;
    QList<NetworkInterfaceInfo> interfaces;
    QStringList expected;
  };
  const Case cases[] = {
      {"no interfaces", {}, {}},
      {"192.168.0.0/16 goes first, the rest in the order found",
       {interface("eth0", {"10.0.0.5"}), interface("wlan0", {"192.168.1.7"})},
       {"192.168.1.7", "10.0.0.5"}},
      {"Linux's virtual interfaces are skipped with all their addresses",
       {interface("docker0", {"172.17.0.1"}), interface("br-4f2a", {"172.18.0.1"}),
        interface("veth12ab", {"10.1.0.1"}), interface("virbr0", {"192.168.122.1"}),
        interface("tun0", {"10.8.0.2"}), interface("tap0", {"10.9.0.2"}),
        interface("eth0", {"10.0.0.5"})},
       {"10.0.0.5"}},
      {"a human-readable name with 'virtual' in any case is skipped",
       {interface("eth1", {"192.168.56.1"}, kUpRunning, "VIRTUALBOX Host-Only"),
        interface("eth0", {"10.0.0.5"})},
       {"10.0.0.5"}},
      {"down, not running, loopback and point-to-point interfaces are skipped",
       {interface("eth0", {"10.0.0.1"}, QNetworkInterface::IsUp),
        interface("eth1", {"10.0.0.2"}, QNetworkInterface::IsRunning),
        interface("lo", {"10.0.0.3"}, kUpRunning | QNetworkInterface::IsLoopBack),
        interface("ppp0", {"10.0.0.4"}, kUpRunning | QNetworkInterface::IsPointToPoint),
        interface("eth2", {"10.0.0.5"})},
       {"10.0.0.5"}},
      {"one address reported by two interfaces appears once; link-local and IPv6 never",
       {interface("eth0", {"10.0.0.5", "169.254.3.4", "fe80::1", "2001:db8::5"}),
        interface("eth1", {"10.0.0.5"})},
       {"10.0.0.5"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localHostAddressesOf(c.interfaces), c.expected) << c.why;
  }
}

TEST(LocalAddressesTest, InvalidInterfaceIsSkipped) {
  NetworkInterfaceInfo invalid = interface("eth0", {"10.0.0.5"});
  invalid.valid = false;
  EXPECT_TRUE(localHostAddressesOf({invalid}).isEmpty());
}

TEST(LocalAddressesTest, VirtualAdapterNames) {
  const std::pair<const char*, bool> cases[] = {
      {"VMware Network Adapter VMnet8", true}, {"vmware", true},
      {"Hyper-V Virtual Ethernet", true},      {"vEthernet (Default Switch)", true},
      {"hyper-v", true},                       {"Ethernet", false},
      {"Wi-Fi", false},                        {"", false},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(isVirtualAdapterName(QString::fromUtf8(name)), expected) << name;
  }
}

TEST(LocalAddressesTest, SystemFunctionsAgreeWithTheList) {
  const QStringList addresses = getLocalHostAddresses();
  EXPECT_EQ(getLocalHostAddressEx(), addresses.join(';'));
  EXPECT_EQ(getLocalHostAddress(), addresses.isEmpty() ? QStringLiteral("127.0.0.1")
                                                       : addresses.first());
  EXPECT_EQ(getLocalMacAddress(), addresses.isEmpty() ? QString() : addresses.first());
}

}  // namespace
