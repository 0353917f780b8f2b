#ifndef ZEPH_TESTS_SLEEP_PREVENTION_FAKE_SCREEN_SAVER_H
#define ZEPH_TESTS_SLEEP_PREVENTION_FAKE_SCREEN_SAVER_H

#include <QObject>
#include <QString>
#include <QThread>
#include <QVariantList>

#include <mutex>
#include <vector>

// What a desktop's screen saver service answers on org.freedesktop.ScreenSaver, recording
// every call it gets.
class FakeScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  struct Call {
    QString method;
    QVariantList arguments;
  };

  std::vector<Call> calls() const;

 public slots:
  uint Inhibit(const QString& applicationName, const QString& reason);
  void UnInhibit(uint cookie);
  void SimulateUserActivity();

 private:
  void record(const QString& method, const QVariantList& arguments);

  mutable std::mutex lock_;
  std::vector<Call> calls_;
  uint nextCookie_ = 41;
};

// The fake on the bus at `address` under the service's well-known name, answering on a
// thread of its own so the test thread can make blocking calls to it. Leaving the bus on
// destruction takes the name away again.
class FakeScreenSaverService {
 public:
  explicit FakeScreenSaverService(const QString& address);
  ~FakeScreenSaverService();
  FakeScreenSaverService(const FakeScreenSaverService&) = delete;
  FakeScreenSaverService& operator=(const FakeScreenSaverService&) = delete;

  bool registered() const { return registered_; }
  std::vector<FakeScreenSaver::Call> calls() const { return fake_->calls(); }
  // Waits until at least `count` calls have arrived.
  bool waitForCalls(std::size_t count) const;

 private:
  QThread thread_;
  FakeScreenSaver* fake_;
  QString connectionName_;
  bool registered_ = false;
};

#endif  // ZEPH_TESTS_SLEEP_PREVENTION_FAKE_SCREEN_SAVER_H
