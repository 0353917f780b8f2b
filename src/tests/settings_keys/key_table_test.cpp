// Every plain entry of ClientConfig.ini: its group, key, default, stored form and whether
// its setter announces the change.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <vector>

#include "tests/fixtures/settings_sandbox.h"

namespace {

using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestSettings;

enum class Notice { kNotifying, kSilent };

struct KeyCase {
  const char* group;
  const char* key;
  QVariant defaultValue;
  QVariant sample;  // differs from the default
  Notice notice;
  std::function<QVariant(Settings&)> get;
  std::function<void(Settings&, const QVariant&)> set;
};

template <typename T, typename Getter, typename Setter>
KeyCase entry(const char* group, const char* key, T defaultValue, T sample, Getter get, Setter set,
              Notice notice = Notice::kNotifying) {
  return {group, key, QVariant::fromValue(defaultValue), QVariant::fromValue(sample), notice,
          [get](Settings& s) { return QVariant::fromValue((s.*get)()); },
          [set](Settings& s, const QVariant& v) { (s.*set)(v.value<T>()); }};
}

// An entry reached through an accessor that takes an index or a name first.
template <typename T>
KeyCase indexed(const char* group, const char* key, T defaultValue, T sample,
                std::function<T(Settings&)> get, std::function<void(Settings&, T)> set,
                Notice notice = Notice::kNotifying) {
  return {group, key, QVariant::fromValue(defaultValue), QVariant::fromValue(sample), notice,
          [get](Settings& s) { return QVariant::fromValue(get(s)); },
          [set](Settings& s, const QVariant& v) { set(s, v.value<T>()); }};
}

KeyCase expand(const char* key, bool defaultValue, bool (Settings::*get)(int) const,
               void (Settings::*set)(int, bool), int type) {
  return indexed<bool>(
      "OtherSetting", key, defaultValue, !defaultValue, [=](Settings& s) { return (s.*get)(type); },
      [=](Settings& s, bool v) { (s.*set)(type, v); });
}

KeyCase liveRow(const char* key, bool url, int index) {
  return indexed<QString>(
      "PlugFlowSetting", key, QString(), QStringLiteral("rtmp://127.0.0.1/live/%1").arg(index),
      [=](Settings& s) { return url ? s.getLiveSettingStreamUrl(index) : s.getLiveSettingStreamCode(index); },
      [=](Settings& s, QString v) {
        url ? s.setLiveSettingStreamUrl(index, v) : s.setLiveSettingStreamCode(index, v);
      });
}

std::vector<KeyCase> allKeys() {
  using S = Settings;
  const Notice silent = Notice::kSilent;
  const QString empty;
  return {
      // Developer mode and remote log output.
      entry("DeveloperSetting", "developBuild", false, true, &S::isDevelopBuild, &S::setDevelopBuild),
      entry("DeveloperSetting", "developerToken", empty, QString("tok-1"), &S::getDeveloperToken, &S::setDeveloperToken),
      entry("DeveloperSetting", "developerKey", empty, QString("phrase"), &S::getDeveloperKey, &S::setDeveloperKey),
      entry("DeveloperSetting", "loggerOut", false, true, &S::isLoggerOut, &S::setLoggerOut),
      entry("DeveloperSetting", "loggerOutToken", empty, QString("tok-2"), &S::getLoggerOutToken, &S::setLoggerOutToken),
      entry("DeveloperSetting", "loggerOutKey", empty, QString("phrase-2"), &S::getLoggerOutKey, &S::setLoggerOutKey),
      entry("DeveloperSetting", "loggerOutLevel", 2, 0, &S::getLoggerOutLevel, &S::setLoggerOutLevel),
      entry("DeveloperSetting", "loggerOutTarget", 3, 7, &S::getLoggerOutTarget, &S::setLoggerOutTarget),
      entry("DeveloperSetting", "loggerDeleteOnExit", 1, 0, &S::getLoggerDeleteOnExit, &S::setLoggerDeleteOnExit),
      // Page state and the connection code.
      entry("OtherSetting", "mainNavSelectedIndex", 0, 2, &S::getMainNavSelectedIndex, &S::setMainNavSelectedIndex),
      entry("OtherSetting", "receiveCastTabSelectedIndex", 0, 4, &S::getReceiveCastTabSelectedIndex, &S::setReceiveCastTabSelectedIndex),
      entry("OtherSetting", "sentCastTabSelectedIndex", 0, 1, &S::getSentCastTabSelectedIndex, &S::setSentCastTabSelectedIndex),
      expand("receiveCastiOSNetExpand", true, &S::getReceiveCastiOSExpand, &S::setReceiveCastiOSExpand, 0),
      expand("receiveCastiOSUsbExpand", false, &S::getReceiveCastiOSExpand, &S::setReceiveCastiOSExpand, 1),
      expand("receiveCastiOSDlnaExpand", false, &S::getReceiveCastiOSExpand, &S::setReceiveCastiOSExpand, 2),
      expand("receiveCastiOSMirrorExpand", false, &S::getReceiveCastiOSExpand, &S::setReceiveCastiOSExpand, 3),
      expand("receiveCastAndroidNetExpand", true, &S::getReceiveCastAndroidExpand, &S::setReceiveCastAndroidExpand, 0),
      expand("receiveCastAndroidUsbExpand", false, &S::getReceiveCastAndroidExpand, &S::setReceiveCastAndroidExpand, 1),
      expand("receiveCastAndroidDlnaExpand", false, &S::getReceiveCastAndroidExpand, &S::setReceiveCastAndroidExpand, 2),
      expand("receiveCastWindowsNetExpand", true, &S::getReceiveCastWinExpand, &S::setReceiveCastWinExpand, 0),
      expand("receiveCastWindowsUsbExpand", false, &S::getReceiveCastWinExpand, &S::setReceiveCastWinExpand, 1),
      expand("receiveCastWindowsDlnaExpand", false, &S::getReceiveCastWinExpand, &S::setReceiveCastWinExpand, 2),
      expand("receiveCastHarmonyNetExpand", true, &S::getReceiveCastHarmonyExpand, &S::setReceiveCastHarmonyExpand, 0),
      expand("receiveCastHarmonyUsbExpand", false, &S::getReceiveCastHarmonyExpand, &S::setReceiveCastHarmonyExpand, 1),
      expand("receiveCastHarmonyDlnaExpand", false, &S::getReceiveCastHarmonyExpand, &S::setReceiveCastHarmonyExpand, 2),
      entry("", "QRCode", empty, QString("K7Q2ZP"), &S::getQRCode, &S::setQRCode),
      entry("OtherSetting", "openVirtualCamera", true, false, &S::getOpenVirtualCamera, &S::setOpenVirtualCamera),
      entry("", "showTip_immersionMode", true, false, &S::showTip_immersionMode, &S::setShowTip_immersionMode),
      entry("DeviceManager", "TrustData", empty, QString("[1,2]"), &S::getTrustDevice, &S::setTrustDevice),
      entry("DeviceManager", "HistoryData", empty, QString("[3]"), &S::getHistoryDevice, &S::setHistoryDevice),
      // Cast screen settings.
      entry("ScreenProjectionSetting", "screenProjectionWinMode", 0, 7, &S::getCastscreenSettingWindowsMode, &S::setCastscreenSettingWindowsMode),
      entry("ScreenProjectionSetting", "hardCode", true, false, &S::getCastscreenSettingHardCode, &S::setCastscreenSettingHardCode),
      entry("ScreenProjectionSetting", "hardDecode", true, false, &S::getCastscreenSettingHardDecode, &S::setCastscreenSettingHardDecode),
      entry("ScreenProjectionSetting", "preventSleepMode", true, false, &S::getCastscreenSettingPreventSleepMode, &S::setCastscreenSettingPreventSleepMode),
      entry("ScreenProjectionSetting", "soundSource", 0, 1, &S::getCastscreenSettingSoundSource, &S::setCastscreenSettingSoundSource),
      entry("ScreenProjectionSetting", "showSystemTime", false, true, &S::getCastscreenSettingShowSystemTime, &S::setCastscreenSettingShowSystemTime),
      entry("ScreenProjectionSetting", "autoStartRecording", false, true, &S::getCastscreenAutoStartRecording, &S::setCastscreenAutoStartRecording),
      entry("ScreenProjectionSetting", "screenWallColumns", 3, 5, &S::getCastscreenSettingScreenWallColumns, &S::setCastscreenSettingScreenWallColumns),
      entry("ScreenProjectionSetting", "screenWallSpacing", 10, 4, &S::getCastscreenSettingScreenWallSpacing, &S::setCastscreenSettingScreenWallSpacing),
      entry("ScreenProjectionSetting", "screenWallBackgroundColorIndex", 0, 8, &S::getCastscreenSettingScreenWallBackgroundColorIndex, &S::setCastscreenSettingScreenWallBackgroundColorIndex),
      entry("ScreenProjectionSetting", "graphicsScheduleLevel", 1, 3, &S::getCastscreenSettingGraphicsSchedule, &S::setCastscreenSettingGraphicsSchedule),
      entry("ScreenProjectionSetting", "screenColorSpace", 1, 2, &S::getCastscreenSettingScreenColorSpace, &S::setCastscreenSettingScreenColorSpace),
      entry("ScreenProjectionSetting", "screenColorRange", 1, 0, &S::getCastscreenSettingScreenColorRange, &S::setCastscreenSettingScreenColorRange),
      entry("ScreenProjectionSetting", "virtualCamFramerateLevel", 0, 1, &S::getCastscreenSettingVirtualCamFramerateLevel, &S::setCastscreenSettingVirtualCamFramerateLevel),
      entry("ScreenProjectionSetting", "virtualCameraLevel", 2, 3, &S::getCastscreenSettingVirtualCameraSizeLevel, &S::setCastscreenSettingVirtualCameraSizeLevel),
      entry("ScreenProjectionSetting", "localAudioSource", 0, 3, &S::getCastscreenSettingLocalAudioSource, &S::setCastscreenSettingLocalAudioSource),
      entry("ScreenProjectionSetting", "microphoneName", empty, QString("Mikrofon ü"), &S::getCastscreenSettingMicrophoneName, &S::setCastscreenSettingMicrophoneName),
      entry("ScreenProjectionSetting", "hideMouse", false, true, &S::getCastscreenSettingHideMouse, &S::setCastscreenSettingHideMouse),
      entry("ScreenProjectionSetting", "clarityLevel", 1, 2, &S::getCastscreenSettingClarityLevel, &S::setCastscreenSettingClarityLevel),
      entry("ScreenProjectionSetting", "fpsLevel", 1, 2, &S::getCastscreenSettingFpsLevel, &S::setCastscreenSettingFpsLevel),
      entry("ScreenProjectionSetting", "videoCardSource", 0, 1, &S::getCastscreenSettingVideoCardSource, &S::setCastscreenSettingVideoCardSource),
      entry("ScreenProjectionSetting", "microphone", 0, 1, &S::getCastscreenSettingMicrophone, &S::setCastscreenSettingMicrophone),
      entry("ScreenProjectionSetting", "showFPS", false, true, &S::getCastscreenSettingShowFPS, &S::setCastscreenSettingShowFPS),
      // Record settings.
      entry("RecordSetting", "microphoneName", empty, QString("USB Mic"), &S::getRecordSettingMicrophoneName, &S::setRecordSettingMicrophoneName),
      // Base and account security settings.
      entry("BaseSetting", "isFirstRun", true, false, &S::firstRunning, &S::setFirstRunning, silent),
      entry("BaseSetting", "machineName", empty, QString("书房电脑"), &S::getBaseSettingMachineName, &S::setBaseSettingMachineName),
      entry("BaseSetting", "autoStart", true, false, &S::getBaseSettingAutoStart, &S::setBaseSettingAutoStart),
      entry("BaseSetting", "autoLogin", true, false, &S::getBaseSettingAutoLogin, &S::setBaseSettingAutoLogin),
      entry("BaseSetting", "upgradeMode", 0, 1, &S::getBaseSettingUpgradeMode, &S::setBaseSettingUpgradeMode),
      entry("BaseSetting", "mainWindowCloseMode", 0, 1, &S::getBaseSettingMainwindowCloseMode, &S::setBaseSettingMainwindowCloseMode),
      indexed<bool>("BaseSetting", "usbLinkedNotTip", false, true,
                    [](S& s) { return s.getBaseSettingUsbLinkedNotTip(); },
                    [](S& s, bool v) { s.setBaseSettingUsbLinkedNotTip(v, true); }),
      entry("BaseSetting", "language", -1, 1, &S::getBaseSettingLanguage, &S::setBaseSettingLanguage, silent),
      entry("BaseSetting", "AdbEnabeld", false, true, &S::getAndroidAdbEnabled, &S::setAndroidAdbEnabled),
      entry("BaseSetting", "closeLumirayDeviceManagementService", false, true, &S::getBaseSettingCloseLumirayDeviceManagementService, &S::setBaseSettingCloseLumirayDeviceManagementService),
      entry("BaseSetting", "exitWithDeviceManagementService", false, true, &S::getBaseSettingExitWithDeviceManagementService, &S::setBaseSettingExitWithDeviceManagementService),
      entry("AccountSecurity", "screenProjectionMode", 0, 2, &S::getAccountSecurityScreenProjectionMode, &S::setAccountSecurityScreenProjectionMode),
      entry("AccountSecurity", "localMachineAgree", false, true, &S::getAccountSecurityJumpLocalAgree, &S::setAccountSecurityJumpLocalAgree),
      entry("AccountSecurity", "codeRefreshInterval", 60, 30, &S::getAccountSecurityCodeRefreshInterval, &S::setAccountSecurityCodeRefreshInterval),
      // Live streaming.
      liveRow("plugFlowUrl1", true, 0), liveRow("plugFlowUrl2", true, 1), liveRow("plugFlowUrl3", true, 2),
      liveRow("plugFlowUrl4", true, 3), liveRow("plugFlowUrl5", true, 4),
      liveRow("plugFlowCode1", false, 0), liveRow("plugFlowCode2", false, 1), liveRow("plugFlowCode3", false, 2),
      liveRow("plugFlowCode4", false, 3), liveRow("plugFlowCode5", false, 4),
      entry("PlugFlowSetting", "soundOpen", true, false, &S::getLiveSettingSystemAudioEnable, &S::setLiveSettingSystemAudioEnable),
      entry("PlugFlowSetting", "soundVolume", 50, 80, &S::getLiveSettingSystemAudioVolume, &S::setLiveSettingSystemAudioVolume),
      entry("PlugFlowSetting", "microphoneOpen", true, false, &S::getLiveSettingMicrophoneAudioEnable, &S::setLiveSettingMicrophoneAudioEnable),
      entry("PlugFlowSetting", "microphoneVolume", 50, 20, &S::getLiveSettingMicrophoneAudioVolume, &S::setLiveSettingMicrophoneAudioVolume),
      entry("PlugFlowSetting", "clarityLevel", 0, 3, &S::getLiveSettingClarityLevel, &S::setLiveSettingClarityLevel),
      entry("PlugFlowSetting", "fpsLevel", 0, 2, &S::getLiveSettingFPSLevel, &S::setLiveSettingFPSLevel),
      // Annotation tool memory and one-time flags.
      entry("InteractAnnotation", "lastSelectBtnId", -1, 4, &S::lastSelectAnnotationBtnId, &S::setLastSelectAnnotationBtnId, silent),
      entry("InteractAnnotation", "lastSelectBtnName", empty, QString("brush"), &S::lastSelectAnnotationBtnName, &S::setLastSelectAnnotationBtnName, silent),
      entry("InteractAnnotation", "lastSelectBtnSize", -1, 6, &S::lastSelectAnnotationBtnSize, &S::setLastSelectAnnotatioinBtnSize, silent),
      entry("InteractAnnotation", "lastSelectBtnColor", empty, QString("#FF4650"), &S::lastSelectAnnotationBtnColor, &S::setLastSelectAnnotationBtnColor, silent),
      entry("InteractAnnotation", "lastSelectBtnFillMode", 0, 1, &S::lastSelectAnnotationBtnFillMode, &S::setLastSelectAnnotationBtnFillMode, silent),
      entry("InteractAnnotation", "lastSelectBtnGraphicType", -1, 2, &S::lastSelectAnnotationBtnGraphicType, &S::setLastSelectAnnotationBtnGraphicType, silent),
      entry("InteractAnnotation", "lastBrushSize", -1, 6, &S::lastAnnotationBrushSize, &S::setLastAnnotationBrushSize, silent),
      entry("InteractAnnotation", "lastBrushColor", empty, QString("#00FF00"), &S::lastAnnotationBrushColor, &S::setLastAnnotationBrushColor, silent),
      entry("InteractAnnotation", "lastTextSize", -1, 14, &S::lastAnnotationTextSize, &S::setLastAnnotationTextSize, silent),
      entry("InteractAnnotation", "lastTextColor", empty, QString("#0000FF"), &S::lastAnnotationTextColor, &S::setLastAnnotationTextColor, silent),
      entry("InteractAnnotation", "lastGraphicType", -1, 0, &S::lastAnnotationGraphicType, &S::setLastAnnotationGraphicType, silent),
      entry("InteractAnnotation", "lastGraphicFillMode", 0, 1, &S::lastAnnotationGraphicFillMode, &S::setLastAnnotationGraphicFillMode, silent),
      entry("InteractAnnotation", "lastGraphicSize", -1, 3, &S::lastAnnotationGraphicSize, &S::setLastAnnotationGraphicSize, silent),
      entry("InteractAnnotation", "lastGraphicColor", empty, QString("#123456"), &S::lastAnnotationGraphicColor, &S::setLastAnnotationGraphicColor, silent),
      entry("RecvCastscreen", "hasShowTipWizard", false, true, &S::getHasShowTipWizard, &S::setHasShowTipWizard, silent),
      indexed<bool>("NewFunctionFlag", "deviceManageTvTaskPlay", true, false,
                    [](S& s) { return s.getIsNewFunction("deviceManageTvTaskPlay"); },
                    [](S& s, bool v) { s.setIsNewFunction("deviceManageTvTaskPlay", v); }, silent),
  };
}

TEST(KeyTableTest, EveryEntryReadsItsDefaultStoresItsValueAndAnnouncesAsItShould) {
  SettingsSandbox box;
  TestSettings store;
  const std::vector<KeyCase> cases = allKeys();

  // Defaults first, on an empty configuration; reading writes nothing.
  for (const KeyCase& c : cases) {
    EXPECT_EQ(c.get(store), c.defaultValue) << c.group << "/" << c.key;
  }
  EXPECT_FALSE(QFile::exists(box.clientConfigFile()));

  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.group) + "/" + c.key);
    ASSERT_NE(c.sample, c.defaultValue);
    QSignalSpy changed(&store, &Settings::settingChanged);
    c.set(store, c.sample);
    // What another reader of the file sees.
    EXPECT_EQ(readIni(box.clientConfigFile(), c.group, c.key).toString(), c.sample.toString());
    EXPECT_EQ(c.get(store), c.sample);
    if (c.notice == Notice::kNotifying) {
      ASSERT_EQ(changed.count(), 1);
      EXPECT_EQ(changed.at(0).at(0).toString(), QString::fromLatin1(c.key));
    } else {
      EXPECT_EQ(changed.count(), 0);
    }
  }

  // A later start reads the same values.
  TestSettings later;
  for (const KeyCase& c : cases) {
    EXPECT_EQ(c.get(later), c.sample) << c.group << "/" << c.key;
  }
}

}  // namespace
