#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAddressEntry>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "base/logger.h"
#include "common/backend_object.h"
#include "common/local_ip_diagnosis.h"
#include "common/system_root.h"
#include "common/utils.h"
#include "tests/fixtures/qt_application_environment.h"
#include "testsupport/loopback_services.h"

namespace {

namespace fs = std::filesystem;

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<QGuiApplication>);

constexpr char kArpHeading[] =
    "IP address       HW type     Flags       HW address            Mask     Device\n";

std::string arpRow(const std::string& address) {
  return address + std::string(17 - address.size(), ' ') +
         "0x1         0x2         aa:bb:cc:dd:ee:ff     *        eth0\n";
}

NetworkInterfaceInfo interfaceWith(const QString& address, int prefix) {
  NetworkInterfaceInfo info;
  info.name = QStringLiteral("eth0");
  info.flags = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
  QNetworkAddressEntry entry;
  entry.setIp(QHostAddress(address));
  entry.setPrefixLength(prefix);
  info.addresses.append(entry);
  return info;
}

class ConnectionDiagnosisTest : public ::testing::Test {
 protected:
  QString table(const std::optional<std::string>& rows) {
    const fs::path path = folder_.path() / "arp";
    fs::remove(path);
    if (rows) std::ofstream(path) << kArpHeading << *rows;
    return QString::fromStdString(path.string());
  }

  zeph::testing::TemporaryFolder folder_;
};

TEST_F(ConnectionDiagnosisTest, FindingsFromInterfacesAndNeighbourTable) {
  struct Case {
    const char* why;
    QList<NetworkInterfaceInfo> interfaces;
    std::optional<std::string> rows;  // nullopt: no readable table
    const char* localAddress;
    int result;
  };
  const Case cases[] = {
      {"a self-assigned address, before the table is read",
       {interfaceWith("192.168.1.5", 24), interfaceWith("169.254.12.7", 16)}, std::nullopt,
       "192.168.1.5", 1},
      {"169.254 with another prefix is no finding",
       {interfaceWith("169.254.12.7", 24)}, arpRow("192.168.1.1"), "192.168.1.5", 0},
      {"a neighbour claims the local address",
       {interfaceWith("192.168.1.5", 24)}, arpRow("192.168.1.1") + arpRow("192.168.1.5"),
       "192.168.1.5", 1},
      {"the address is compared exactly",
       {interfaceWith("192.168.1.5", 24)}, arpRow("192.168.1.50") + arpRow("192.168.1.55"),
       "192.168.1.5", 0},
      {"only the address column counts",
       {interfaceWith("192.168.1.5", 24)}, "10.0.0.1         0x1 0x2 192.168.1.5 * eth0\n",
       "192.168.1.5", 0},
      {"an empty table", {interfaceWith("192.168.1.5", 24)}, "", "192.168.1.5", 0},
      {"no local address matches nothing", {}, arpRow("192.168.1.5"), "", 0},
      {"an unreadable table", {interfaceWith("192.168.1.5", 24)}, std::nullopt, "192.168.1.5", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(diagnoseLocalIpConfig(c.interfaces, table(c.rows), c.localAddress), c.result)
        << c.why;
  }
}

TEST_F(ConnectionDiagnosisTest, WhatWasReadGoesToTheMainLog) {
  base::LoggerSettings settings;
  settings.logOutFlags = base::LoggerTarget::File;
  settings.logDir = (folder_.path() / "log").string();
  settings.autoCreate = true;
  base::Logger::instance().startLog(settings);
  diagnoseLocalIpConfig({interfaceWith("192.168.1.5", 24)}, table(arpRow("192.168.1.1")),
                        "192.168.1.5");
  base::Logger::instance().stopLog();

  std::ifstream in(base::Logger::instance().logFilePath());
  const std::string log(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(log.find("cmd: interfaces ret: eth0 192.168.1.5/24"), std::string::npos) << log;
  EXPECT_NE(log.find("/arp ret: IP address"), std::string::npos) << log;
  EXPECT_NE(log.find("192.168.1.1      0x1"), std::string::npos) << log;
}

TEST_F(ConnectionDiagnosisTest, UtilsReadsTheBackEndAddressAndTheSystemTable) {
  // The process-wide back-end object is made here, on the GUI thread; the check runs on a
  // worker thread as the driver dialog runs it.
  BackendObject* backend = BackendObject::instance();
  backend->setLocalAddress(QStringLiteral("203.0.113.77"));
  setSystemRoot(QString::fromStdString(folder_.path().string()));
  fs::create_directories(folder_.path() / "proc/net");
  std::ofstream(folder_.path() / "proc/net/arp") << kArpHeading << arpRow("203.0.113.77");
  int result = -1;
  std::thread worker([&] { result = Utils::checkLocalIpConfig(); });
  worker.join();
  EXPECT_EQ(result, 1);
  fs::remove(folder_.path() / "proc/net/arp");
  const bool selfAssigned =
      diagnoseLocalIpConfig(systemNetworkInterfaces(), QString(), QString()) == 1;
  EXPECT_EQ(Utils::checkLocalIpConfig(), selfAssigned ? 1 : 2);
  setSystemRoot(QStringLiteral("/"));
}

TEST(ConnectionDiagnosisFixedTest, OtherPlatformChecksAnswerFixedValues) {
  EXPECT_EQ(Utils::checkGatewayConfig(), -1);
  EXPECT_EQ(Utils::checkFirewallEnabled(), 0);
  EXPECT_FALSE(Utils::setFirewallEnabled(true));
  EXPECT_EQ(Utils::checkAMDService(true), 0);
  EXPECT_EQ(Utils::checkAMDService(false), 0);
  EXPECT_FALSE(Utils::isProcessRunning(QStringLiteral("usbmuxd")));
  Utils::killUsbmuxd();
  Utils::StopAmdService();
  Utils::checkUsbmuxd();
}

}  // namespace
