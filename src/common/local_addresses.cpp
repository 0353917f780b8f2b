#include "common/local_addresses.h"

#include <QHostAddress>

#include "common/local_address_filter.h"

namespace {

bool isUsableInterface(const NetworkInterfaceInfo& interface) {
  const auto flags = interface.flags;
  return interface.valid && flags.testFlag(QNetworkInterface::IsUp) &&
         flags.testFlag(QNetworkInterface::IsRunning) &&
         !flags.testFlag(QNetworkInterface::IsLoopBack) &&
         !flags.testFlag(QNetworkInterface::IsPointToPoint) &&
         !isVirtualAdapterName(interface.humanReadableName) &&
         !isLinuxVirtualInterfaceName(interface.name);
}

}  // namespace

bool isVirtualAdapterName(const QString& name) {
  static const char* const kMarks[] = {"VMware", "Virtual", "Hyper-V", "Default Switch"};
  for (const char* mark : kMarks) {
    if (name.contains(QLatin1String(mark), Qt::CaseInsensitive)) return true;
  }
  return false;
}

bool isLinuxVirtualInterfaceName(const QString& name) {
  static const char* const kPrefixes[] = {"docker", "veth", "virbr", "br-", "tun", "tap"};
  for (const char* prefix : kPrefixes) {
    if (name.startsWith(QLatin1String(prefix))) return true;
  }
  return false;
}

QStringList localHostAddressesOf(const QList<NetworkInterfaceInfo>& interfaces) {
  QList<QHostAddress> addresses;
  for (const NetworkInterfaceInfo& interface : interfaces) {
    if (!isUsableInterface(interface)) continue;
    for (const QNetworkAddressEntry& entry : interface.addresses) addresses.append(entry.ip());
  }
  return filterLocalIPv4Addresses(addresses);
}

QStringList getLocalHostAddresses() { return localHostAddressesOf(systemNetworkInterfaces()); }

QString getLocalHostAddress() {
  const QStringList addresses = getLocalHostAddresses();
  return addresses.isEmpty() ? QStringLiteral("127.0.0.1") : addresses.first();
}

QString getLocalHostAddressEx() { return getLocalHostAddresses().join(QLatin1Char(';')); }

QString getLocalMacAddress() {
  const QStringList addresses = getLocalHostAddresses();
  return addresses.isEmpty() ? QString() : addresses.first();
}
