#include "common/usb_device_info.h"

namespace {

QString line(const char* label, const QString& value) {
  return QStringLiteral("\t%1: %2\n").arg(QString::fromLatin1(label), 20).arg(value);
}

QString hex4(std::int32_t value) {
  return QStringLiteral("%1").arg(static_cast<uint>(value), 4, 16, QLatin1Char('0')).toUpper();
}

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

QDebug operator<<(QDebug debug, const USBDeviceInfo& info) {
  QString text = QStringLiteral("\n");
  text += line("instanceId", info.instanceId);
  text += line("className", info.className);
  text += line("device vid pid", hex4(info.vid) + QLatin1Char(':') + hex4(info.pid));
  text += line("driver", QStringLiteral("%1(%2)").arg(info.service, info.driver));
  text += line("hardwareId", info.hardwareId);
  text += line("compatibleId", info.compatibleId);
  text += line("mfg", info.mfg);
  text += line("deviceDesc", info.deviceDesc);
  text += line("isComposite", flag(info.isComposite));
  text += line("isCompositeParent", flag(info.isCompositeParent));
  text += line("upperFilters", info.upperFilters);
  text += line("lowerFilters", info.lowerFilters);
  text += line("parentInstanceId", info.parentInstanceId);
  QDebugStateSaver saver(debug);
  debug.noquote().nospace() << text;
  return debug;
}
