// Teleprompter display values (group TeleprompterSetting), kept inside their ranges on
// the way in and on the way out.
#include <algorithm>

#include "config/settings.h"

namespace {
const QString kGroup = QStringLiteral("TeleprompterSetting");

int clampScrollSpeed(int speed) {
  speed = std::min(speed, 100);
  return speed < 2 ? 1 : speed;
}
int clampOpacityPercent(int percent) { return std::clamp(percent, 10, 100); }
int clampFontSize(int size) { return std::clamp(size, 10, 64); }
}  // namespace

int Settings::getTeleprompterScrollSpeed() const {
  return clampScrollSpeed(getConfigValueFromFile(kGroup, QStringLiteral("scrollSpeed"), 35).toInt());
}
void Settings::setTeleprompterScrollSpeed(int speed) {
  setConfigValueToFile(kGroup, QStringLiteral("scrollSpeed"), clampScrollSpeed(speed));
}

int Settings::getTeleprompterOpacityPercent() const {
  return clampOpacityPercent(
      getConfigValueFromFile(kGroup, QStringLiteral("opacityPercent"), 100).toInt());
}
void Settings::setTeleprompterOpacityPercent(int percent) {
  setConfigValueToFile(kGroup, QStringLiteral("opacityPercent"), clampOpacityPercent(percent));
}

int Settings::getTeleprompterFontSize() const {
  return clampFontSize(getConfigValueFromFile(kGroup, QStringLiteral("fontSize"), 12).toInt());
}
void Settings::setTeleprompterFontSize(int size) {
  setConfigValueToFile(kGroup, QStringLiteral("fontSize"), clampFontSize(size));
}
