// Base and account security settings (groups BaseSetting and AccountSecurity).
#include "config/settings.h"

namespace {
const QString kBaseGroup = QStringLiteral("BaseSetting");
const QString kAccountGroup = QStringLiteral("AccountSecurity");
const QString kIsFirstRun = QStringLiteral("isFirstRun");
const QString kUsbLinkedNotTip = QStringLiteral("usbLinkedNotTip");
const QString kAdbEnabled = QStringLiteral("AdbEnabeld");  // spelt so in the file
const QString kSwitchModeTip = QStringLiteral("switchModeTip");
}  // namespace

bool Settings::firstRunning() const {
  return getConfigValueFromFile(kBaseGroup, kIsFirstRun, true).toBool();
}
void Settings::setFirstRunning(bool first) {
  setConfigValueToFileSilently(kBaseGroup, kIsFirstRun, first);
}

bool Settings::getBaseSettingIsFirstRun() const { return firstRunning(); }
void Settings::setBaseSettingIsFirstRun(bool first) {
  setConfigValueToFile(kBaseGroup, kIsFirstRun, first);
}

QString Settings::getBaseSettingMachineName() const {
  return getConfigValueFromFile(kBaseGroup, QStringLiteral("machineName"), QString()).toString();
}
void Settings::setBaseSettingMachineName(const QString& name) {
  setConfigValueToFile(kBaseGroup, QStringLiteral("machineName"), name);
}

bool Settings::getBaseSettingAutoStart() const {
  return getConfigValueFromFile(kBaseGroup, QStringLiteral("autoStart"), true).toBool();
}
void Settings::setBaseSettingAutoStart(bool on) {
  setConfigValueToFile(kBaseGroup, QStringLiteral("autoStart"), on);
}

// The same entry as the login state's automatic sign-in.
bool Settings::getBaseSettingAutoLogin() const { return getAutoLoginState(); }
void Settings::setBaseSettingAutoLogin(bool on) { setAutoLoginState(on); }

int Settings::getBaseSettingUpgradeMode() const {
  return getConfigValueFromFile(kBaseGroup, QStringLiteral("upgradeMode"), 0).toInt();
}
void Settings::setBaseSettingUpgradeMode(int mode) {
  setConfigValueToFile(kBaseGroup, QStringLiteral("upgradeMode"), mode);
}

int Settings::getBaseSettingMainwindowCloseMode() const {
  return getConfigValueFromFile(kBaseGroup, QStringLiteral("mainWindowCloseMode"), 0).toInt();
}
void Settings::setBaseSettingMainwindowCloseMode(int mode) {
  setConfigValueToFile(kBaseGroup, QStringLiteral("mainWindowCloseMode"), mode);
}

bool Settings::getBaseSettingUsbLinkedNotTip() const {
  if (m_cache.getValue(kBaseGroup, kUsbLinkedNotTip, false).toBool()) return true;
  return getConfigValueFromFile(kBaseGroup, kUsbLinkedNotTip, false).toBool();
}
void Settings::setBaseSettingUsbLinkedNotTip(bool notTip, bool persist) {
  m_cache.setValue(kBaseGroup, kUsbLinkedNotTip, notTip);
  if (persist) setConfigValueToFile(kBaseGroup, kUsbLinkedNotTip, notTip);
}

int Settings::getBaseSettingLanguage() const {
  return getConfigValueFromFile(kBaseGroup, QStringLiteral("language"), -1).toInt();
}
void Settings::setBaseSettingLanguage(int language) {
  setConfigValueToFileSilently(kBaseGroup, QStringLiteral("language"), language);
}

bool Settings::getAndroidAdbEnabled() const {
  return getConfigValueFromFile(kBaseGroup, kAdbEnabled, false).toBool();
}
void Settings::setAndroidAdbEnabled(bool enabled) {
  const bool before = getAndroidAdbEnabled();
  setConfigValueToFile(kBaseGroup, kAdbEnabled, enabled);
  if (before != enabled) emit signalAndroidAdbEnabledChanged(enabled);
}

bool Settings::getBaseSettingCloseLumirayDeviceManagementService() const {
  return getConfigValueFromFile(kBaseGroup, QStringLiteral("closeLumirayDeviceManagementService"),
                                false)
      .toBool();
}
void Settings::setBaseSettingCloseLumirayDeviceManagementService(bool on) {
  setConfigValueToFile(kBaseGroup, QStringLiteral("closeLumirayDeviceManagementService"), on);
}

bool Settings::getBaseSettingExitWithDeviceManagementService() const {
  return getConfigValueFromFile(kBaseGroup, QStringLiteral("exitWithDeviceManagementService"),
                                false)
      .toBool();
}
void Settings::setBaseSettingExitWithDeviceManagementService(bool on) {
  setConfigValueToFile(kBaseGroup, QStringLiteral("exitWithDeviceManagementService"), on);
}

int Settings::getAccountSecurityScreenProjectionMode() const {
  return getConfigValueFromFile(kAccountGroup, QStringLiteral("screenProjectionMode"), 0).toInt();
}
void Settings::setAccountSecurityScreenProjectionMode(int mode) {
  setConfigValueToFile(kAccountGroup, QStringLiteral("screenProjectionMode"), mode);
}

bool Settings::getAccountSecuritySwitchModeTip() const {
  return m_cache.getValue(kAccountGroup, kSwitchModeTip, true).toBool();
}
void Settings::setAccountSecuritySwitchModeTip(bool ask) {
  m_cache.setValue(kAccountGroup, kSwitchModeTip, ask);
}

bool Settings::getAccountSecurityJumpLocalAgree() const {
  return getConfigValueFromFile(kAccountGroup, QStringLiteral("localMachineAgree"), false).toBool();
}
void Settings::setAccountSecurityJumpLocalAgree(bool agree) {
  setConfigValueToFile(kAccountGroup, QStringLiteral("localMachineAgree"), agree);
}

int Settings::getAccountSecurityCodeRefreshInterval() const {
  return getConfigValueFromFile(kAccountGroup, QStringLiteral("codeRefreshInterval"), 60).toInt();
}
void Settings::setAccountSecurityCodeRefreshInterval(int interval) {
  setConfigValueToFile(kAccountGroup, QStringLiteral("codeRefreshInterval"), interval);
}
