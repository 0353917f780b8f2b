#ifndef ZEPH_CONFIG_SETTINGS_H
#define ZEPH_CONFIG_SETTINGS_H

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

#include <json/value.h>

#include "config/devices_setting.h"
#include "config/settings_cache.h"
#include "config/settings_path.h"
#include "config/shortcut_key_setting.h"
#include "config/watermark_setting.h"

// The program's one settings store. Values live in ClientConfig.ini in the settings
// directory, per-device values in DevicesSetting.ini beside it. Every read opens the file
// afresh and every write is synchronised to disk at once and checked, so the store holds
// no values of its own apart from the few that last for one run (in its cache).
//
// The typed accessors, one pair per entry, are grouped by family; each family has a
// source file of its own.
class Settings : public QObject, public SettingsPath {
  Q_OBJECT

 public:
  using MicrophoneListProvider = std::function<QStringList()>;
  using WatermarkRenderer = std::function<void(QRectF&, QPixmap&)>;

  // The store, created on the first call; it lives until the process ends.
  static Settings* instance();
  ~Settings() override;

  // ---- Generic operations ----
  // The stored value, or `defaultValue` when the key is absent; nothing is converted.
  QVariant getConfigValueFromFile(const QString& group, const QString& key,
                                  const QVariant& defaultValue = QVariant()) const;
  // Stores and synchronises the value, then emits settingChanged(key) unless `silent`,
  // whether or not the write succeeded (listeners read the file again and see what it holds).
  void setConfigValueToFile(const QString& group, const QString& key, const QVariant& value,
                            bool silent = false);
  void setConfigValueToFileSilently(const QString& group, const QString& key,
                                    const QVariant& value);
  // Writes the pending changes of `settings` to its file now; a failure is logged with
  // the file, `group`, `key` and the status.
  static void checkSettingsWrite(QSettings& settings, const QString& group, const QString& key);

  // Hooks the program's entry point installs before the store's first use.
  static void setMicrophoneListProvider(MicrophoneListProvider provider);
  static void setWatermarkRenderer(WatermarkRenderer renderer);
  // Draws the current watermark with the installed renderer; without one both stay as they are.
  static void renderWatermark(QRectF& rect, QPixmap& pixmap);

  // Replaces stored microphone names that are not among the present microphones.
  void microphoneDetection();
  // Takes the values of the older Config.ini into ClientConfig.ini once.
  void migrateConfigFile();

  // ---- Per-device values (DevicesSetting.ini, one group per device) ----
  QVariant getDeviceConfigValueFromFile(const QString& deviceId, const QString& key,
                                        const QVariant& defaultValue = QVariant()) const;
  // Stores silently: per-device values raise no settings signal.
  void setDeviceConfigValueToFile(const QString& deviceId, const QString& key,
                                  const QVariant& value);
  int getDeviceClarityLevel(const QString& deviceId) const;
  void setDeviceClarityLevel(const QString& deviceId, int level);
  int getDeviceFPSLevel(const QString& deviceId) const;
  void setDeviceFPSLevel(const QString& deviceId, int level);
  bool getDeviceAutoClarityEnabled(const QString& deviceId) const;
  void setDeviceAutoClarityEnabled(const QString& deviceId, bool enabled);
  int getDeviceVirtualCameraShowMode(const QString& deviceId) const;
  void setDeviceVirtualCameraShowMode(const QString& deviceId, int mode);
  bool getDeviceIsMaximized(const QString& deviceId) const;
  void setDeviceIsMaximized(const QString& deviceId, bool maximized);
  bool getDeviceIsFullScreen(const QString& deviceId) const;
  void setDeviceIsFullScreen(const QString& deviceId, bool fullScreen);
  QRect getDeviceScreenGeometry(const QString& deviceId) const;
  void setDeviceScreenGeometry(const QString& deviceId, const QRect& geometry);
  int getDeviceVolume(const QString& deviceId) const;
  void setDeviceVolume(const QString& deviceId, int volume);
  bool getDeviceToolbarFolded(const QString& deviceId) const;
  void setDeviceToolbarFolded(const QString& deviceId, bool folded);
  bool getDeviceScreenHMirror(const QString& deviceId) const;
  void setDeviceScreenHMirror(const QString& deviceId, bool mirrored);
  DevicesSetting getDevicesSetting(const QString& deviceId) const;
  // Stores the quality, frame-rate level and show mode; the window state and the volume
  // are stored by their own setters when the window changes.
  void saveDevicesSetting(const DevicesSetting& setting);

