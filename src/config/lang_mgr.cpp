#include "config/lang_mgr.h"

#include "config/deployment_config.h"

namespace {

constexpr char kCrashLogPath[] = "/log/info/uploadLogFile.go";

QString httpsUrl(const std::string& host) {
  return QStringLiteral("https://") + QString::fromStdString(host);
}

}  // namespace

QString CLangMgr::getUrlLumiray() {
  const auto config = DeploymentConfig::current();
  return httpsUrl(isDevelopBuild() ? config->webApiTestHost : config->webApiHost);
}

QString CLangMgr::getUserCenterInterface() {
  const auto config = DeploymentConfig::current();
  return httpsUrl(isDevelopBuild() ? config->userCenterTestHost : config->userCenterHost);
}

// Dumps hold memory of the program, so they travel over https only.
std::wstring CLangMgr::getUrlCrashLog() {
  const auto config = DeploymentConfig::current();
  return (QStringLiteral("https://") + QString::fromStdString(config->crashLogHost) +
          QString::fromLatin1(kCrashLogPath))
      .toStdWString();
}

QString CLangMgr::getToolsName() { return QStringLiteral("泽光投屏"); }

QString CLangMgr::getMainExeBaseName() { return QStringLiteral("ZephLumiray"); }

bool CLangMgr::isDevelopBuild() { return false; }
