#ifndef ZEPH_COMMON_BACKEND_OBJECT_H
#define ZEPH_COMMON_BACKEND_OBJECT_H

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class BackendObjectPrivate;

// Where the back-end state object gets its machine facts; the defaults ask the system.
struct BackendSources {
  // This computer's usable IPv4 addresses, the preferred one first.
  std::function<QStringList()> localAddresses;
  // The Wi-Fi name as UTF-8, asked on a thread of the global pool.
  std::function<std::string()> wifiName;
  std::chrono::milliseconds refreshInterval{3500};

  static BackendSources system();
};

// The machine facts that pages and managers show: the local address and addresses
// (refreshed on a timer), the Wi-Fi name (looked up in the background after the address
// changed), the display host name and the DNS-SD service state. Lives on the GUI thread;
// its getters may be called from any thread.
class BackendObject : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString localAddress READ localAddress NOTIFY localAddressChanged)
  Q_PROPERTY(QString wifiName READ wifiName NOTIFY wifiNameChanged)

 public:
  // The process-wide object, made on first use (which must be on the GUI thread) without
  // a parent; `parent` is not used.
  static BackendObject* instance(QObject* parent = nullptr);

  explicit BackendObject(QObject* parent = nullptr);
  BackendObject(BackendSources sources, QObject* parent = nullptr);
  ~BackendObject() override;

  QString localAddress() const;
  QList<QString> localAddresses() const;
  QString wifiName() const;
  QString androidAPKUrl() const;
  QString getHostName() const;

  // Each stores its value and emits its change signal, unless the value is the stored one.
  void setLocalAddress(const QString& address);
  void setLocalAddresses(const QList<QString>& addresses);
  void setWifiName(const QString& name);

  // Logical to physical pixels at the first screen's device pixel ratio, cut toward zero.
  QSize toPhysical(const QSize& size) const;
  int toPhysical(int value) const;
  static QSize toPhysical(const QSize& size, double ratio);
  static int toPhysical(int value, double ratio);

  bool checkLockdownFolder() const;

  // Leads to one signal_bonjourServiceState(0), from a task of the global thread pool.
  Q_INVOKABLE void checkBonjourServiceState();
  Q_INVOKABLE qint64 currentSecsSinceEpoch() const;

 signals:
  void localAddressChanged(QString address);
  void localAddressesChanged(QList<QString> addresses);
  void wifiNameChanged(QString name);
  void focusWindowChanged(QWindow* window);
  void windowPosChanging();
  void signal_bonjourServiceState(int state);

 private:
  void refresh();
  void startWifiLookup();

  std::shared_ptr<BackendObjectPrivate> d_;
};

#endif  // ZEPH_COMMON_BACKEND_OBJECT_H