  // ---- Record settings (RecordSetting): the computer-wide values ----
  int getRecordSettingClarityLevel() const;
  void setRecordSettingClarityLevel(int level);
  int getRecordSettingFPSLevel() const;
  void setRecordSettingFPSLevel(int level);
  int getRecordSettingRecordSoundSource() const;
  void setRecordSettingRecordSoundSource(int source);
  int getRecordSettingMicrophone() const;
  void setRecordSettingMicrophone(int microphone);
  QString getRecordSettingMicrophoneName() const;
  void setRecordSettingMicrophoneName(const QString& name);
  QString getRecordSettingRecordFileSavepath() const;
  void setRecordSettingRecordFileSavepath(const QString& path);
  bool getRecordSettingFragmentStorage() const;
  void setRecordSettingFragmentStorage(bool on);
  int getRecordSettingFragmentTime() const;
  void setRecordSettingFragmentTime(int level);
  QString getRecordSettingScreenshotPath() const;
  void setRecordSettingScreenshotPath(const QString& path);
  int getScreenshotSaveType() const;
  void setScreenshotSaveType(int type);
  bool getRecordSettingHideMouse() const;
  void setRecordSettingHideMouse(bool hide);

  // ---- Record profiles: a device's own recording choices as JSON text ----
  // The profile a device without a stored one uses, built from the computer-wide values.
  QString defualtRecordSetting() const;
  // True when the device's profile (stored, or the default) parsed as a JSON object.
  bool readRecordProfile(const QString& deviceId, Json::Value& profile) const;
  using RecordProfileStep = std::function<void(Json::Value&)>;
  // Reads the profile, applies `step` and stores the whole profile (settingChanged with
  // the device identifier). A stored profile that does not parse is replaced by the
  // default profile with the step applied.
  bool updateRecordProfile(const QString& deviceId, const RecordProfileStep& step);
  int getRecordSettingClarityLevel(const QString& deviceId) const;
  void setRecordSettingClarityLevel(const QString& deviceId, int level);
  int getRecordSettingFPSLevel(const QString& deviceId) const;
  void setRecordSettingFPSLevel(const QString& deviceId, int level);
  int getRecordSettingRecordSoundSource(const QString& deviceId) const;
  void setRecordSettingRecordSoundSource(const QString& deviceId, int source);
  // Devices have no microphone index of their own: always 0, and nothing is stored.
  int getRecordSettingMicrophone(const QString& deviceId) const;
  void setRecordSettingMicrophone(const QString& deviceId, int microphone);
  QString getRecordSettingMicrophoneName(const QString& deviceId) const;
  void setRecordSettingMicrophoneName(const QString& deviceId, const QString& name);
  bool getRecordSettingRecordPlanEnabled(const QString& deviceId) const;
  void setRecordSettingRecordPlanEnabled(const QString& deviceId, bool on);
  int getRecordSettingRecordPlanType(const QString& deviceId) const;
  void setRecordSettingRecordPlanType(const QString& deviceId, int type);
  int getRecordSettingRecordPlanValue(const QString& deviceId) const;
  void setRecordSettingRecordPlanValue(const QString& deviceId, int value);
  int getRecordSettingFrameRate(const QString& deviceId) const;
  void setRecordSettingFrameRate(const QString& deviceId, int rate);
  int getRecordSettingFrameType(const QString& deviceId) const;
  void setRecordSettingFrameType(const QString& deviceId, int type);

  // ---- Teleprompter (TeleprompterSetting); reads and writes are clamped ----
  int getTeleprompterScrollSpeed() const;
  void setTeleprompterScrollSpeed(int speed);
  int getTeleprompterOpacityPercent() const;
  void setTeleprompterOpacityPercent(int percent);
  int getTeleprompterFontSize() const;
  void setTeleprompterFontSize(int size);

