// Record settings (group RecordSetting).
#include "config/settings.h"

namespace {
const QString kGroup = QStringLiteral("RecordSetting");
const QString kMicrophoneName = QStringLiteral("microphoneName");
}  // namespace

QString Settings::getRecordSettingMicrophoneName() const {
  return getConfigValueFromFile(kGroup, kMicrophoneName, QString()).toString();
}

void Settings::setRecordSettingMicrophoneName(const QString& name) {
  setConfigValueToFile(kGroup, kMicrophoneName, name);
}
