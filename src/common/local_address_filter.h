#ifndef ZEPH_COMMON_LOCAL_ADDRESS_FILTER_H
#define ZEPH_COMMON_LOCAL_ADDRESS_FILTER_H

#include <QHostAddress>
#include <QList>
#include <QStringList>

// The usable IPv4 addresses among `addresses`, as dotted texts without duplicates:
// addresses in 192.168.0.0/16 first, then the others, each group in input order. Null,
// any, loopback, link-local, multicast and broadcast addresses and IPv6 are left out.
// The first entry is what the program calls its local host address.
QStringList filterLocalIPv4Addresses(const QList<QHostAddress>& addresses);

#endif  // ZEPH_COMMON_LOCAL_ADDRESS_FILTER_H
