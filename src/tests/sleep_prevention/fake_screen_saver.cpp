#include "fake_screen_saver.h"

#include <QDBusConnection>

#include <atomic>
#include <chrono>

#include "testsupport/child_process.h"

std::vector<FakeScreenSaver::Call> FakeScreenSaver::calls() const {
  std::lock_guard<std::mutex> lock(lock_);
  return calls_;
}

uint FakeScreenSaver::Inhibit(const QString& applicationName, const QString& reason) {
  uint cookie = 0;
  {
    std::lock_guard<std::mutex> lock(lock_);
    cookie = ++nextCookie_;
  }
  record(QStringLiteral("Inhibit"), {applicationName, reason});
  return cookie;
}

void FakeScreenSaver::UnInhibit(uint cookie) {
  record(QStringLiteral("UnInhibit"), {cookie});
}

void FakeScreenSaver::SimulateUserActivity() {
  record(QStringLiteral("SimulateUserActivity"), {});
}

void FakeScreenSaver::record(const QString& method, const QVariantList& arguments) {
  std::lock_guard<std::mutex> lock(lock_);
  calls_.push_back({method, arguments});
}

FakeScreenSaverService::FakeScreenSaverService(const QString& address)
    : fake_(new FakeScreenSaver) {
  static std::atomic<int> instances{0};
  connectionName_ = QStringLiteral("fake-screen-saver-%1").arg(++instances);
  fake_->moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(
      fake_,
      [this, address] {
        QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName_);
        registered_ = bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")) &&
                      bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), fake_,
                                         QDBusConnection::ExportAllSlots);
      },
      Qt::BlockingQueuedConnection);
}

FakeScreenSaverService::~FakeScreenSaverService() {
  QMetaObject::invokeMethod(
      fake_,
      [this] {
        QDBusConnection::disconnectFromBus(connectionName_);
        delete fake_;
      },
      Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

bool FakeScreenSaverService::waitForCalls(std::size_t count) const {
  return zeph::testing::waitUntil([&] { return fake_->calls().size() >= count; },
                                  std::chrono::seconds(10));
}
