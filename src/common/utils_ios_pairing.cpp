#include <QJsonArray>

#include "base/log_msg.h"
#include "common/twinbond.h"
#include "common/utils.h"
#include "logger/Log.h"

namespace {

constexpr int kNothingToWorkWith = -2;

// One INFO line of the USB log.
#define USB_LOG() LogOut(__FILE__, __LINE__, 1).stream()

}  // namespace

int Utils::getUsbDeviceUdid(const QStringList&, QString& udid, const QString& serialNumber,
                            std::uint32_t wait) {
  const twinbond::Result list = twinbond::get_device_list(wait);
  USB_LOG() << "get_device_list" << list.status;
  if (list.status < 1) return list.status == 0 ? kNothingToWorkWith : static_cast<int>(list.status);
  USB_LOG() << "get_device_list" << (list.text ? list.text : "(null)");
  USB_LOG() << "serialNumber" << serialNumber.toStdString();
  if (!list.text) return kNothingToWorkWith;

  const QJsonArray devices = stringToJson(QByteArray(list.text)).toArray();
  int result = kNothingToWorkWith;
  for (const QJsonValue& element : devices) {
    const QString listed = element.toObject().value(QStringLiteral("Serial_number")).toString();
    if (listed.isEmpty()) continue;
    QString bare = listed;
    bare.remove(QLatin1Char('-'));
    if (bare.compare(serialNumber, Qt::CaseInsensitive) == 0) {
      udid = listed;
      USB_LOG() << "udid" << udid.toStdString();
      result = 0;
      break;
    }
  }
  twinbond::libtwinbond_free(list.text);
  return result;
}

int Utils::validatePairEx(QString& name, const QString& udid) {
  if (udid.isEmpty()) {
    LOG(WARNING) << "skip device_pair because UDID is empty";
    return kNothingToWorkWith;
  }
  const twinbond::Result paired = twinbond::device_pair(udid.toUtf8().constData());
  USB_LOG() << "r1" << paired.status;
  if (paired.status != 0) return static_cast<int>(paired.status);
  name = paired.text ? QString::fromUtf8(paired.text) : QString();
  USB_LOG() << "name" << name.toStdString();
  twinbond::libtwinbond_free(paired.text);
  return 0;
}

int Utils::getIosDeviceInfo(QJsonObject& info, const QString& udid) {
  const twinbond::Result answer = twinbond::device_info(udid.toUtf8().constData());
  USB_LOG() << "infoResult.r1" << answer.status;
  if (answer.status != 0) return static_cast<int>(answer.status);
  USB_LOG() << "infoResult.r0" << (answer.text ? answer.text : "(null)");
  info = stringToJson(QByteArray(answer.text)).toObject();
  twinbond::libtwinbond_free(answer.text);
  return 0;
}
