#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QString>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/os_sleep_manager.h"
#include "fake_screen_saver.h"
#include "testsupport/captured_run.h"
#include "testsupport/session_bus.h"

namespace {

// A private session bus for the whole program, set before anything opens the session bus,
// and the application object Qt's D-Bus module expects.
class SessionBusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string why;
    bus_ = zeph::testing::SessionBus::start(&why);
    ASSERT_NE(bus_, nullptr) << why;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->address().c_str(), 1);
    static int argc = 1;
    static char name[] = "sleep_prevention_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QCoreApplication>(argc, argv);
  }
  void TearDown() override {
    application_.reset();
    bus_.reset();
  }

  static QString address() { return QString::fromStdString(bus_->address()); }

 private:
  static inline std::unique_ptr<zeph::testing::SessionBus> bus_;
  std::unique_ptr<QCoreApplication> application_;
};

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new SessionBusEnvironment);

// The debug messages the sleep manager writes, collected for the duration of a test.
class DebugMessages {
 public:
  DebugMessages() {
    std::lock_guard<std::mutex> lock(lock_);
    messages_.clear();
    previous_ = qInstallMessageHandler(&DebugMessages::handle);
  }
  ~DebugMessages() { qInstallMessageHandler(previous_); }

  static std::vector<QString> take() {
    std::lock_guard<std::mutex> lock(lock_);
    return std::exchange(messages_, {});
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg) return;
    std::lock_guard<std::mutex> lock(lock_);
    messages_.push_back(text);
  }

  static inline std::mutex lock_;
  static inline std::vector<QString> messages_;
  QtMessageHandler previous_ = nullptr;
};

using Messages = std::vector<QString>;

class OsSleepManagerTest : public ::testing::Test {
 protected:
  DebugMessages messages_;
};

TEST_F(OsSleepManagerTest, OneInhibitCarriesTheReasonAndReleaseHandsItsCookieBack) {
  FakeScreenSaverService service(SessionBusEnvironment::address());
  ASSERT_TRUE(service.registered());
  OsSleepManager manager(QDBusConnection::sessionBus());

  EXPECT_TRUE(manager.preventSleep("Application requires screen on"));
  EXPECT_TRUE(manager.preventSleep("Application requires screen on"));
  EXPECT_TRUE(manager.allowSleep());
  EXPECT_TRUE(manager.allowSleep());

  const auto calls = service.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "Inhibit");
  EXPECT_EQ(calls[0].arguments,
            (QVariantList{QStringLiteral("sleep_prevention_tests"),
                          QStringLiteral("Application requires screen on")}));
  EXPECT_EQ(calls[1].method, "UnInhibit");
  EXPECT_EQ(calls[1].arguments, QVariantList{42u});
  EXPECT_EQ(DebugMessages::take(),
            (Messages{"Successfully prevented sleep. Assertion ID: 42", "Already preventing sleep.",
                      "Successfully released sleep assertion.",
                      "Not preventing sleep, nothing to release."}));
}

TEST_F(OsSleepManagerTest, WakeDeclaresUserActivityOnce) {
  FakeScreenSaverService service(SessionBusEnvironment::address());
  OsSleepManager manager(QDBusConnection::sessionBus());
  EXPECT_TRUE(manager.wakeMacScreenByUserActivity(nullptr));
  const auto calls = service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "SimulateUserActivity");
  EXPECT_TRUE(DebugMessages::take().empty());
}

TEST_F(OsSleepManagerTest, MissingServiceOrReasonFailsWithTheFailureLine) {
  OsSleepManager manager(QDBusConnection::sessionBus());
  EXPECT_FALSE(manager.preventSleep("Application requires screen on"));
  EXPECT_FALSE(manager.preventSleep(nullptr));
  EXPECT_FALSE(manager.preventSleep("\xff\xfe"));
  EXPECT_FALSE(manager.wakeMacScreenByUserActivity("Screen cast connected"));
  EXPECT_TRUE(manager.allowSleep());
  EXPECT_EQ(DebugMessages::take(),
            (Messages{"Failed to create sleep assertion. Error: "
                      "org.freedesktop.DBus.Error.ServiceUnknown",
                      "Failed to create CFString for reason.",
                      "Failed to create CFString for reason.",
                      "Not preventing sleep, nothing to release."}));
}

TEST_F(OsSleepManagerTest, FailedReleaseKeepsTheCookieForTheNextTry) {
  OsSleepManager manager(QDBusConnection::sessionBus());
  {
    FakeScreenSaverService service(SessionBusEnvironment::address());
    ASSERT_TRUE(manager.preventSleep("cast"));
  }
  EXPECT_FALSE(manager.allowSleep());
  FakeScreenSaverService service(SessionBusEnvironment::address());
  EXPECT_TRUE(manager.allowSleep());
  const auto calls = service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "UnInhibit");
  EXPECT_EQ(calls[0].arguments, QVariantList{42u});
  const Messages messages = DebugMessages::take();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1],
            "Failed to release sleep assertion. Error: org.freedesktop.DBus.Error.ServiceUnknown");
}

TEST_F(OsSleepManagerTest, CallersOnSeveralThreadsNeverHoldTwoCookies) {
  FakeScreenSaverService service(SessionBusEnvironment::address());
  OsSleepManager manager(QDBusConnection::sessionBus());
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&manager] {
      for (int i = 0; i < 10; ++i) {
        manager.preventSleep("cast");
        manager.allowSleep();
      }
    });
  }
  for (auto& caller : callers) caller.join();
  manager.allowSleep();

  const auto calls = service.calls();
  ASSERT_FALSE(calls.empty());
  ASSERT_EQ(calls.size() % 2, 0u);
  for (std::size_t i = 0; i < calls.size(); i += 2) {
    EXPECT_EQ(calls[i].method, "Inhibit");
    EXPECT_EQ(calls[i + 1].method, "UnInhibit");
  }
}

TEST_F(OsSleepManagerTest, NormalExitHandsAHeldCookieBack) {
  FakeScreenSaverService service(SessionBusEnvironment::address());
  const auto run = zeph::testing::runCaptured({SLEEP_EXIT_PROBE_PATH});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(service.waitForCalls(2)) << run.err;
  const auto calls = service.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "Inhibit");
  EXPECT_EQ(calls[1].method, "UnInhibit");
  EXPECT_EQ(calls[1].arguments, QVariantList{42u});
  EXPECT_NE(run.err.find("Successfully released sleep assertion."), std::string::npos) << run.err;
}

}  // namespace
