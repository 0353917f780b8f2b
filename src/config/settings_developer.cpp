// Developer mode and remote log output (group DeveloperSetting). The credentials are kept
// as plain text in the owner-only settings file.
#include "config/settings.h"

namespace {
const QString kGroup = QStringLiteral("DeveloperSetting");
const QString kDevelopBuild = QStringLiteral("developBuild");
const QString kDeveloperToken = QStringLiteral("developerToken");
const QString kDeveloperKey = QStringLiteral("developerKey");
const QString kLoggerOut = QStringLiteral("loggerOut");
const QString kLoggerOutToken = QStringLiteral("loggerOutToken");
const QString kLoggerOutKey = QStringLiteral("loggerOutKey");
const QString kLoggerOutLevel = QStringLiteral("loggerOutLevel");
const QString kLoggerOutTarget = QStringLiteral("loggerOutTarget");
const QString kLoggerDeleteOnExit = QStringLiteral("loggerDeleteOnExit");
}  // namespace

bool Settings::isDevelopBuild() const {
  return getConfigValueFromFile(kGroup, kDevelopBuild, false).toBool();
}
void Settings::setDevelopBuild(bool on) { setConfigValueToFile(kGroup, kDevelopBuild, on); }

QString Settings::getDeveloperToken() const {
  return getConfigValueFromFile(kGroup, kDeveloperToken, QString()).toString();
}
void Settings::setDeveloperToken(const QString& token) {
  setConfigValueToFile(kGroup, kDeveloperToken, token);
}

QString Settings::getDeveloperKey() const {
  return getConfigValueFromFile(kGroup, kDeveloperKey, QString()).toString();
}
void Settings::setDeveloperKey(const QString& key) {
  setConfigValueToFile(kGroup, kDeveloperKey, key);
}

bool Settings::isLoggerOut() const {
  return getConfigValueFromFile(kGroup, kLoggerOut, false).toBool();
}
void Settings::setLoggerOut(bool on) { setConfigValueToFile(kGroup, kLoggerOut, on); }

QString Settings::getLoggerOutToken() const {
  return getConfigValueFromFile(kGroup, kLoggerOutToken, QString()).toString();
}
void Settings::setLoggerOutToken(const QString& token) {
  setConfigValueToFile(kGroup, kLoggerOutToken, token);
}

QString Settings::getLoggerOutKey() const {
  return getConfigValueFromFile(kGroup, kLoggerOutKey, QString()).toString();
}
void Settings::setLoggerOutKey(const QString& key) {
  setConfigValueToFile(kGroup, kLoggerOutKey, key);
}

int Settings::getLoggerOutLevel() const {
  return getConfigValueFromFile(kGroup, kLoggerOutLevel, 2).toInt();
}
void Settings::setLoggerOutLevel(int level) { setConfigValueToFile(kGroup, kLoggerOutLevel, level); }

int Settings::getLoggerOutTarget() const {
  return getConfigValueFromFile(kGroup, kLoggerOutTarget, 3).toInt();
}
void Settings::setLoggerOutTarget(int target) {
  setConfigValueToFile(kGroup, kLoggerOutTarget, target);
}

int Settings::getLoggerDeleteOnExit() const {
  return getConfigValueFromFile(kGroup, kLoggerDeleteOnExit, 1).toInt();
}
void Settings::setLoggerDeleteOnExit(int mode) {
  setConfigValueToFile(kGroup, kLoggerDeleteOnExit, mode);
}
