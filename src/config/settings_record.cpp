// Record settings (group RecordSetting): the computer-wide values.
#include <QDir>
#include <QStandardPaths>

#include "config/settings.h"

namespace {
const QString kGroup = QStringLiteral("RecordSetting");

QString standardFolder(QStandardPaths::StandardLocation location) {
  return QDir::toNativeSeparators(QStandardPaths::writableLocation(location));
}
}  // namespace

int Settings::getRecordSettingClarityLevel() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("clarityLevel"), 0).toInt();
}
void Settings::setRecordSettingClarityLevel(int level) {
  setConfigValueToFile(kGroup, QStringLiteral("clarityLevel"), level);
}

int Settings::getRecordSettingFPSLevel() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("fpsLevel"), 0).toInt();
}
void Settings::setRecordSettingFPSLevel(int level) {
  setConfigValueToFile(kGroup, QStringLiteral("fpsLevel"), level);
}

int Settings::getRecordSettingRecordSoundSource() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("recordSoundSource"), 0).toInt();
}
void Settings::setRecordSettingRecordSoundSource(int source) {
  setConfigValueToFile(kGroup, QStringLiteral("recordSoundSource"), source);
}

int Settings::getRecordSettingMicrophone() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("microphone"), 0).toInt();
}
void Settings::setRecordSettingMicrophone(int microphone) {
  setConfigValueToFile(kGroup, QStringLiteral("microphone"), microphone);
}

QString Settings::getRecordSettingMicrophoneName() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("microphoneName"), QString()).toString();
}
void Settings::setRecordSettingMicrophoneName(const QString& name) {
  setConfigValueToFile(kGroup, QStringLiteral("microphoneName"), name);
}

QString Settings::getRecordSettingRecordFileSavepath() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("recordFileSavePath"),
                                standardFolder(QStandardPaths::MoviesLocation))
      .toString();
}
void Settings::setRecordSettingRecordFileSavepath(const QString& path) {
  setConfigValueToFile(kGroup, QStringLiteral("recordFileSavePath"), path);
}

bool Settings::getRecordSettingFragmentStorage() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("fragmentStorage"), false).toBool();
}
void Settings::setRecordSettingFragmentStorage(bool on) {
  setConfigValueToFile(kGroup, QStringLiteral("fragmentStorage"), on);
}

int Settings::getRecordSettingFragmentTime() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("fragmentTime"), 0).toInt();
}
void Settings::setRecordSettingFragmentTime(int level) {
  setConfigValueToFile(kGroup, QStringLiteral("fragmentTime"), level);
}

QString Settings::getRecordSettingScreenshotPath() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("screenshotSavePath"),
                                standardFolder(QStandardPaths::PicturesLocation))
      .toString();
}
void Settings::setRecordSettingScreenshotPath(const QString& path) {
  setConfigValueToFile(kGroup, QStringLiteral("screenshotSavePath"), path);
}

int Settings::getScreenshotSaveType() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("screenshotSaveType"), 0).toInt();
}
void Settings::setScreenshotSaveType(int type) {
  setConfigValueToFile(kGroup, QStringLiteral("screenshotSaveType"), type);
}

bool Settings::getRecordSettingHideMouse() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("hideMouse"), false).toBool();
}
void Settings::setRecordSettingHideMouse(bool hide) {
  setConfigValueToFile(kGroup, QStringLiteral("hideMouse"), hide);
}
