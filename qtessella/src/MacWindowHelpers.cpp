#include "qtessella/MacWindowHelpers.h"

#include "window_frame.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWindow>

#include <sys/utsname.h>

#include <cstdio>

namespace {

const char kAutoStartLabel[] = "com.zephremote.autostart";

QString buttonProperty(MAC_SYSTEM_BUTTON button) {
  return QStringLiteral("zephSystemButtonDisabled%1").arg(static_cast<int>(button));
}

// Exec arguments are quoted by the Desktop Entry rules: inside double quotes `"`, `` ` ``,
// `$` and `\` take a backslash; a literal `%` is written `%%`. The file's own string escaping
// then doubles every backslash.
QString quoteExecArgument(const QString &argument) {
  QString quoted;
  for (const QChar c : argument) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  return quoted;
}

QString autostartFolder() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty() || !QDir::isAbsolutePath(config)) {
    config = QDir::homePath() + QStringLiteral("/.config");
  }
  return QDir::cleanPath(config + QStringLiteral("/autostart"));
}

}  // namespace

QWidget *windowForNativeId(WId id) {
  if (id == 0) return nullptr;
  if (QWidget *widget = QWidget::find(id)) return widget->window();
  for (QWidget *candidate : QApplication::topLevelWidgets()) {
    if (candidate->windowHandle() != nullptr && candidate->windowHandle()->winId() == id) {
      return candidate;
    }
  }
  return nullptr;
}

void makeWindowStayInCurrentSpace(WId) {
  // Workspaces are the window manager's business here; a window never joins all of them.
}

unsigned long hideTitlebar(WId id) {
  QWidget *window = windowForNativeId(id);
  if (window == nullptr) return 0;
  const bool fixedSize = window->minimumSize() == window->maximumSize();
  unsigned long mask = fixedSize ? 0 : kWindowMaskResizable;
  if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
    mask |= kWindowMaskFullSizeContent;
  } else {
    qtessella_detail::dropSystemCaption(window);
  }
  return mask;
}

namespace qtessella_detail {

void dropSystemCaption(QWidget *window) {
  if (window == nullptr || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  constexpr Qt::WindowFlags kCaptionHints =
      Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
      Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
  const bool shown = window->isVisible();
  window->QWidget::setWindowFlags((window->windowFlags() & ~kCaptionHints) |
                                  Qt::FramelessWindowHint);
  if (shown) window->show();
}

}  // namespace qtessella_detail

void SetTitleBarHide(WId, bool) {}

void simulateZoomButtonClick(WId id) {
  QWidget *window = windowForNativeId(id);
  if (window == nullptr) return;
  if (window->isMaximized()) {
    window->showNormal();
  } else {
    window->showMaximized();
  }
}

void setEnableMacBtn(WId id, MAC_SYSTEM_BUTTON button, bool enable) {
  if (button < MAC_SYSTEM_BUTTON_CLOSE || button > MAC_SYSTEM_BUTTON_ZOOM) return;
  QWidget *window = windowForNativeId(id);
  if (window == nullptr) return;
  window->setProperty(buttonProperty(button).toLatin1().constData(), !enable);
}

bool isMacBtnEnabled(WId id, MAC_SYSTEM_BUTTON button) {
  QWidget *window = windowForNativeId(id);
  if (window == nullptr) return false;
  return !window->property(buttonProperty(button).toLatin1().constData()).toBool();
}

void setSysButtonsPadding(WId, int, int) {}
void setSysButtonsPadding(WId, int) {}

MacSystemVersion macOSVersion() {
  MacSystemVersion version;
  utsname names{};
  if (::uname(&names) != 0) return version;
  std::sscanf(names.release, "%d.%d.%d", &version.major, &version.minor, &version.patch);
  return version;
}

bool isClickDockQuit() { return false; }

void setMacAutoStart(QString, bool autoStart) {
  const QString folder = autostartFolder();
  const QString file = folder + QLatin1Char('/') + QLatin1String(kAutoStartLabel) +
                       QStringLiteral(".desktop");
  const QString program = QDir::cleanPath(QCoreApplication::applicationFilePath());
  const char *state = autoStart ? "true" : "false";
  QString contents;
  contents += QStringLiteral("[Desktop Entry]\n");
  contents += QStringLiteral("Type=Application\n");
  contents += QStringLiteral("Name=%1\n").arg(QCoreApplication::applicationName().isEmpty()
                                                 ? QLatin1String(kAutoStartLabel)
                                                 : QCoreApplication::applicationName());
  contents += QStringLiteral("Exec=%1\n").arg(quoteExecArgument(program));
  contents += QStringLiteral("Hidden=%1\n").arg(QLatin1String(autoStart ? "false" : "true"));
  contents += QStringLiteral("X-GNOME-Autostart-enabled=%1\n").arg(QLatin1String(state));
  if (QDir().mkpath(folder)) {
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
      out.write(contents.toUtf8());
      out.commit();
    }
  }
  qDebug().noquote() << QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz")
                     << "QShadowWindow" << "setMacAutoStart" << __LINE__
                     << "修改开机自启: linux" << macOSVersion().major << ", Program:" << program
                     << "RunAtLoad:" << state;
}