  // ---- Watermark (WatermarkSetting group, read through the cache) ----
  int getWatermarkSettingMode() const;
  void setWatermarkSettingMode(int mode);
  int getWatermarkSettingType() const;
  void setWatermarkSettingType(int type);
  int getWatermarkSettingShowType() const;
  void setWatermarkSettingShowType(int showType);
  // A stored value outside 1 to 100 reads 0.
  int getWatermarkSettingAlphaValue() const;
  void setWatermarkSettingAlphaValue(int alpha);
  int getWatermarkSettingAlignmentH() const;
  void setWatermarkSettingAlignmentH(int alignment);
  int getWatermarkSettingAlignmentV() const;
  void setWatermarkSettingAlignmentV(int alignment);
  int getWatermarkSettingPositionX() const;
  void setWatermarkSettingPositionX(int x);
  int getWatermarkSettingPositionY() const;
  void setWatermarkSettingPositionY(int y);
  QString getWatermarkSettingWatermarkText() const;
  void setWatermarkSettingWatermarkText(const QString& text);
  int getWatermarkSettingFontSize() const;
  void setWatermarkSettingFontSize(int size);
  QString getWatermarkSettingColor() const;
  void setWatermarkSettingColor(const QString& color);
  bool getWatermarkSettingBold() const;
  void setWatermarkSettingBold(bool on);
  bool getWatermarkSettingItalic() const;
  void setWatermarkSettingItalic(bool on);
  bool getWatermarkSettingUnderline() const;
  void setWatermarkSettingUnderline(bool on);
  int getWatermarkSettingLabelWidth() const;
  void setWatermarkSettingLabelWidth(int width);
  QString getWatermarkSettingImagePath() const;
  void setWatermarkSettingImagePath(const QString& path);
  int getWatermarkSettingImageZoom() const;
  void setWatermarkSettingImageZoom(int zoom);
  // Replaces the whole global watermark in one write, announcing nothing.
  void resetWatermarkSetting(const WatermarkSetting& setting);
  // The device's own watermark, or the global one for an empty identifier.
  void saveWatermarkForDevice(const QString& deviceId, const WatermarkSetting& setting);
  WatermarkSetting loadWatermarkForDevice(const QString& deviceId) const;
  bool hasDeviceOwnWatermark(const QString& deviceId) const;

  // ---- Developer mode and remote log output (DeveloperSetting) ----
  bool isDevelopBuild() const;
  void setDevelopBuild(bool on);
  QString getDeveloperToken() const;
  void setDeveloperToken(const QString& token);
  QString getDeveloperKey() const;
  void setDeveloperKey(const QString& key);
  bool isLoggerOut() const;
  void setLoggerOut(bool on);
  QString getLoggerOutToken() const;
  void setLoggerOutToken(const QString& token);
  QString getLoggerOutKey() const;
  void setLoggerOutKey(const QString& key);
  int getLoggerOutLevel() const;
  void setLoggerOutLevel(int level);
  int getLoggerOutTarget() const;
  void setLoggerOutTarget(int target);
  // 0 deletes the log output when the program ends, 1 keeps it.
  int getLoggerDeleteOnExit() const;
  void setLoggerDeleteOnExit(int mode);

  // ---- Login state (BaseSetting/autoLogin, LoginCookie) ----
  bool getAutoLoginState() const;
  void setAutoLoginState(bool on);
  QString getCookie() const;
  qint64 getUserId() const;
  void setCurLoginUserToken(const QString& token, qint64 userId);
  // Stores the account name; no password is ever stored, so the password entry always
  // holds the encoding of the empty text and a start signs in by token.
  void setUserNameOrPwd(const QString& userName, const QString& password);
  void getUserNameOrPwd(QString& userName, QString& password) const;

  // ---- Page state, tool-bar counts and the connection code ----
  int getMainNavSelectedIndex() const;
  void setMainNavSelectedIndex(int index);
  int getReceiveCastTabSelectedIndex() const;
  void setReceiveCastTabSelectedIndex(int index);
  int getSentCastTabSelectedIndex() const;
  void setSentCastTabSelectedIndex(int index);
  // A type outside the platform's row reads true and writes nothing.
  bool getReceiveCastiOSExpand(int type) const;
  void setReceiveCastiOSExpand(int type, bool expand);
  bool getReceiveCastAndroidExpand(int type) const;
  void setReceiveCastAndroidExpand(int type, bool expand);
  bool getReceiveCastWinExpand(int type) const;
  void setReceiveCastWinExpand(int type, bool expand);
  bool getReceiveCastHarmonyExpand(int type) const;
  void setReceiveCastHarmonyExpand(int type, bool expand);
  int getToolbarBtnClickedCount(const QString& name) const;
  bool addToolbarBtnClickedCount(const QString& name);
  QString getQRCode() const;
  void setQRCode(const QString& code);
  bool getOpenVirtualCamera() const;
  void setOpenVirtualCamera(bool open);
  bool showTip_immersionMode() const;
  void setShowTip_immersionMode(bool show);
  QString getTrustDevice() const;
  void setTrustDevice(const QString& data);
  QString getHistoryDevice() const;
  void setHistoryDevice(const QString& data);

