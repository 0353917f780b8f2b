// Per-device values: DevicesSetting.ini, one group per device.
#include <QUrl>

#include "config/private_settings_file.h"
#include "config/settings.h"

namespace {

const QString kClarityLevel = QStringLiteral("clarityLevel");
const QString kFPSLevel = QStringLiteral("FPSLevel");
const QString kAutoClarityEnabled = QStringLiteral("autoClarityEnabled");
const QString kVirtualCameraShowMode = QStringLiteral("virtualCameraShowMode");
const QString kIsMaximized = QStringLiteral("isMaximized");
const QString kIsFullScreen = QStringLiteral("isFullScreen");
const QString kScreenGeometry = QStringLiteral("screenGeometry");
const QString kVolume = QStringLiteral("volume");
const QString kToolbarFolded = QStringLiteral("toolbarFolded");
const QString kScreenHMirror = QStringLiteral("screenHMirror");

const DevicesSetting kNewDevice;

}  // namespace

QString Settings::deviceGroup(const QString& deviceId) {
  // Identifiers come from peers. '/' and '\' would nest or reach another group, so they are
  // encoded, and '%' too so that no identifier can pose as another's encoded form. Everything
  // else stays as it is: the group is the identifier itself, where other versions look for it.
  static const QByteArray kKeptAsIs = [] {
    QByteArray kept = " !\"#$&'()*+,:;<=>?@[]^`{|}";
    for (int byte = 0x80; byte <= 0xFF; ++byte) kept += static_cast<char>(byte);  // UTF-8
    return kept;
  }();
  return QString::fromUtf8(QUrl::toPercentEncoding(deviceId, kKeptAsIs));
}

QVariant Settings::getDeviceConfigValueFromFile(const QString& deviceId, const QString& key,
                                                const QVariant& defaultValue) const {
  QSettings file(getDevicesSettingFile(), QSettings::IniFormat);
  file.setAtomicSyncRequired(true);
  file.beginGroup(deviceGroup(deviceId));
  QVariant value = file.value(key, defaultValue);
  file.endGroup();
  return value;
}

void Settings::setDeviceConfigValueToFile(const QString& deviceId, const QString& key,
                                          const QVariant& value) {
  const QString path = getDevicesSettingFile();
  makePrivateSettingsFile(path);
  QSettings file(path, QSettings::IniFormat);
  file.setAtomicSyncRequired(true);
  file.beginGroup(deviceGroup(deviceId));
  file.setValue(key, value);
  file.endGroup();
  checkSettingsWrite(file, deviceGroup(deviceId), key);
}

int Settings::getDeviceClarityLevel(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kClarityLevel, kNewDevice.clarityLevel).toInt();
}
void Settings::setDeviceClarityLevel(const QString& deviceId, int level) {
  setDeviceConfigValueToFile(deviceId, kClarityLevel, level);
}

int Settings::getDeviceFPSLevel(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kFPSLevel, kNewDevice.fpsLevel).toInt();
}
void Settings::setDeviceFPSLevel(const QString& deviceId, int level) {
  setDeviceConfigValueToFile(deviceId, kFPSLevel, level);
}

bool Settings::getDeviceAutoClarityEnabled(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kAutoClarityEnabled, false).toBool();
}
void Settings::setDeviceAutoClarityEnabled(const QString& deviceId, bool enabled) {
  setDeviceConfigValueToFile(deviceId, kAutoClarityEnabled, enabled);
}

int Settings::getDeviceVirtualCameraShowMode(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kVirtualCameraShowMode,
                                      kNewDevice.virtualCameraShowMode)
      .toInt();
}
void Settings::setDeviceVirtualCameraShowMode(const QString& deviceId, int mode) {
  setDeviceConfigValueToFile(deviceId, kVirtualCameraShowMode, mode);
}

bool Settings::getDeviceIsMaximized(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kIsMaximized, kNewDevice.isMaximized).toBool();
}
void Settings::setDeviceIsMaximized(const QString& deviceId, bool maximized) {
  setDeviceConfigValueToFile(deviceId, kIsMaximized, maximized);
}

bool Settings::getDeviceIsFullScreen(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kIsFullScreen, kNewDevice.isFullScreen).toBool();
}
void Settings::setDeviceIsFullScreen(const QString& deviceId, bool fullScreen) {
  setDeviceConfigValueToFile(deviceId, kIsFullScreen, fullScreen);
}

QRect Settings::getDeviceScreenGeometry(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kScreenGeometry, kNewDevice.screenGeometry).toRect();
}
void Settings::setDeviceScreenGeometry(const QString& deviceId, const QRect& geometry) {
  setDeviceConfigValueToFile(deviceId, kScreenGeometry, geometry);
}

int Settings::getDeviceVolume(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kVolume, kNewDevice.volume).toInt();
}
void Settings::setDeviceVolume(const QString& deviceId, int volume) {
  setDeviceConfigValueToFile(deviceId, kVolume, volume);
}

bool Settings::getDeviceToolbarFolded(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kToolbarFolded, kNewDevice.toolbarFolded).toBool();
}
void Settings::setDeviceToolbarFolded(const QString& deviceId, bool folded) {
  setDeviceConfigValueToFile(deviceId, kToolbarFolded, folded);
}

bool Settings::getDeviceScreenHMirror(const QString& deviceId) const {
  return getDeviceConfigValueFromFile(deviceId, kScreenHMirror, kNewDevice.screenHMirror).toBool();
}
void Settings::setDeviceScreenHMirror(const QString& deviceId, bool mirrored) {
  setDeviceConfigValueToFile(deviceId, kScreenHMirror, mirrored);
}

DevicesSetting Settings::getDevicesSetting(const QString& deviceId) const {
  DevicesSetting setting;
  setting.deviceId = deviceId;
  setting.clarityLevel = getDeviceClarityLevel(deviceId);
  setting.fpsLevel = getDeviceFPSLevel(deviceId);
  setting.virtualCameraShowMode = getDeviceVirtualCameraShowMode(deviceId);
  setting.isMaximized = getDeviceIsMaximized(deviceId);
  setting.isFullScreen = getDeviceIsFullScreen(deviceId);
  setting.screenGeometry = getDeviceScreenGeometry(deviceId);
  setting.volume = getDeviceVolume(deviceId);
  setting.toolbarFolded = getDeviceToolbarFolded(deviceId);
  setting.screenHMirror = getDeviceScreenHMirror(deviceId);
  return setting;
}

void Settings::saveDevicesSetting(const DevicesSetting& setting) {
  setDeviceClarityLevel(setting.deviceId, setting.clarityLevel);
  setDeviceFPSLevel(setting.deviceId, setting.fpsLevel);
  setDeviceVirtualCameraShowMode(setting.deviceId, setting.virtualCameraShowMode);
}
