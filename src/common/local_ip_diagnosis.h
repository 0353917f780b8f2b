#ifndef ZEPH_COMMON_LOCAL_IP_DIAGNOSIS_H
#define ZEPH_COMMON_LOCAL_IP_DIAGNOSIS_H

#include <QList>
#include <QString>

#include "common/network_interface_info.h"

// The driver dialog's check of the local IP configuration, over the given interfaces and
// neighbour table (the format of /proc/net/arp):
// 1 when an interface has a self-assigned address (169.254.0.0/16 with prefix 16) or a
// neighbour's entry claims `localAddress` (compared exactly), 2 when the table cannot be
// read, else 0. What was read is written to the main log at DEBUG.
int diagnoseLocalIpConfig(const QList<NetworkInterfaceInfo>& interfaces,
                          const QString& neighbourTablePath, const QString& localAddress);

#endif  // ZEPH_COMMON_LOCAL_IP_DIAGNOSIS_H
