#ifndef ZEPH_CONFIG_SETTINGS_PATH_H
#define ZEPH_CONFIG_SETTINGS_PATH_H

#include <QString>

// Where the program keeps its files. The folders follow the XDG base directories:
// settings in the configuration home, logs and cast logs in the state home (beside the
// base logger's own), the second program folder and its cache in the cache home. They are
// worked out and created once, at construction; every getter returns a stored text, with
// forward slashes and no trailing slash, and creates nothing.
class SettingsPath {
 public:
  SettingsPath();

  QString getTempPath() const;
  // The settings directory, private to the user (0700).
  QString getConfigPath() const;
  QString getProgramPath() const;
  QString getLoggerOutPath() const;
  // Logs of the iOS wired route.
  QString getAirPlayOutputPath() const;

  QString getClientConfigFile() const;
  QString getProgramConfigFile() const;
  QString getDevicesSettingFile() const;
  QString getLiveListJsonFile() const;
  QString getWatermarkImagePath() const;
  QString getTrustListFile() const;
  QString getHistoryDeviceFile() const;
  QString getHeaderCachePath() const;
  QString getAdCachePath() const;
  QString getUpdateCachePath() const;
  QString getBannerCachePath() const;

 private:
  QString m_tempPath;
  QString m_cachePath;
  QString m_configPath;
  QString m_programPath;
  QString m_loggerOutPath;
  QString m_airPlayOutputPath;
};

#endif  // ZEPH_CONFIG_SETTINGS_PATH_H