  // ---- Cast screen settings (ScreenProjectionSetting) ----
  int getCastscreenSettingWindowsMode() const;
  void setCastscreenSettingWindowsMode(int mode);
  bool getCastscreenSettingHardCode() const;
  void setCastscreenSettingHardCode(bool on);
  bool getCastscreenSettingHardDecode() const;
  void setCastscreenSettingHardDecode(bool on);
  bool getCastscreenSettingPreventSleepMode() const;
  void setCastscreenSettingPreventSleepMode(bool on);
  int getCastscreenSettingSoundSource() const;
  void setCastscreenSettingSoundSource(int source);
  bool getCastscreenSettingShowSystemTime() const;
  void setCastscreenSettingShowSystemTime(bool on);
  bool getCastscreenAutoStartRecording() const;
  void setCastscreenAutoStartRecording(bool on);
  int getCastscreenSettingScreenWallColumns() const;
  void setCastscreenSettingScreenWallColumns(int columns);
  int getCastscreenSettingScreenWallSpacing() const;
  void setCastscreenSettingScreenWallSpacing(int spacing);
  int getCastscreenSettingScreenWallBackgroundColorIndex() const;
  void setCastscreenSettingScreenWallBackgroundColorIndex(int index);
  int getCastscreenSettingGraphicsSchedule() const;
  void setCastscreenSettingGraphicsSchedule(int level);
  int getCastscreenSettingScreenColorSpace() const;
  void setCastscreenSettingScreenColorSpace(int space);
  int getCastscreenSettingScreenColorRange() const;
  void setCastscreenSettingScreenColorRange(int range);
  // A stored level of 2 or more is repaired to 1 (written back, with settingChanged).
  int getCastscreenSettingVirtualCamFramerateLevel();
  void setCastscreenSettingVirtualCamFramerateLevel(int level);
  // A stored level other than 1, 2 or 3 is repaired to 2 (written back, with settingChanged).
  int getCastscreenSettingVirtualCameraSizeLevel();
  void setCastscreenSettingVirtualCameraSizeLevel(int level);
  int getCastscreenSettingLocalAudioSource() const;
  void setCastscreenSettingLocalAudioSource(int source);
  QString getCastscreenSettingMicrophoneName() const;
  void setCastscreenSettingMicrophoneName(const QString& name);
  bool getCastscreenSettingHideMouse() const;
  void setCastscreenSettingHideMouse(bool hide);
  int getCastscreenSettingClarityLevel() const;
  void setCastscreenSettingClarityLevel(int level);
  int getCastscreenSettingFpsLevel() const;
  void setCastscreenSettingFpsLevel(int level);
  int getCastscreenSettingVideoCardSource() const;
  void setCastscreenSettingVideoCardSource(int source);
  int getCastscreenSettingMicrophone() const;
  void setCastscreenSettingMicrophone(int microphone);
  bool getCastscreenSettingShowFPS() const;
  void setCastscreenSettingShowFPS(bool show);

