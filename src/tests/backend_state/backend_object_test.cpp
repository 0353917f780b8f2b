#include <gtest/gtest.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QScreen>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "common/backend_object.h"
#include "config/lang_mgr.h"
#include "tests/fixtures/qt_application_environment.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<QGuiApplication>);

constexpr int kWaitMs = static_cast<int>(zeph::testing::allowed(10s).count());

// Addresses and Wi-Fi names that the test changes while the object runs; the Wi-Fi source
// runs on pool threads, so both sit behind a lock.
class FakeMachine {
 public:
  void setAddresses(const QStringList& addresses) {
    std::lock_guard lock(lock_);
    addresses_ = addresses;
  }
  void setWifiName(const std::string& name) {
    std::lock_guard lock(lock_);
    wifiName_ = name;
  }
  int wifiLookups() const { return wifiLookups_; }

  BackendSources sources(std::chrono::milliseconds interval) {
    return {[this] {
              std::lock_guard lock(lock_);
              return addresses_;
            },
            [this] {
              ++wifiLookups_;
              std::lock_guard lock(lock_);
              return wifiName_;
            },
            interval};
  }

 private:
  std::mutex lock_;
  QStringList addresses_;
  std::string wifiName_;
  std::atomic<int> wifiLookups_{0};
};

TEST(BackendObjectTest, StartsWithTheMachineFacts) {
  FakeMachine machine;
  machine.setAddresses({"192.168.1.7", "10.0.0.5"});
  BackendObject backend(machine.sources(1h));
  EXPECT_EQ(backend.localAddress(), "192.168.1.7");
  EXPECT_EQ(backend.localAddresses(), (QList<QString>{"192.168.1.7", "10.0.0.5"}));
  EXPECT_EQ(backend.wifiName(), "");
  EXPECT_EQ(backend.androidAPKUrl(), "");
  EXPECT_EQ(backend.getHostName(), CLangMgr::getToolsName() + "-" + QSysInfo::machineHostName());
  EXPECT_TRUE(backend.checkLockdownFolder());
  EXPECT_EQ(backend.property("localAddress").toString(), "192.168.1.7");
  EXPECT_EQ(backend.property("wifiName").toString(), "");
  EXPECT_NEAR(double(backend.currentSecsSinceEpoch()), double(QDateTime::currentSecsSinceEpoch()), 5);
}

TEST(BackendObjectTest, SettersSignalOnlyChanges) {
  FakeMachine machine;
  BackendObject backend(machine.sources(1h));
  QSignalSpy address(&backend, &BackendObject::localAddressChanged);
  QSignalSpy addresses(&backend, &BackendObject::localAddressesChanged);
  QSignalSpy wifi(&backend, &BackendObject::wifiNameChanged);
  backend.setLocalAddress("10.0.0.9");
  backend.setLocalAddress("10.0.0.9");
  backend.setLocalAddresses({"10.0.0.9"});
  backend.setLocalAddresses({"10.0.0.9"});
  backend.setWifiName("Office");
  backend.setWifiName("Office");
  EXPECT_EQ(address.count(), 1);
  EXPECT_EQ(addresses.count(), 1);
  ASSERT_EQ(wifi.count(), 1);
  EXPECT_EQ(wifi.first().first().toString(), "Office");
}

