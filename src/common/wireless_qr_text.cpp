#include "common/wireless_qr_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "device/remote_device_mgr.h"

namespace {

// The code as a JSON string literal, quotes included, so a quote or backslash in it cannot
// change the structure a scanning phone reads.
QString jsonStringLiteral(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

}  // namespace

QString makeWirelessQrJson() {
  CRemoteDevice device;
  if (!CRemoteDeviceMgr::getInstance()->getNativeDevInfo(device)) return {};
  return QStringLiteral("{\"device_type\": %1,\"device_id\": %2}")
      .arg(2)
      .arg(jsonStringLiteral(device.connectionCode));
}