  // ---- Base and account security settings (BaseSetting, AccountSecurity) ----
  bool firstRunning() const;
  void setFirstRunning(bool first);  // silent
  bool getBaseSettingIsFirstRun() const;
  void setBaseSettingIsFirstRun(bool first);
  QString getBaseSettingMachineName() const;
  void setBaseSettingMachineName(const QString& name);
  bool getBaseSettingAutoStart() const;
  void setBaseSettingAutoStart(bool on);
  bool getBaseSettingAutoLogin() const;
  void setBaseSettingAutoLogin(bool on);
  int getBaseSettingUpgradeMode() const;
  void setBaseSettingUpgradeMode(int mode);
  int getBaseSettingMainwindowCloseMode() const;
  void setBaseSettingMainwindowCloseMode(int mode);
  // True when the tip was put away for this run or, in the file, for good.
  bool getBaseSettingUsbLinkedNotTip() const;
  void setBaseSettingUsbLinkedNotTip(bool notTip, bool persist);
  int getBaseSettingLanguage() const;
  void setBaseSettingLanguage(int language);  // silent
  bool getAndroidAdbEnabled() const;
  // Emits signalAndroidAdbEnabledChanged only when the stored value changes.
  void setAndroidAdbEnabled(bool enabled);
  bool getBaseSettingCloseLumirayDeviceManagementService() const;
  void setBaseSettingCloseLumirayDeviceManagementService(bool on);
  bool getBaseSettingExitWithDeviceManagementService() const;
  void setBaseSettingExitWithDeviceManagementService(bool on);
  int getAccountSecurityScreenProjectionMode() const;
  void setAccountSecurityScreenProjectionMode(int mode);
  // Kept for this run only: the confirmation comes back after every start.
  bool getAccountSecuritySwitchModeTip() const;
  void setAccountSecuritySwitchModeTip(bool ask);
  bool getAccountSecurityJumpLocalAgree() const;
  void setAccountSecurityJumpLocalAgree(bool agree);
  int getAccountSecurityCodeRefreshInterval() const;
  void setAccountSecurityCodeRefreshInterval(int interval);

  // ---- Live streaming (PlugFlowSetting) ----
  // Rows 0 to 3 read their own entry; every other index reads the fifth row.
  QString getLiveSettingStreamUrl(int index) const;
  // Rows 0 to 4; any other index writes nothing.
  void setLiveSettingStreamUrl(int index, const QString& url);
  QString getLiveSettingStreamCode(int index) const;
  void setLiveSettingStreamCode(int index, const QString& code);
  bool getLiveSettingSystemAudioEnable() const;
  void setLiveSettingSystemAudioEnable(bool on);
  // A stored volume outside 1 to 100 reads 50.
  int getLiveSettingSystemAudioVolume() const;
  void setLiveSettingSystemAudioVolume(int volume);
  bool getLiveSettingMicrophoneAudioEnable() const;
  void setLiveSettingMicrophoneAudioEnable(bool on);
  int getLiveSettingMicrophoneAudioVolume() const;
  void setLiveSettingMicrophoneAudioVolume(int volume);
  int getLiveSettingClarityLevel() const;
  void setLiveSettingClarityLevel(int level);
  int getLiveSettingFPSLevel() const;
  void setLiveSettingFPSLevel(int level);

  // ---- Shortcut keys of the cast window (ShortcutKeySetting) ----
  // A stored Option glyph reads as "Alt + ", which Qt parses here.
  QString getShortcutKeySettingRecord() const;
  void setShortcutKeySettingRecord(const QString& keys);
  QString getShortcutKeySettingRotateScreen() const;
  void setShortcutKeySettingRotateScreen(const QString& keys);
  QString getShortcutKeySettingScreenshot() const;
  void setShortcutKeySettingScreenshot(const QString& keys);
  QString getShortcutKeySettingFPSShow() const;
  void setShortcutKeySettingFPSShow(const QString& keys);
  QString getShortcutKeySettingSoundOperation() const;
  void setShortcutKeySettingSoundOperation(const QString& keys);
  QString getShortcutKeySettingScreenTop() const;
  void setShortcutKeySettingScreenTop(const QString& keys);
  QString getShortcutKeySettingSwitchScreen() const;
  void setShortcutKeySettingSwitchScreen(const QString& keys);
  QString getShortcutKeySettingImmersiveSwitch() const;
  void setShortcutKeySettingImmersiveSwitch(const QString& keys);
  // Stores all eight in one write, announcing nothing; a failure is logged once.
  void setShortcutKeySetting(const ShortcutKeySetting& setting);

