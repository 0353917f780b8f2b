#include "config/settings_path.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "base/state_directory.h"
#include "config/lang_mgr.h"

namespace {

QString writable(QStandardPaths::StandardLocation location) {
  return QStandardPaths::writableLocation(location);
}

// Makes `path` with its parents; the settings directory is then narrowed to its owner,
// since it holds account tokens and stream keys.
bool makeDirectory(const QString& path, bool ownerOnly) {
  if (!QDir().mkpath(path)) return false;
  return !ownerOnly || QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner);
}

}  // namespace

SettingsPath::SettingsPath() {
  const QString baseName = CLangMgr::getMainExeBaseName();
  const QString stateHome = QString::fromStdString(base::userStateDirectory().string());

  m_configPath = QStringLiteral("%1/%2").arg(writable(QStandardPaths::GenericConfigLocation), baseName);
  m_programPath = QStringLiteral("%1/%2").arg(writable(QStandardPaths::GenericCacheLocation), baseName);
  m_tempPath = writable(QStandardPaths::TempLocation);

  m_loggerOutPath = QStringLiteral("%1/%2/log").arg(stateHome, baseName);
  qDebug().noquote() << "m_loggerOutPath:" << m_loggerOutPath << "dataLocation:"
           << writable(QStandardPaths::AppDataLocation);

  m_cachePath = QStringLiteral("%1/cache").arg(m_programPath);
  m_airPlayOutputPath = QStringLiteral("%1/%2/Temp").arg(stateHome, baseName);

  // In order, stopping at the first failure.
  const bool made = makeDirectory(m_configPath, true) && makeDirectory(m_loggerOutPath, false) &&
                    makeDirectory(m_programPath, false) && makeDirectory(m_cachePath, false) &&
                    makeDirectory(m_airPlayOutputPath, false);
  qWarning() << (made ? "Setings路径初始化成功" : "Setings路径初始化失败");

  qDebug().noquote() << "日志输出目录:" << m_loggerOutPath;
  qDebug().noquote() << "临时文件目录:" << m_tempPath;
  qDebug().noquote() << "程序配置目录:" << m_configPath;
  qDebug().noquote() << "程序配置2目录:" << m_programPath;
  qDebug().noquote() << "程序缓存目录:" << m_cachePath;
}

QString SettingsPath::getTempPath() const { return m_tempPath; }
QString SettingsPath::getConfigPath() const { return m_configPath; }
QString SettingsPath::getProgramPath() const { return m_programPath; }
QString SettingsPath::getLoggerOutPath() const { return m_loggerOutPath; }
QString SettingsPath::getAirPlayOutputPath() const { return m_airPlayOutputPath; }

QString SettingsPath::getClientConfigFile() const { return m_configPath + "/ClientConfig.ini"; }
QString SettingsPath::getProgramConfigFile() const { return m_configPath + "/ClientConfig.ini"; }
QString SettingsPath::getDevicesSettingFile() const { return m_configPath + "/DevicesSetting.ini"; }
QString SettingsPath::getLiveListJsonFile() const { return m_configPath + "/livelist.json"; }
QString SettingsPath::getWatermarkImagePath() const { return m_configPath + "/Watermark/image"; }
QString SettingsPath::getTrustListFile() const { return m_configPath + "/trust.list"; }
QString SettingsPath::getHistoryDeviceFile() const { return m_configPath + "/historyDevice.list"; }
QString SettingsPath::getHeaderCachePath() const { return m_cachePath + "/headImage"; }
QString SettingsPath::getAdCachePath() const { return m_cachePath + "/ad"; }
QString SettingsPath::getUpdateCachePath() const { return m_cachePath + "/update"; }
QString SettingsPath::getBannerCachePath() const { return m_cachePath + "/banner"; }
