// Cast screen settings (group ScreenProjectionSetting).
#include "config/settings.h"

namespace {
const QString kGroup = QStringLiteral("ScreenProjectionSetting");
const QString kVirtualCamFramerateLevel = QStringLiteral("virtualCamFramerateLevel");
const QString kVirtualCameraLevel = QStringLiteral("virtualCameraLevel");
}  // namespace

int Settings::getCastscreenSettingWindowsMode() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("screenProjectionWinMode"), 0).toInt();
}
void Settings::setCastscreenSettingWindowsMode(int mode) {
  setConfigValueToFile(kGroup, QStringLiteral("screenProjectionWinMode"), mode);
}

bool Settings::getCastscreenSettingHardCode() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("hardCode"), true).toBool();
}
void Settings::setCastscreenSettingHardCode(bool on) {
  setConfigValueToFile(kGroup, QStringLiteral("hardCode"), on);
}

bool Settings::getCastscreenSettingHardDecode() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("hardDecode"), true).toBool();
}
void Settings::setCastscreenSettingHardDecode(bool on) {
  setConfigValueToFile(kGroup, QStringLiteral("hardDecode"), on);
}

bool Settings::getCastscreenSettingPreventSleepMode() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("preventSleepMode"), true).toBool();
}
void Settings::setCastscreenSettingPreventSleepMode(bool on) {
  setConfigValueToFile(kGroup, QStringLiteral("preventSleepMode"), on);
}

int Settings::getCastscreenSettingSoundSource() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("soundSource"), 0).toInt();
}
void Settings::setCastscreenSettingSoundSource(int source) {
  setConfigValueToFile(kGroup, QStringLiteral("soundSource"), source);
}

bool Settings::getCastscreenSettingShowSystemTime() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("showSystemTime"), false).toBool();
}
void Settings::setCastscreenSettingShowSystemTime(bool on) {
  setConfigValueToFile(kGroup, QStringLiteral("showSystemTime"), on);
}

bool Settings::getCastscreenAutoStartRecording() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("autoStartRecording"), false).toBool();
}
void Settings::setCastscreenAutoStartRecording(bool on) {
  setConfigValueToFile(kGroup, QStringLiteral("autoStartRecording"), on);
}

int Settings::getCastscreenSettingScreenWallColumns() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("screenWallColumns"), 3).toInt();
}
void Settings::setCastscreenSettingScreenWallColumns(int columns) {
  setConfigValueToFile(kGroup, QStringLiteral("screenWallColumns"), columns);
}

int Settings::getCastscreenSettingScreenWallSpacing() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("screenWallSpacing"), 10).toInt();
}
void Settings::setCastscreenSettingScreenWallSpacing(int spacing) {
  setConfigValueToFile(kGroup, QStringLiteral("screenWallSpacing"), spacing);
}

int Settings::getCastscreenSettingScreenWallBackgroundColorIndex() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("screenWallBackgroundColorIndex"), 0).toInt();
}
void Settings::setCastscreenSettingScreenWallBackgroundColorIndex(int index) {
  setConfigValueToFile(kGroup, QStringLiteral("screenWallBackgroundColorIndex"), index);
}

int Settings::getCastscreenSettingGraphicsSchedule() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("graphicsScheduleLevel"), 1).toInt();
}
void Settings::setCastscreenSettingGraphicsSchedule(int level) {
  setConfigValueToFile(kGroup, QStringLiteral("graphicsScheduleLevel"), level);
}

int Settings::getCastscreenSettingScreenColorSpace() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("screenColorSpace"), 1).toInt();
}
void Settings::setCastscreenSettingScreenColorSpace(int space) {
  setConfigValueToFile(kGroup, QStringLiteral("screenColorSpace"), space);
}

int Settings::getCastscreenSettingScreenColorRange() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("screenColorRange"), 1).toInt();
}
void Settings::setCastscreenSettingScreenColorRange(int range) {
  setConfigValueToFile(kGroup, QStringLiteral("screenColorRange"), range);
}

int Settings::getCastscreenSettingLocalAudioSource() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("localAudioSource"), 0).toInt();
}
void Settings::setCastscreenSettingLocalAudioSource(int source) {
  setConfigValueToFile(kGroup, QStringLiteral("localAudioSource"), source);
}

QString Settings::getCastscreenSettingMicrophoneName() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("microphoneName"), QString()).toString();
}
void Settings::setCastscreenSettingMicrophoneName(const QString& name) {
  setConfigValueToFile(kGroup, QStringLiteral("microphoneName"), name);
}

bool Settings::getCastscreenSettingHideMouse() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("hideMouse"), false).toBool();
}
void Settings::setCastscreenSettingHideMouse(bool hide) {
  setConfigValueToFile(kGroup, QStringLiteral("hideMouse"), hide);
}

int Settings::getCastscreenSettingClarityLevel() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("clarityLevel"), 1).toInt();
}
void Settings::setCastscreenSettingClarityLevel(int level) {
  setConfigValueToFile(kGroup, QStringLiteral("clarityLevel"), level);
}

int Settings::getCastscreenSettingFpsLevel() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("fpsLevel"), 1).toInt();
}
void Settings::setCastscreenSettingFpsLevel(int level) {
  setConfigValueToFile(kGroup, QStringLiteral("fpsLevel"), level);
}

int Settings::getCastscreenSettingVideoCardSource() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("videoCardSource"), 0).toInt();
}
void Settings::setCastscreenSettingVideoCardSource(int source) {
  setConfigValueToFile(kGroup, QStringLiteral("videoCardSource"), source);
}

int Settings::getCastscreenSettingMicrophone() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("microphone"), 0).toInt();
}
void Settings::setCastscreenSettingMicrophone(int microphone) {
  setConfigValueToFile(kGroup, QStringLiteral("microphone"), microphone);
}

bool Settings::getCastscreenSettingShowFPS() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("showFPS"), false).toBool();
}
void Settings::setCastscreenSettingShowFPS(bool show) {
  setConfigValueToFile(kGroup, QStringLiteral("showFPS"), show);
}

int Settings::getCastscreenSettingVirtualCamFramerateLevel() {
  const int level = getConfigValueFromFile(kGroup, kVirtualCamFramerateLevel, 0).toInt();
  if (level < 2) return level;
  setConfigValueToFile(kGroup, kVirtualCamFramerateLevel, 1);
  return 1;
}
void Settings::setCastscreenSettingVirtualCamFramerateLevel(int level) {
  setConfigValueToFile(kGroup, kVirtualCamFramerateLevel, level);
}

int Settings::getCastscreenSettingVirtualCameraSizeLevel() {
  const int level = getConfigValueFromFile(kGroup, kVirtualCameraLevel, 2).toInt();
  if (level >= 1 && level <= 3) return level;
  setConfigValueToFile(kGroup, kVirtualCameraLevel, 2);
  return 2;
}
void Settings::setCastscreenSettingVirtualCameraSizeLevel(int level) {
  setConfigValueToFile(kGroup, kVirtualCameraLevel, level);
}
