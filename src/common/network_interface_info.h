#ifndef ZEPH_COMMON_NETWORK_INTERFACE_INFO_H
#define ZEPH_COMMON_NETWORK_INTERFACE_INFO_H

#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>

// What the address and diagnosis functions need of one network interface, as a value that
// tests can build (QNetworkInterface has no public way to make one).
struct NetworkInterfaceInfo {
  QString name;               // the system's name, such as eth0 or docker0
  QString humanReadableName;  // the name shown to people
  bool valid = true;
  QNetworkInterface::InterfaceFlags flags;
  QList<QNetworkAddressEntry> addresses;
};

// The system's interfaces in the order it reports them.
QList<NetworkInterfaceInfo> systemNetworkInterfaces();

#endif  // ZEPH_COMMON_NETWORK_INTERFACE_INFO_H
