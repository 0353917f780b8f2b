// Shows one look of the main window for a screenshot: the window, its tray menu, a toast or the
// first-run tour or the quit question. Usage: main_window_gallery window|traymenu|toast|tour|quit
#include <QApplication>
#include <QFile>
#include <QTimer>

#include "UI/mainWindow/main_window.h"
#include "config/settings.h"
#include "controlUI/system_tray_ex.h"
#include "controlUI/toast.h"

namespace {

void applyStyleSheet(QApplication& app) {
  QFile common(QStringLiteral(":/qss/res/qss/default.css"));
  if (common.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(common.readAll()));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  applyStyleSheet(app);
  const QString family = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("window");
  Settings::instance()->setFirstRunning(family == QStringLiteral("tour"));
  MainWindow::Environment environment;
  environment.quitApplication = [] {};
  MainWindow window(environment);
  window.setWindowTitle(QStringLiteral("main window gallery: ") + family);
  window.setBottomConnectionCode(QStringLiteral("731 920"));
  window.showMqttConnectionErrorStatus(QStringLiteral("连接服务器失败"));
  window.move(40, 40);
  window.show();
  if (family == QStringLiteral("tour")) window.showGuidePage();
  if (family == QStringLiteral("toast")) {
    QTimer::singleShot(300, &window, [] { Toast::showTip(QStringLiteral("投屏码已复制"), nullptr, nullptr, 600000); });
  }
  if (family == QStringLiteral("quit")) {
    QTimer::singleShot(300, &window, [&window] { window.slotQuitApp(); });
  }
  if (family == QStringLiteral("traymenu")) {
    QTimer::singleShot(300, &window, [&window] {
      QMenuSc* menu = window.trayIcon()->menu();
      menu->popup(QSystemTrayEx::menuPosition(QSystemTrayEx::menuAnchor(QRect(1180, 760, 20, 20), {}),
                                               QRect(0, 0, 1280, 800), menu->sizeHint()));
    });
  }
  return QApplication::exec();
}
