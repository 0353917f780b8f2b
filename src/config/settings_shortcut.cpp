// Shortcut keys of the cast window (group ShortcutKeySetting), stored as key-sequence
// texts in native form.
#include "config/private_settings_file.h"
#include "config/settings.h"

namespace {

const QString kGroup = QStringLiteral("ShortcutKeySetting");
// Qt reads the Option glyph only on macOS; here Alt is the same key.
const QString kOptionGlyph = QStringLiteral("⌥");
const QString kAltPrefix = QStringLiteral("Alt + ");

}  // namespace

QString Settings::shortcutKey(const QString& key, const QVariant& defaultValue) const {
  QString keys = getConfigValueFromFile(kGroup, key, defaultValue).toString();
  return keys.replace(kOptionGlyph, kAltPrefix);
}

QString Settings::getShortcutKeySettingRecord() const {
  return shortcutKey(QStringLiteral("record"), QStringLiteral("Alt + 1"));
}
void Settings::setShortcutKeySettingRecord(const QString& keys) {
  setConfigValueToFile(kGroup, QStringLiteral("record"), keys);
}

QString Settings::getShortcutKeySettingRotateScreen() const {
  return shortcutKey(QStringLiteral("rotateScreen"), QStringLiteral("Alt + 2"));
}
void Settings::setShortcutKeySettingRotateScreen(const QString& keys) {
  setConfigValueToFile(kGroup, QStringLiteral("rotateScreen"), keys);
}

QString Settings::getShortcutKeySettingScreenshot() const {
  return shortcutKey(QStringLiteral("screenshot"), QStringLiteral("Alt + 3"));
}
void Settings::setShortcutKeySettingScreenshot(const QString& keys) {
  setConfigValueToFile(kGroup, QStringLiteral("screenshot"), keys);
}

QString Settings::getShortcutKeySettingFPSShow() const {
  return shortcutKey(QStringLiteral("fpsShow"), QVariant());
}
void Settings::setShortcutKeySettingFPSShow(const QString& keys) {
  setConfigValueToFile(kGroup, QStringLiteral("fpsShow"), keys);
}

QString Settings::getShortcutKeySettingSoundOperation() const {
  return shortcutKey(QStringLiteral("soundOperation"), QStringLiteral("Alt + 4"));
}
void Settings::setShortcutKeySettingSoundOperation(const QString& keys) {
  setConfigValueToFile(kGroup, QStringLiteral("soundOperation"), keys);
}

QString Settings::getShortcutKeySettingScreenTop() const {
  return shortcutKey(QStringLiteral("screenTop"), QStringLiteral("Alt + 5"));
}
void Settings::setShortcutKeySettingScreenTop(const QString& keys) {
  setConfigValueToFile(kGroup, QStringLiteral("screenTop"), keys);
}

QString Settings::getShortcutKeySettingSwitchScreen() const {
  return shortcutKey(QStringLiteral("switchScreen"), QStringLiteral("Alt + 6"));
}
void Settings::setShortcutKeySettingSwitchScreen(const QString& keys) {
  setConfigValueToFile(kGroup, QStringLiteral("switchScreen"), keys);
}

QString Settings::getShortcutKeySettingImmersiveSwitch() const {
  return shortcutKey(QStringLiteral("immersiveSwitch"), QStringLiteral("Alt + 7"));
}
void Settings::setShortcutKeySettingImmersiveSwitch(const QString& keys) {
  setConfigValueToFile(kGroup, QStringLiteral("immersiveSwitch"), keys);
}

void Settings::setShortcutKeySetting(const ShortcutKeySetting& setting) {
  const QString path = getClientConfigFile();
  makePrivateSettingsFile(path);
  QSettings file(path, QSettings::IniFormat);
  file.setAtomicSyncRequired(true);
  file.beginGroup(kGroup);
  file.setValue(QStringLiteral("record"), setting.record);
  file.setValue(QStringLiteral("rotateScreen"), setting.rotateScreen);
  file.setValue(QStringLiteral("screenshot"), setting.screenshot);
  file.setValue(QStringLiteral("fpsShow"), setting.fpsShow);
  file.setValue(QStringLiteral("soundOperation"), setting.soundOperation);
  file.setValue(QStringLiteral("screenTop"), setting.screenTop);
  file.setValue(QStringLiteral("switchScreen"), setting.switchScreen);
  file.setValue(QStringLiteral("immersiveSwitch"), setting.immersiveSwitch);
  file.endGroup();
  checkSettingsWrite(file, kGroup, QStringLiteral("*"));
}
