#include "common/local_ip_diagnosis.h"

#include <QFile>
#include <QHostAddress>
#include <QStringList>

#include "base/log_msg.h"

namespace {

const QPair<QHostAddress, int> kLinkLocalRange =
    QHostAddress::parseSubnet(QStringLiteral("169.254.0.0/16"));

// One line per interface address, as an address listing shows them.
QString describe(const QList<NetworkInterfaceInfo>& interfaces) {
  QStringList lines;
  for (const NetworkInterfaceInfo& interface : interfaces) {
    for (const QNetworkAddressEntry& entry : interface.addresses) {
      lines.append(QStringLiteral("%1 %2/%3")
                       .arg(interface.name, entry.ip().toString())
                       .arg(entry.prefixLength()));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

bool hasSelfAssignedAddress(const QList<NetworkInterfaceInfo>& interfaces) {
  for (const NetworkInterfaceInfo& interface : interfaces) {
    for (const QNetworkAddressEntry& entry : interface.addresses) {
      if (entry.ip().isInSubnet(kLinkLocalRange) && entry.prefixLength() == 16) return true;
    }
  }
  return false;
}

// True when a row of the table (after its heading) has `address` in its address column.
bool neighbourClaims(const QString& table, const QString& address) {
  const QStringList rows = table.split(QLatin1Char('\n'));
  for (qsizetype i = 1; i < rows.size(); ++i) {
    const QStringList columns = rows[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!columns.isEmpty() && columns.first() == address) return true;
  }
  return false;
}

}  // namespace

int diagnoseLocalIpConfig(const QList<NetworkInterfaceInfo>& interfaces,
                          const QString& neighbourTablePath, const QString& localAddress) {
  LOG_AT(base::LS_DEBUG) << "cmd: interfaces ret:" << describe(interfaces).toStdString();
  if (hasSelfAssignedAddress(interfaces)) return 1;

  QFile file(neighbourTablePath);
  if (!file.open(QIODevice::ReadOnly)) {
    LOG_AT(base::LS_DEBUG) << "cmd: " + neighbourTablePath.toStdString() + " ret:"
                           << file.errorString().toStdString();
    return 2;
  }
  const QString table = QString::fromUtf8(file.readAll());
  LOG_AT(base::LS_DEBUG) << "cmd: " + neighbourTablePath.toStdString() + " ret:"
                         << table.toStdString();
  if (!localAddress.isEmpty() && neighbourClaims(table, localAddress)) return 1;
  return 0;
}
