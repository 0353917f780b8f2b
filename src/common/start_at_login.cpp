#include "common/start_at_login.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// One Exec argument by the Desktop Entry rules: quoted when it holds a reserved character,
// with `"`, `` ` ``, `$` and `\` escaped inside the quotes and `%` doubled; the file's own
// string escaping then doubles every backslash and writes line breaks and tabs as escapes.
QString execArgument(const QString& argument) {
  static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%");
  bool needsQuotes = argument.isEmpty();
  QString quoted;
  for (const QChar c : argument) {
    if (kReserved.contains(c)) needsQuotes = true;
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  if (needsQuotes) quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
  // The file's string escaping: a raw line break would end the Exec line and start a new key.
  QString escaped;
  for (const QChar c : quoted) {
    if (c == u'\\') escaped += QLatin1String("\\\\");
    else if (c == u'\n') escaped += QLatin1String("\\n");
    else if (c == u'\r') escaped += QLatin1String("\\r");
    else if (c == u'\t') escaped += QLatin1String("\\t");
    else escaped += c;
  }
  return escaped;
}

}  // namespace

namespace start_at_login {

QString autostartFilePath() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty() || !QDir::isAbsolutePath(config)) {
    config = QDir::homePath() + QStringLiteral("/.config");
  }
  return QDir::cleanPath(config + QStringLiteral("/autostart/") + QLatin1String(kLabel) +
                         QStringLiteral(".desktop"));
}

QString desktopEntryText(const QString& executable) {
  const QString name = QCoreApplication::applicationName().isEmpty()
                           ? QStringLiteral("ZephLumiray")
                           : QCoreApplication::applicationName();
  return QStringLiteral("[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=%1\n"
                        "Exec=%2 -AutoRun YES\n"
                        "X-GNOME-Autostart-enabled=true\n")
      .arg(name, execArgument(executable));
}

void apply(bool enable, const QString& executable) {
  if (executable.isEmpty()) return;
  const QString path = autostartFilePath();
  if (!enable) {
    QFile::remove(path);
    return;
  }
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return;
  const QByteArray text = desktopEntryText(executable).toUtf8();
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text) return;
  existing.close();
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(text);
  out.commit();
}

}  // namespace start_at_login

void taskScheduleAutoStart(bool enable, bool) { taskScheduleAutoStartMac(enable); }

void taskScheduleAutoStartMac(bool enable) {
  start_at_login::apply(enable, QCoreApplication::applicationFilePath());
}

QString escapePlistXmlText(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  escaped.replace(QLatin1Char('\''), QLatin1String("&apos;"));
  return escaped;
}

void runLaunchctl(const QStringList&) {}

void CreateDesktopShortCut() {}