  // ---- Older flat keys at the top level: cast quality and display ----
  QString capturePath() const;
  void setCapturePath(const QString& path);
  QString cropPath() const;
  void setCropPath(const QString& path);
  int canvasResolution() const;
  void setCanvasResolution(int level);
  int pcResolution() const;
  void setPcResolution(int level);
  int getPcFPS() const;
  void setPcFPS(int fps);
  int getOpenGLSettingIndex() const;
  void setOpenGLSettingIndex(int index);
  int airplayResolution() const;
  void setAirplayResolution(int level);
  int airplayFPS() const;
  void setAirplayFPS(int level);
  bool airplaySupportControl() const;
  void setAirplaySupportControl(bool on);
  int androidResolution() const;
  void setAndroidResolution(int level);
  int androidFPS() const;
  void setAndroidFPS(int level);
  int androidCodeRate() const;
  void setAndroidCodeRate(int level);
  bool androidSupportControl() const;
  void setAndroidSupportControl(bool on);
  bool androidSupportMIC() const;
  void setAndroidSupportMIC(bool on);
  int androidWifiResolution() const;
  void setAndroidWifiResolution(int level);
  int androidWifiFPS() const;
  int androidWifiCodeRate() const;
  void setAndroidWifiCodeRate(int level);
  bool androidWifiSupportControl() const;
  void setAndroidWifiSupportControl(bool on);
  bool androidWifiSupportMIC() const;
  void setAndroidWifiSupportMIC(bool on);
  bool getAirplayrShowTimer() const;
  void setAirplayShowTimer(bool on);
  bool showFPS() const;
  void setShowFPS(bool on);
  bool antialiasing() const;
  void setAntialiasing(bool on);
  static QStringList getCanvasResolutionStrs();
  static QStringList getPcResolutionStrs();
  static QStringList getPcFpsStrs();
  static QStringList getAirplayResolutionStrs();
  static QStringList getAirplayFpsStrs();
  static QStringList getAndroidResolutionStrs();
  static QStringList getAndroidFpsStrs();
  static QStringList getAndroidCodeRateStrs();
  static QStringList getAndroidWifiResolutionStrs();
  static QStringList getAndroidWifiFpsStrs();
  static QStringList getAndroidWifiCodeRateStrs();
  // 0 x 0 stands for the casting device's picture size, -1 x -1 for the computer's screen.
  QSize getCanvasResolution() const;
  QSize getPcResolution() const;
  QSize getAirplayResolution() const;
  QSize getAndroidResolution() const;
  QSize getAndroidWifiResolution() const;
  int getAirplayFPS() const;
  int getAndroidFPS() const;
  int getAndroidBitrate() const;  // bits per second
  int getAndroidWifiBitrate() const;

  // ---- Older flat keys at the top level: recording, shortcuts, live push ----
  int recordQuality() const;
  void setRecordQuality(int level);
  int recordFPS() const;
  void setRecordFPS(int level);
  bool recordRender() const;
  void setRecordRender(bool on);
  int voiceType() const;
  void setVoiceType(int type, bool silent);
  bool autoSplit() const;
  void setAutoSplit(bool on);
  int splitTime() const;
  void setSplitTime(int level);
  QString recordPath() const;
  void setRecordPath(const QString& path);
  int audioInputIndex() const;
  void setAudioInputIndex(int index);
  QString defaultRecordPath() const;
  static QStringList getRecordQualityStrs();
  static QStringList getRecordFpsStrs();
  static QStringList getVoiceTypeStrs();
  static QStringList getSplitTimeStrs();
  int getRecordFPS() const;
  int getSplitTime() const;  // milliseconds
  int shortcutKey_1_1() const;
  void setShortcutKey_1_1(int key);
  int shortcutKey_1_2() const;
  void setShortcutKey_1_2(int key);
  int shortcutKey_1_3() const;
  void setShortcutKey_1_3(int key);
  int shortcutKey_1_4() const;
  void setShortcutKey_1_4(int key);
  int shortcutKey_1_5() const;
  void setShortcutKey_1_5(int key);
  int shortcutKey_1_6() const;
  void setShortcutKey_1_6(int key);
  int shortcutKey_1_7() const;
  void setShortcutKey_1_7(int key);
  int shortcutKey_1_8() const;
  void setShortcutKey_1_8(int key);
  int shortcutKey_2_1() const;
  void setShortcutKey_2_1(int key);
  int shortcutKey_2_2() const;
  void setShortcutKey_2_2(int key);
  int shortcutKey_2_3() const;
  void setShortcutKey_2_3(int key);
  int shortcutKey_2_4() const;
  void setShortcutKey_2_4(int key);
  int shortcutKey_2_5() const;
  void setShortcutKey_2_5(int key);
  // Whether any of the thirteen shortcut keys holds `key`.
  bool containsShortcutKey(int key) const;
  QString liveUrl() const;
  void setLiveUrl(const QString& url);
  QString liveCode() const;
  void setLiveCode(const QString& code);
  // The pairs of livelist.json; an unreadable or unparsable file gives none.
  QList<std::pair<QString, QString>> liveSettings() const;
  // Replaces livelist.json (owner-only, atomically); false when it could not be written.
  bool setLiveSettings(const QList<std::pair<QString, QString>>& settings);

