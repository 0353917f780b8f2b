#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>

#include <cstdlib>
#include <memory>

#include "common/wifi_name.h"
#include "fake_network_manager.h"
#include "tests/fixtures/qt_application_environment.h"
#include "testsupport/session_bus.h"

namespace {

// A private bus for the fake NetworkManager, and the application object Qt's D-Bus module
// expects.
class BusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string why;
    bus_ = zeph::testing::SessionBus::start(&why);
    ASSERT_NE(bus_, nullptr) << why;
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus_->address().c_str(), 1);
  }
  void TearDown() override { bus_.reset(); }

  static QString address() { return QString::fromStdString(bus_->address()); }

 private:
  static inline std::unique_ptr<zeph::testing::SessionBus> bus_;
};

[[maybe_unused]] auto* const kBus = ::testing::AddGlobalTestEnvironment(new BusEnvironment);
[[maybe_unused]] auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<QCoreApplication>);

QDBusConnection clientBus() {
  return QDBusConnection::connectToBus(BusEnvironment::address(), QStringLiteral("wifi-client"));
}

TEST(WifiNameTest, NameOfTheWirelessPrimaryConnection) {
  FakeNetworkManagerService service(BusEnvironment::address());
  ASSERT_TRUE(service.registered());
  struct Case {
    const char* why;
    QString type;
    QByteArray ssid;
    std::string expected;
  };
  const Case cases[] = {
      {"a Wi-Fi connection", "802-11-wireless", "HomeNet", "HomeNet"},
      {"a name in UTF-8", "802-11-wireless", "咖啡馆 5G", "咖啡馆 5G"},
      {"a connection by cable only", "802-3-ethernet", "HomeNet", ""},
      {"an SSID that is not UTF-8", "802-11-wireless", QByteArray("\xff\xfe", 2), ""},
  };
  for (const Case& c : cases) {
    service.setPrimaryConnection(c.type, c.ssid);
    EXPECT_EQ(getCurrentWiFiNameOn(clientBus()), c.expected) << c.why;
  }
}

TEST(WifiNameTest, EmptyWithoutPrimaryConnection) {
  FakeNetworkManagerService service(BusEnvironment::address());
  ASSERT_TRUE(service.registered());
  service.tree().set("/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager",
                     "PrimaryConnection", QVariant::fromValue(QDBusObjectPath("/")));
  EXPECT_EQ(getCurrentWiFiNameOn(clientBus()), "");
}

// The system bus is where NetworkManager lives; here it is the private bus.
TEST(WifiNameTest, AsksTheSystemBus) {
  FakeNetworkManagerService service(BusEnvironment::address());
  ASSERT_TRUE(service.registered());
  service.setPrimaryConnection("802-11-wireless", "Office");
  EXPECT_EQ(getCurrentWiFiName(), "Office");
}

TEST(WifiNameTest, EmptyWithoutNetworkManager) {
  EXPECT_EQ(getCurrentWiFiNameOn(clientBus()), "");
}

}  // namespace
