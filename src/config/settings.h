#ifndef ZEPH_CONFIG_SETTINGS_H
#define ZEPH_CONFIG_SETTINGS_H

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "config/devices_setting.h"
#include "config/settings_cache.h"
#include "config/settings_path.h"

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

  // ---- Record settings (RecordSetting) ----
  QString getRecordSettingMicrophoneName() const;
  void setRecordSettingMicrophoneName(const QString& name);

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
  // The device's group in DevicesSetting.ini; identifiers come from peers, so they are
  // percent-encoded and cannot nest groups or reach another device's.
  static QString deviceGroup(const QString& deviceId);
  static QString encodeCredential(const QString& plain);
  static QString decodeCredential(const QString& stored);

  bool m_hasShowTipWizard = false;
  mutable SettingsCache m_cache;
};

#endif  // ZEPH_CONFIG_SETTINGS_H
