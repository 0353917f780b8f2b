#include "sdkAdapter/iosWired/ios_wired_route_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

#include "config/settings.h"

namespace castlane_sdk_ios_wired {

namespace {

std::mutex& routeLogMutex() {
  static std::mutex mutex;  // one for every adapter and thread of the process
  return mutex;
}

}  // namespace

void writeIosWiredRouteLog(const QString& message) {
  appendIosWiredRouteLog(Settings::instance()->getAirPlayOutputPath(), message);
}

void appendIosWiredRouteLog(const QString& directory, const QString& message) {
  std::lock_guard lock(routeLogMutex());
  if (directory.isEmpty() || !QDir().mkpath(directory)) return;
  const QString path = QDir(directory).filePath(QStringLiteral("IOSLineScreenCast.log"));
  const QFileInfo info(path);
  if (info.exists() && info.size() > kIosWiredRouteLogLimit) QFile::remove(path);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
  QString line = message;
  line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  file.write(QStringLiteral("%1 [info] CastlaneIosWired : %2\r\n")
                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss zzz")), line)
                 .toUtf8());
}

}  // namespace castlane_sdk_ios_wired
