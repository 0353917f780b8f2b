#include "common/update_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>

#include <list>
#include <string>

#include "network/model_update_base.h"

namespace {

constexpr char kLineBreak[] = "\r\n";

// One leading and one trailing CR LF are dropped.
std::string trimOneLineBreak(std::string text) {
  if (text.rfind(kLineBreak, 0) == 0) text.erase(0, 2);
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, kLineBreak) == 0) {
    text.erase(text.size() - 2);
  }
  return text;
}

}  // namespace

void writeUpdateLog(const QString& updateConfigXml) {
  writeUpdateLog(updateConfigXml, QCoreApplication::applicationDirPath());
}

void writeUpdateLog(const QString& updateConfigXml, const QString& folder) {
  if (updateConfigXml.isEmpty()) return;
  std::string version;
  std::list<CUpdateFileInfo> files;
  std::list<CUpdateChange> changes;
  CModelUpdateBase::getUpdateFileListFromUpdateConfig(updateConfigXml.toStdString(), version,
                                                      files, changes);

  QSettings settings(folder + QStringLiteral("/config.ini"), QSettings::IniFormat);
  settings.beginGroup(QStringLiteral("Updater"));
  settings.setValue(QStringLiteral("result"), false);
  settings.setValue(QStringLiteral("showLogWnd"), false);
  settings.setValue(QStringLiteral("autoUpdate"), true);
  settings.setValue(QStringLiteral("time"), static_cast<qint64>(QDateTime::currentSecsSinceEpoch()));
  settings.setValue(QStringLiteral("version"), QString::fromStdString(version));
  for (const CUpdateChange& change : changes) {
    if (change.version != version) continue;
    settings.setValue(QStringLiteral("log"), QString::fromStdString(trimOneLineBreak(change.text)));
    break;
  }
  settings.endGroup();
}
