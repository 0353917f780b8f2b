#ifndef ZEPH_COMMON_LOCAL_ADDRESSES_H
#define ZEPH_COMMON_LOCAL_ADDRESSES_H

#include <QList>
#include <QString>
#include <QStringList>

#include "common/network_interface_info.h"

// This computer's usable IPv4 addresses, read afresh on every call: addresses of
// interfaces that are up, running, neither loopback nor point-to-point nor virtual, with
// 192.168.0.0/16 first (see filterLocalIPv4Addresses). May be empty.
QStringList getLocalHostAddresses();
// The first of them, or "127.0.0.1" when there is none.
QString getLocalHostAddress();
// All of them joined with ";"; empty when there is none.
QString getLocalHostAddressEx();
// The first of them, or empty. An IPv4 address text, not a hardware address.
QString getLocalMacAddress();

// True when `name` contains, ignoring case, "VMware", "Virtual", "Hyper-V" or "Default Switch".
bool isVirtualAdapterName(const QString& name);
// True for the names Linux gives its virtual interfaces: docker, veth, virbr, br-, tun, tap.
bool isLinuxVirtualInterfaceName(const QString& name);

// The address list built from `interfaces` instead of the system's.
QStringList localHostAddressesOf(const QList<NetworkInterfaceInfo>& interfaces);

#endif  // ZEPH_COMMON_LOCAL_ADDRESSES_H
