// Every plain entry of ClientConfig.ini: its group, key, default, stored form and whether
// its setter announces the change.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardPaths>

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
  // The computer-wide record getters share their names with the per-device ones.
  using IntGet = int (S::*)() const;
  using IntSet = void (S::*)(int);
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  const QString settingsDir =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ZephLumiray";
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
      entry("RecordSetting", "microphoneName", empty, QString("USB Mic"), static_cast<QString (S::*)() const>(&S::getRecordSettingMicrophoneName), static_cast<void (S::*)(const QString&)>(&S::setRecordSettingMicrophoneName)),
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
      // Record settings, computer-wide.
      entry("RecordSetting", "clarityLevel", 0, 3, IntGet(&S::getRecordSettingClarityLevel), IntSet(&S::setRecordSettingClarityLevel)),
      entry("RecordSetting", "fpsLevel", 0, 2, IntGet(&S::getRecordSettingFPSLevel), IntSet(&S::setRecordSettingFPSLevel)),
      entry("RecordSetting", "recordSoundSource", 0, 4, IntGet(&S::getRecordSettingRecordSoundSource), IntSet(&S::setRecordSettingRecordSoundSource)),
      entry("RecordSetting", "microphone", 0, 1, IntGet(&S::getRecordSettingMicrophone), IntSet(&S::setRecordSettingMicrophone)),
      entry("RecordSetting", "recordFileSavePath", movies, QString("/srv/rec"), &S::getRecordSettingRecordFileSavepath, &S::setRecordSettingRecordFileSavepath),
      entry("RecordSetting", "fragmentStorage", false, true, &S::getRecordSettingFragmentStorage, &S::setRecordSettingFragmentStorage),
      entry("RecordSetting", "fragmentTime", 0, 3, &S::getRecordSettingFragmentTime, &S::setRecordSettingFragmentTime),
      entry("RecordSetting", "screenshotSavePath", pictures, QString("/srv/shots"), &S::getRecordSettingScreenshotPath, &S::setRecordSettingScreenshotPath),
      entry("RecordSetting", "screenshotSaveType", 0, 1, &S::getScreenshotSaveType, &S::setScreenshotSaveType),
      entry("RecordSetting", "hideMouse", false, true, &S::getRecordSettingHideMouse, &S::setRecordSettingHideMouse),
      // Teleprompter (values inside their ranges).
      entry("TeleprompterSetting", "scrollSpeed", 35, 50, &S::getTeleprompterScrollSpeed, &S::setTeleprompterScrollSpeed),
      entry("TeleprompterSetting", "opacityPercent", 100, 60, &S::getTeleprompterOpacityPercent, &S::setTeleprompterOpacityPercent),
      entry("TeleprompterSetting", "fontSize", 12, 20, &S::getTeleprompterFontSize, &S::setTeleprompterFontSize),
      // Global watermark, through the cache.
      entry("WatermarkSetting", "mode", 0, 1, &S::getWatermarkSettingMode, &S::setWatermarkSettingMode),
      entry("WatermarkSetting", "watermarkType", 0, 1, &S::getWatermarkSettingType, &S::setWatermarkSettingType),
      entry("WatermarkSetting", "showType", 0, 1, &S::getWatermarkSettingShowType, &S::setWatermarkSettingShowType),
      entry("WatermarkSetting", "alphaValue", 0, 40, &S::getWatermarkSettingAlphaValue, &S::setWatermarkSettingAlphaValue),
      entry("WatermarkSetting", "alignmentH", 0, 2, &S::getWatermarkSettingAlignmentH, &S::setWatermarkSettingAlignmentH),
      entry("WatermarkSetting", "alignmentV", 1, 0, &S::getWatermarkSettingAlignmentV, &S::setWatermarkSettingAlignmentV),
      entry("WatermarkSetting", "positionX", -1, 12, &S::getWatermarkSettingPositionX, &S::setWatermarkSettingPositionX),
      entry("WatermarkSetting", "positionY", -1, 34, &S::getWatermarkSettingPositionY, &S::setWatermarkSettingPositionY),
      entry("WatermarkSetting", "watermarkText", QString("Zephy投屏"), QString("Studio A"), &S::getWatermarkSettingWatermarkText, &S::setWatermarkSettingWatermarkText),
      entry("WatermarkSetting", "watermarkFontSize", 3, 5, &S::getWatermarkSettingFontSize, &S::setWatermarkSettingFontSize),
      entry("WatermarkSetting", "watermarkColor", QString("#212429"), QString("#FFFFFF"), &S::getWatermarkSettingColor, &S::setWatermarkSettingColor),
      entry("WatermarkSetting", "bold", false, true, &S::getWatermarkSettingBold, &S::setWatermarkSettingBold),
      entry("WatermarkSetting", "italic", false, true, &S::getWatermarkSettingItalic, &S::setWatermarkSettingItalic),
      entry("WatermarkSetting", "underline", false, true, &S::getWatermarkSettingUnderline, &S::setWatermarkSettingUnderline),
      entry("WatermarkSetting", "labelWidth", 100, 180, &S::getWatermarkSettingLabelWidth, &S::setWatermarkSettingLabelWidth),
      entry("WatermarkSetting", "watermarkImage", WatermarkSetting::defaultImagePath(), QString("/srv/logo.png"), &S::getWatermarkSettingImagePath, &S::setWatermarkSettingImagePath),
      entry("WatermarkSetting", "imageZoom", 1, 4, &S::getWatermarkSettingImageZoom, &S::setWatermarkSettingImageZoom),
      // Cast window shortcuts.
      entry("ShortcutKeySetting", "record", QString("Alt + 1"), QString("Ctrl+R"), &S::getShortcutKeySettingRecord, &S::setShortcutKeySettingRecord),
      entry("ShortcutKeySetting", "rotateScreen", QString("Alt + 2"), QString("Ctrl+T"), &S::getShortcutKeySettingRotateScreen, &S::setShortcutKeySettingRotateScreen),
      entry("ShortcutKeySetting", "screenshot", QString("Alt + 3"), empty, &S::getShortcutKeySettingScreenshot, &S::setShortcutKeySettingScreenshot),
      entry("ShortcutKeySetting", "fpsShow", empty, QString("Alt + 9"), &S::getShortcutKeySettingFPSShow, &S::setShortcutKeySettingFPSShow),
      entry("ShortcutKeySetting", "soundOperation", QString("Alt + 4"), QString("Ctrl+M"), &S::getShortcutKeySettingSoundOperation, &S::setShortcutKeySettingSoundOperation),
      entry("ShortcutKeySetting", "screenTop", QString("Alt + 5"), QString("Ctrl+P"), &S::getShortcutKeySettingScreenTop, &S::setShortcutKeySettingScreenTop),
      entry("ShortcutKeySetting", "switchScreen", QString("Alt + 6"), QString("F11"), &S::getShortcutKeySettingSwitchScreen, &S::setShortcutKeySettingSwitchScreen),
      entry("ShortcutKeySetting", "immersiveSwitch", QString("Alt + 7"), QString("Ctrl+I"), &S::getShortcutKeySettingImmersiveSwitch, &S::setShortcutKeySettingImmersiveSwitch),
      // Older flat keys at the top level.
      entry("", "capturePath", pictures, QString("/srv/cap"), &S::capturePath, &S::setCapturePath),
      entry("", "cropPath", movies, QString("/srv/crop"), &S::cropPath, &S::setCropPath),
      entry("", "canvasResolution", 5, 2, &S::canvasResolution, &S::setCanvasResolution),
      entry("", "PcResolution", 1, 3, &S::pcResolution, &S::setPcResolution),
      entry("", "PcFps", 30, 60, &S::getPcFPS, &S::setPcFPS),
      entry("", "OpenGLIndex", -1, 2, &S::getOpenGLSettingIndex, &S::setOpenGLSettingIndex),
      entry("", "airplayResolution", 1, 4, &S::airplayResolution, &S::setAirplayResolution),
      entry("", "airplayFPS", 1, 0, &S::airplayFPS, &S::setAirplayFPS),
      entry("", "airplaySupportControl", false, true, &S::airplaySupportControl, &S::setAirplaySupportControl),
      entry("", "androidResolution", 1, 3, &S::androidResolution, &S::setAndroidResolution),
      entry("", "androidFPS", 0, 2, &S::androidFPS, &S::setAndroidFPS),
      entry("", "androidCodeRate", 0, 5, &S::androidCodeRate, &S::setAndroidCodeRate),
      entry("", "androidSupportControl", false, true, &S::androidSupportControl, &S::setAndroidSupportControl),
      entry("", "androidSupportMIC", false, true, &S::androidSupportMIC, &S::setAndroidSupportMIC),
      entry("", "androidWifiResolution", 1, 0, &S::androidWifiResolution, &S::setAndroidWifiResolution),
      entry("", "androidWifiCodeRate", 0, -3, &S::androidWifiCodeRate, &S::setAndroidWifiCodeRate),
      entry("", "androidWifiSupportControl", false, true, &S::androidWifiSupportControl, &S::setAndroidWifiSupportControl),
      entry("", "androidWifiSupportMIC", false, true, &S::androidWifiSupportMIC, &S::setAndroidWifiSupportMIC),
      entry("", "ScreenModeOrsenta", false, true, &S::getAirplayrShowTimer, &S::setAirplayShowTimer),
      entry("", "showFPS", false, true, &S::showFPS, &S::setShowFPS),
      entry("", "antialiasing", false, true, &S::antialiasing, &S::setAntialiasing),
      entry("", "recordQuality", 1, 4, &S::recordQuality, &S::setRecordQuality),
      entry("", "recordFPS", 0, 1, &S::recordFPS, &S::setRecordFPS),
      entry("", "recordRender", true, false, &S::recordRender, &S::setRecordRender),
      indexed<int>("", "voiceType", 0, 2, [](S& s) { return s.voiceType(); },
                   [](S& s, int v) { s.setVoiceType(v, false); }),
      entry("", "autoSplit", false, true, &S::autoSplit, &S::setAutoSplit),
      entry("", "splitTime", 0, 2, &S::splitTime, &S::setSplitTime),
      entry("", "recordPath", settingsDir, QString("/srv/flat"), &S::recordPath, &S::setRecordPath),
      entry("", "audioInputIndex", 0, 3, &S::audioInputIndex, &S::setAudioInputIndex),
      entry("", "shortcutKey_1_1", (Qt::AltModifier | Qt::Key_1).toCombined(), (Qt::ShiftModifier | Qt::Key_F1).toCombined(), &S::shortcutKey_1_1, &S::setShortcutKey_1_1),
      entry("", "shortcutKey_1_2", (Qt::AltModifier | Qt::Key_2).toCombined(), (Qt::ShiftModifier | Qt::Key_F2).toCombined(), &S::shortcutKey_1_2, &S::setShortcutKey_1_2),
      entry("", "shortcutKey_1_3", (Qt::AltModifier | Qt::Key_3).toCombined(), (Qt::ShiftModifier | Qt::Key_F3).toCombined(), &S::shortcutKey_1_3, &S::setShortcutKey_1_3),
      entry("", "shortcutKey_1_4", (Qt::AltModifier | Qt::Key_4).toCombined(), (Qt::ShiftModifier | Qt::Key_F4).toCombined(), &S::shortcutKey_1_4, &S::setShortcutKey_1_4),
      entry("", "shortcutKey_1_5", (Qt::AltModifier | Qt::Key_5).toCombined(), (Qt::ShiftModifier | Qt::Key_F5).toCombined(), &S::shortcutKey_1_5, &S::setShortcutKey_1_5),
      entry("", "shortcutKey_1_6", (Qt::AltModifier | Qt::Key_6).toCombined(), (Qt::ShiftModifier | Qt::Key_F6).toCombined(), &S::shortcutKey_1_6, &S::setShortcutKey_1_6),
      entry("", "shortcutKey_1_7", (Qt::AltModifier | Qt::Key_7).toCombined(), (Qt::ShiftModifier | Qt::Key_F7).toCombined(), &S::shortcutKey_1_7, &S::setShortcutKey_1_7),
      entry("", "shortcutKey_1_8", (Qt::AltModifier | Qt::Key_8).toCombined(), (Qt::ShiftModifier | Qt::Key_F8).toCombined(), &S::shortcutKey_1_8, &S::setShortcutKey_1_8),
      entry("", "shortcutKey_2_1", (Qt::ControlModifier | Qt::Key_1).toCombined(), (Qt::ShiftModifier | Qt::Key_F1).toCombined(), &S::shortcutKey_2_1, &S::setShortcutKey_2_1),
      entry("", "shortcutKey_2_2", (Qt::ControlModifier | Qt::Key_2).toCombined(), (Qt::ShiftModifier | Qt::Key_F2).toCombined(), &S::shortcutKey_2_2, &S::setShortcutKey_2_2),
      entry("", "shortcutKey_2_3", (Qt::ControlModifier | Qt::Key_3).toCombined(), (Qt::ShiftModifier | Qt::Key_F3).toCombined(), &S::shortcutKey_2_3, &S::setShortcutKey_2_3),
      entry("", "shortcutKey_2_4", (Qt::ControlModifier | Qt::Key_4).toCombined(), (Qt::ShiftModifier | Qt::Key_F4).toCombined(), &S::shortcutKey_2_4, &S::setShortcutKey_2_4),
      entry("", "shortcutKey_2_5", (Qt::ControlModifier | Qt::Key_5).toCombined(), (Qt::ShiftModifier | Qt::Key_F5).toCombined(), &S::shortcutKey_2_5, &S::setShortcutKey_2_5),
      entry("", "liveUrl", empty, QString("rtmp://127.0.0.1/live"), &S::liveUrl, &S::setLiveUrl),
      entry("", "liveCode", empty, QString("key-1"), &S::liveCode, &S::setLiveCode),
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
