// Live streaming settings (group PlugFlowSetting). The stream keys are kept as plain text
// in the owner-only settings file.
#include "config/settings.h"

namespace {

const QString kGroup = QStringLiteral("PlugFlowSetting");
constexpr int kRows = 5;
constexpr int kDefaultVolume = 50;

// "plugFlowUrl1" … "plugFlowUrl5"; reads of any index outside 0 to 3 go to the fifth row.
QString rowKeyForRead(const char* prefix, int index) {
  const int row = (index >= 0 && index < kRows - 1) ? index : kRows - 1;
  return QLatin1String(prefix) + QString::number(row + 1);
}

int volumeInRange(int volume) { return (volume >= 1 && volume <= 100) ? volume : kDefaultVolume; }

}  // namespace

QString Settings::getLiveSettingStreamUrl(int index) const {
  return getConfigValueFromFile(kGroup, rowKeyForRead("plugFlowUrl", index), QString()).toString();
}
void Settings::setLiveSettingStreamUrl(int index, const QString& url) {
  if (index < 0 || index >= kRows) return;
  setConfigValueToFile(kGroup, QStringLiteral("plugFlowUrl%1").arg(index + 1), url);
}

QString Settings::getLiveSettingStreamCode(int index) const {
  return getConfigValueFromFile(kGroup, rowKeyForRead("plugFlowCode", index), QString()).toString();
}
void Settings::setLiveSettingStreamCode(int index, const QString& code) {
  if (index < 0 || index >= kRows) return;
  setConfigValueToFile(kGroup, QStringLiteral("plugFlowCode%1").arg(index + 1), code);
}

bool Settings::getLiveSettingSystemAudioEnable() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("soundOpen"), true).toBool();
}
void Settings::setLiveSettingSystemAudioEnable(bool on) {
  setConfigValueToFile(kGroup, QStringLiteral("soundOpen"), on);
}

int Settings::getLiveSettingSystemAudioVolume() const {
  return volumeInRange(
      getConfigValueFromFile(kGroup, QStringLiteral("soundVolume"), kDefaultVolume).toInt());
}
void Settings::setLiveSettingSystemAudioVolume(int volume) {
  setConfigValueToFile(kGroup, QStringLiteral("soundVolume"), volume);
}

bool Settings::getLiveSettingMicrophoneAudioEnable() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("microphoneOpen"), true).toBool();
}
void Settings::setLiveSettingMicrophoneAudioEnable(bool on) {
  setConfigValueToFile(kGroup, QStringLiteral("microphoneOpen"), on);
}

int Settings::getLiveSettingMicrophoneAudioVolume() const {
  return volumeInRange(
      getConfigValueFromFile(kGroup, QStringLiteral("microphoneVolume"), kDefaultVolume).toInt());
}
void Settings::setLiveSettingMicrophoneAudioVolume(int volume) {
  setConfigValueToFile(kGroup, QStringLiteral("microphoneVolume"), volume);
}

int Settings::getLiveSettingClarityLevel() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("clarityLevel"), 0).toInt();
}
void Settings::setLiveSettingClarityLevel(int level) {
  setConfigValueToFile(kGroup, QStringLiteral("clarityLevel"), level);
}

int Settings::getLiveSettingFPSLevel() const {
  return getConfigValueFromFile(kGroup, QStringLiteral("fpsLevel"), 0).toInt();
}
void Settings::setLiveSettingFPSLevel(int level) {
  setConfigValueToFile(kGroup, QStringLiteral("fpsLevel"), level);
}
