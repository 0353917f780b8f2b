#include "common/local_address_filter.h"

namespace {

bool isUsable(const QHostAddress& address) {
  return !address.isNull() && address.protocol() == QAbstractSocket::IPv4Protocol &&
         address != QHostAddress(QHostAddress::AnyIPv4) && !address.isLoopback() &&
         !address.isLinkLocal() && !address.isMulticast() && !address.isBroadcast();
}

}  // namespace

QStringList filterLocalIPv4Addresses(const QList<QHostAddress>& addresses) {
  static const QPair<QHostAddress, int> kPreferredRange =
      QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16"));
  QStringList preferred;
  QStringList others;
  for (const QHostAddress& address : addresses) {
    if (!isUsable(address)) {
      continue;
    }
    const QString text = address.toString();
    if (preferred.contains(text) || others.contains(text)) {
      continue;
    }
    (address.isInSubnet(kPreferredRange) ? preferred : others).append(text);
  }
  return preferred + others;
}
