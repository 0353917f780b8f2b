// The one-time move of the older Config.ini into ClientConfig.ini.
#include <QFile>
#include <QFileInfo>

#include <exception>

#include "base/log_msg.h"
#include "config/private_settings_file.h"
#include "config/settings.h"

namespace {

constexpr char kOldFileName[] = "/Config.ini";

// Login entries taken over as stored (already encoded). The old password entry is left
// behind: no password is kept, so the next start signs in by token.
const char* const kLoginKeys[] = {"token", "userId", "userName"};

}  // namespace

void Settings::migrateConfigFile() {
  try {
    const QString newPath = getClientConfigFile();
    const QString oldPath = getConfigPath() + QLatin1String(kOldFileName);
    if (QFile::exists(newPath)) {
      if (QFile::exists(oldPath)) QFile::remove(oldPath);
      return;
    }
    if (!QFile::exists(oldPath)) return;

    QSettings::Status status = QSettings::NoError;
    {
      makePrivateSettingsFile(newPath);
      QSettings oldFile(oldPath, QSettings::IniFormat);
      oldFile.setAtomicSyncRequired(true);
      QSettings newFile(newPath, QSettings::IniFormat);
      newFile.setAtomicSyncRequired(true);

      newFile.beginGroup(QStringLiteral("BaseSetting"));
      oldFile.beginGroup(QStringLiteral("AutoLogin"));
      if (oldFile.contains(QStringLiteral("enable"))) {
        newFile.setValue(QStringLiteral("autoLogin"), oldFile.value(QStringLiteral("enable")).toBool());
      }
      oldFile.endGroup();
      oldFile.beginGroup(QStringLiteral("General"));
      if (oldFile.contains(QStringLiteral("minimizeToTray"))) {
        const bool toTray = oldFile.value(QStringLiteral("minimizeToTray")).toBool();
        newFile.setValue(QStringLiteral("mainWindowCloseMode"), toTray ? 0 : 1);
      }
      oldFile.endGroup();
      newFile.endGroup();

      oldFile.beginGroup(QStringLiteral("LoginCookie"));
      newFile.beginGroup(QStringLiteral("LoginCookie"));
      for (const char* key : kLoginKeys) {
        const QString name = QLatin1String(key);
        if (oldFile.contains(name)) newFile.setValue(name, oldFile.value(name).toString());
      }
      oldFile.endGroup();
      newFile.endGroup();

      status = syncChecked(newFile, QStringLiteral("Migration"), QStringLiteral("LoginCookie"));
    }
    if (status == QSettings::NoError) {
      QFile::remove(oldPath);
    } else if (const QFileInfo made(newPath); made.isFile() && made.size() == 0) {
      // Keep the old file and drop the empty new one, so the next start tries again
      // instead of taking the empty file for a migrated one.
      QFile::remove(newPath);
    }
  } catch (const std::exception&) {
    LOG(WARNING) << "Migration: Exception occurred during config file migration";
  }
}