  // ---- Annotation tool memory and one-time flags (all silent) ----
  int lastSelectAnnotationBtnId() const;
  void setLastSelectAnnotationBtnId(int id);
  QString lastSelectAnnotationBtnName() const;
  void setLastSelectAnnotationBtnName(const QString& name);
  int lastSelectAnnotationBtnSize() const;
  void setLastSelectAnnotatioinBtnSize(int size);
  QString lastSelectAnnotationBtnColor() const;
  void setLastSelectAnnotationBtnColor(const QString& color);
  int lastSelectAnnotationBtnFillMode() const;
  void setLastSelectAnnotationBtnFillMode(int mode);
  int lastSelectAnnotationBtnGraphicType() const;
  void setLastSelectAnnotationBtnGraphicType(int type);
  int lastAnnotationBrushSize() const;
  void setLastAnnotationBrushSize(int size);
  QString lastAnnotationBrushColor() const;
  void setLastAnnotationBrushColor(const QString& color);
  int lastAnnotationTextSize() const;
  void setLastAnnotationTextSize(int size);
  QString lastAnnotationTextColor() const;
  void setLastAnnotationTextColor(const QString& color);
  int lastAnnotationGraphicType() const;
  void setLastAnnotationGraphicType(int type);
  int lastAnnotationGraphicFillMode() const;
  void setLastAnnotationGraphicFillMode(int mode);
  int lastAnnotationGraphicSize() const;
  void setLastAnnotationGraphicSize(int size);
  QString lastAnnotationGraphicColor() const;
  void setLastAnnotationGraphicColor(const QString& color);
  bool getHasShowTipWizard();
  void setHasShowTipWizard(bool shown);
  bool getIsNewFunction(const QString& name) const;
  void setIsNewFunction(const QString& name, bool isNew);

 signals:
  // The entry with this key name (without its group) was written.
  void settingChanged(const QString& configureItem);
  // A family of settings changed: 0 account security, 1 cast, 2 virtual camera picture,
  // 3 recording and live quality, 4 general, 5 shortcut keys.
  void signalSettingChanged(int settingType);
  void signalWatermarkUpdate(QImage image, QRectF rect, int alignmentH, int alignmentV,
                             int showType, int alpha, float zoomValue,
                             const QString& deviceId = QString());
  void sig_resetImageQuality();
  void signalAndroidAdbEnabledChanged(bool enabled);
  void signalResetVirtalCameraShowmode();

 protected:
  // The program uses instance(); a second object works on the same files, as the store
  // of a later run would.
  Settings();

  // Read-through of the cache in front of ClientConfig.ini: a value read from the file
  // enters the cache only when no setter put one there meanwhile.
  QVariant getCachedConfigValue(const QString& group, const QString& key,
                                const QVariant& defaultValue) const;
  // Puts the value into the cache first, then writes it through the notifying write.
  void setCachedConfigValue(const QString& group, const QString& key, const QVariant& value);

 private:
  // Syncs `settings` and returns its status, logging a failure (see checkSettingsWrite).
  static QSettings::Status syncChecked(QSettings& settings, const QString& group,
                                       const QString& key);
  void writeValue(const QString& group, const QString& key, const QVariant& value, bool silent);
  // Stores and synchronises one value; false (logged) when the file was not written.
  bool writeFile(const QString& group, const QString& key, const QVariant& value);
  // The profile's key in RecordSetting (see settings_record_profile.cpp).
  static QString recordProfileKey(const QString& deviceId);
  // A shortcut text as stored, its Option glyph read as Alt.
  QString shortcutKey(const QString& key, const QVariant& defaultValue) const;
  // The device's group in DevicesSetting.ini: the identifier, with '/', '\\' and '%'
  // percent-encoded so that an identifier from a peer cannot nest groups or reach another's.
  static QString deviceGroup(const QString& deviceId);
  static QString encodeCredential(const QString& plain);
  static QString decodeCredential(const QString& stored);

  bool m_hasShowTipWizard = false;
  mutable SettingsCache m_cache;
};

#endif  // ZEPH_CONFIG_SETTINGS_H