TEST(BackendObjectTest, AddressChangeLeadsToOneWifiLookup) {
  FakeMachine machine;
  machine.setWifiName("HomeNet");
  BackendObject backend(machine.sources(20ms));
  QSignalSpy address(&backend, &BackendObject::localAddressChanged);
  QSignalSpy wifi(&backend, &BackendObject::wifiNameChanged);

  // No address: no lookup.
  QTest::qWait(100);
  EXPECT_EQ(machine.wifiLookups(), 0);

  machine.setAddresses({"192.168.1.7"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return wifi.count() == 1; }, kWaitMs));
  EXPECT_EQ(address.count(), 1);
  EXPECT_EQ(backend.wifiName(), "HomeNet");
  EXPECT_EQ(wifi.first().first().toString(), "HomeNet");

  // The same address on later ticks starts no further lookup.
  QTest::qWait(200);
  EXPECT_EQ(machine.wifiLookups(), 1);
  EXPECT_EQ(address.count(), 1);

  // Moving to another network: a new address, then the new Wi-Fi name.
  machine.setWifiName("Cafe");
  machine.setAddresses({"10.20.0.3"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return wifi.count() == 2; }, kWaitMs));
  EXPECT_EQ(address.count(), 2);
  EXPECT_EQ(backend.localAddress(), "10.20.0.3");
  EXPECT_EQ(backend.wifiName(), "Cafe");
  EXPECT_EQ(machine.wifiLookups(), 2);
}

TEST(BackendObjectTest, LateWifiAnswerAfterTheObjectIsGoneDoesNothing) {
  FakeMachine machine;
  machine.setAddresses({"192.168.1.7"});
  std::atomic<bool> release{false};
  std::atomic<bool> asked{false};
  auto sources = machine.sources(10ms);
  sources.wifiName = [&] {
    asked = true;
    while (!release) QThread::msleep(5);
    return std::string("late");
  };
  {
    BackendObject backend(sources);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.load(); }, kWaitMs));
  }
  release = true;
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();  // the answer would arrive here
  SUCCEED();
}

TEST(BackendObjectTest, LocalAddressReadFromAnotherThreadWhileItChanges) {
  FakeMachine machine;
  BackendObject backend(machine.sources(1h));
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done) {
      const QString address = backend.localAddress();
      ASSERT_TRUE(address.isEmpty() || address.startsWith("10.0.0."));
    }
  });
  for (int i = 0; i < 2000; ++i) backend.setLocalAddress(QStringLiteral("10.0.0.%1").arg(i % 250));
  done = true;
  reader.join();
}

TEST(BackendObjectTest, EachServiceCheckAnswersOnce) {
  FakeMachine machine;
  BackendObject backend(machine.sources(1h));
  QSignalSpy state(&backend, &BackendObject::signal_bonjourServiceState);
  backend.checkBonjourServiceState();
  QMetaObject::invokeMethod(&backend, "checkBonjourServiceState");
  ASSERT_TRUE(QTest::qWaitFor([&] { return state.count() == 2; }, kWaitMs));
  QThreadPool::globalInstance()->waitForDone();
  QTest::qWait(50);
  ASSERT_EQ(state.count(), 2);
  EXPECT_EQ(state[0].first().toInt(), 0);
  EXPECT_EQ(state[1].first().toInt(), 0);
}

TEST(BackendObjectTest, PhysicalPixels) {
  EXPECT_EQ(BackendObject::toPhysical(QSize(101, 51), 2.0), QSize(202, 102));
  EXPECT_EQ(BackendObject::toPhysical(3, 1.5), 4);
  EXPECT_EQ(BackendObject::toPhysical(5, 1.25), 6) << "cut toward zero";
  FakeMachine machine;
  BackendObject backend(machine.sources(1h));
  const double ratio = QGuiApplication::screens().first()->devicePixelRatio();
  EXPECT_EQ(backend.toPhysical(QSize(101, 51)), QSize(int(101 * ratio), int(51 * ratio)));
  EXPECT_EQ(backend.toPhysical(7), int(7 * ratio));
}

TEST(BackendObjectTest, RelaysFocusWindowChanges) {
  FakeMachine machine;
  BackendObject backend(machine.sources(1h));
  QSignalSpy focus(&backend, &BackendObject::focusWindowChanged);
  QWindow window;
  window.show();
  window.requestActivate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !focus.isEmpty(); }, kWaitMs));
  EXPECT_EQ(focus.last().first().value<QWindow*>(), &window);
}

}  // namespace
