#ifndef ZEPH_TESTS_MACHINE_ADDRESSES_FAKE_NETWORK_MANAGER_H
#define ZEPH_TESTS_MACHINE_ADDRESSES_FAKE_NETWORK_MANAGER_H

#include <QDBusVirtualObject>
#include <QMap>
#include <QString>
#include <QThread>
#include <QVariant>

#include <mutex>

// Answers org.freedesktop.DBus.Properties.Get under the NetworkManager service name from a
// table of (object path, interface, property) -> value, as NetworkManager would.
class FakePropertyTree : public QDBusVirtualObject {
  Q_OBJECT

 public:
  void set(const QString& path, const QString& interface, const QString& name,
           const QVariant& value);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  mutable std::mutex lock_;
  QMap<QString, QVariant> values_;  // "path|interface|name"
};

// The fake on the bus at `address`, answering on a thread of its own so the test thread can
// make blocking calls to it. Leaving the bus on destruction takes the name away again.
class FakeNetworkManagerService {
 public:
  explicit FakeNetworkManagerService(const QString& address);
  ~FakeNetworkManagerService();
  FakeNetworkManagerService(const FakeNetworkManagerService&) = delete;
  FakeNetworkManagerService& operator=(const FakeNetworkManagerService&) = delete;

  bool registered() const { return registered_; }
  FakePropertyTree& tree() { return *tree_; }

  // A primary connection of `type` whose access point has `ssid`.
  void setPrimaryConnection(const QString& type, const QByteArray& ssid);

 private:
  QThread thread_;
  FakePropertyTree* tree_;
  QString connectionName_;
  bool registered_ = false;
};

#endif  // ZEPH_TESTS_MACHINE_ADDRESSES_FAKE_NETWORK_MANAGER_H
