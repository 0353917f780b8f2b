// Shows one look of the messaging features for a screenshot over the main window: the cast
// consent prompt, the connection tip, a hint or the remark dialog.
// Usage: messaging_gallery prompt|tip|hint|remark
#include <QApplication>
#include <QFile>
#include <QTimer>

#include "UI/commonDialog/dialog_agree_remote_float.h"
#include "UI/mainWindow/main_window.h"
#include "config/settings.h"
#include "controlUI/dialog_hint.h"
#include "controlUI/dialog_line_edit.h"

namespace {

void applyStyleSheet(QApplication& app) {
  QFile common(QStringLiteral(":/qss/res/qss/default.css"));
  if (common.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(common.readAll()));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  applyStyleSheet(app);
  const QString family = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("prompt");
  Settings::instance()->setFirstRunning(false);
  MainWindow::Environment environment;
  environment.quitApplication = [] {};
  MainWindow window(environment);
  window.setWindowTitle(QStringLiteral("messaging gallery: ") + family);
  window.setBottomConnectionCode(QStringLiteral("482 913 570"));
  window.move(40, 40);
  window.show();
  QTimer::singleShot(300, &window, [&window, family] {
    if (family == QStringLiteral("prompt")) {
      CRemoteDevice device;
      device.deviceName = QStringLiteral("小明的 iPhone");
      auto* prompt = new CDialogAgreeRemoteFloat(
          device, QStringLiteral(R"({"user_id":"u-1","phone_number":"138****5678","network_type":1,"device_type":"app:ios"})"),
          [](proto::internal::RequestResult) {}, 60);
      prompt->move(1100, 560);
      prompt->show();
    } else if (family == QStringLiteral("tip")) {
      window.slot_mqtt_connect_step_changed(4);
      window.slot_mqtt_err(5, QStringLiteral("connection refused"));
    } else if (family == QStringLiteral("hint")) {
      QDialogHint::create(QStringLiteral("备注已保存"), 600000, &window, true, false, true);
    } else if (family == QStringLiteral("remark")) {
      TrustUserInfo info;
      info.id = QStringLiteral("u-1");
      info.reMark = QStringLiteral("客厅的手机");
      auto* dialog = new QDialogLineEdit(QStringLiteral("备注名称"), info, &window);
      dialog->QBaseDialog::setFixedSize(420, 184);
      dialog->exec();
    }
  });
  return QApplication::exec();
}
