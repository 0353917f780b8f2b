#include "fake_network_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <atomic>

namespace {

QString keyOf(const QString& path, const QString& interface, const QString& name) {
  return path + QLatin1Char('|') + interface + QLatin1Char('|') + name;
}

}  // namespace

void FakePropertyTree::set(const QString& path, const QString& interface, const QString& name,
                           const QVariant& value) {
  std::lock_guard lock(lock_);
  values_.insert(keyOf(path, interface, name), value);
}

QString FakePropertyTree::introspect(const QString&) const { return {}; }

bool FakePropertyTree::handleMessage(const QDBusMessage& message,
                                     const QDBusConnection& connection) {
  if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties") ||
      message.member() != QLatin1String("Get") || message.arguments().size() != 2) {
    return false;
  }
  const QString key = keyOf(message.path(), message.arguments()[0].toString(),
                            message.arguments()[1].toString());
  QVariant value;
  {
    std::lock_guard lock(lock_);
    value = values_.value(key);
  }
  if (!value.isValid()) {
    connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                             key));
    return true;
  }
  connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
  return true;
}

FakeNetworkManagerService::FakeNetworkManagerService(const QString& address)
    : tree_(new FakePropertyTree) {
  static std::atomic<int> instances{0};
  connectionName_ = QStringLiteral("fake-network-manager-%1").arg(++instances);
  tree_->moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(
      tree_,
      [this, address] {
        QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName_);
        registered_ =
            bus.registerService(QStringLiteral("org.freedesktop.NetworkManager")) &&
            bus.registerVirtualObject(QStringLiteral("/org/freedesktop"), tree_,
                                      QDBusConnection::SubPath);
      },
      Qt::BlockingQueuedConnection);
}

FakeNetworkManagerService::~FakeNetworkManagerService() {
  QMetaObject::invokeMethod(
      tree_,
      [this] {
        QDBusConnection::disconnectFromBus(connectionName_);
        delete tree_;
      },
      Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

void FakeNetworkManagerService::setPrimaryConnection(const QString& type, const QByteArray& ssid) {
  const QString active = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/3");
  const QString accessPoint = QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/7");
  tree_->set(QStringLiteral("/org/freedesktop/NetworkManager"),
             QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("PrimaryConnection"),
             QVariant::fromValue(QDBusObjectPath(active)));
  tree_->set(active, QStringLiteral("org.freedesktop.NetworkManager.Connection.Active"),
             QStringLiteral("Type"), type);
  tree_->set(active, QStringLiteral("org.freedesktop.NetworkManager.Connection.Active"),
             QStringLiteral("SpecificObject"), QVariant::fromValue(QDBusObjectPath(accessPoint)));
  tree_->set(accessPoint, QStringLiteral("org.freedesktop.NetworkManager.AccessPoint"),
             QStringLiteral("Ssid"), ssid);
}
