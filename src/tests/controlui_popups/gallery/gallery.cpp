// Shows one family of the program's popups over a plain backdrop window titled
// "controlui popups: <family>", for screenshots under Xvfb (take_screenshots.sh).
// Not a test: CTest does not run it.
#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "controlUI/action_custom.h"
#include "controlUI/helper_push_button.h"
#include "controlUI/helper_tips_widget.h"
#include "controlUI/helper_tool_tips2.h"
#include "controlUI/load_dialog.h"
#include "controlUI/menu_custom.h"
#include "controlUI/message_box_exs.h"
#include "controlUI/shadow_dialog.h"
#include "controlUI/tip_wizard_widget.h"
#include "controlUI/widget_check_action_custom.h"
#include "controlUI/zeph_color_dialog.h"

namespace {

QWidget *backdrop(const QString &family, QSize size, const QColor &colour) {
  auto *window = new QWidget;
  window->setWindowTitle(QStringLiteral("controlui popups: ") + family);
  window->setGeometry(QRect(QPoint(0, 0), size));
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, colour);
  window->setPalette(palette);
  window->show();
  return window;
}

void messageBox(bool agreement) {
  QWidget *window = backdrop(agreement ? "msgbox3" : "msgbox1", {600, 400}, QColor("#E9ECF2"));
  QMessageBoxExs *box = nullptr;
  if (agreement) {
    box = new QMessageBoxExs(window,
                             QStringLiteral("请阅读并同意《用户协议》与《隐私政策》后开始使用"),
                             QStringLiteral("欢迎使用"), QStringLiteral("温馨提示"), 0x3, 0x201,
                             QStringLiteral("同意"), QStringLiteral("不同意"), QString(), -1);
  } else {
    box = new QMessageBoxExs(
        window, QStringLiteral("确定要退出Zephy投屏客户端？\n退出后，将无法进行设备投屏"),
        QStringLiteral("提示"), QStringLiteral("下次不再询问"), 0x20000001, 0x20000201,
        QStringLiteral("确定"), QStringLiteral("取消"), QString(), -1);
  }
  box->setWindowModality(Qt::NonModal);
  box->move(90, 90);
  box->show();
}

class SampleDialog : public QShadowDialog {
 public:
  SampleDialog() : QShadowDialog(nullptr) {
    setFixedSize(360, 220);
    auto *title = new QLabel(QStringLiteral("USB驱动安装"));
    title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;color:#212429;"));
    auto *text = new QLabel(QStringLiteral("检测到设备驱动未安装，安装后即可使用USB投屏。"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size:14px;color:#7882A0;"));
    contentLayout->setContentsMargins(24, 40, 24, 24);
    contentLayout->addWidget(title);
    contentLayout->addSpacing(12);
    contentLayout->addWidget(text);
    contentLayout->addStretch();
  }
};

void shadowDialog() {
  backdrop("shadow", {600, 400}, QColor("#E9ECF2"));
  auto *dialog = new SampleDialog;
  dialog->move(110, 90);
  dialog->show();
}

QMenuCustom *sampleMenu(QMenuCustom::MenuTheme theme) {
  auto *menu = new QMenuCustom(nullptr, 14, QMargins(14, 14, 14, 14));
  menu->setTheme(theme);
  menu->setItemWidth(172);
  menu->addAction(QStringLiteral("全屏显示"));
  auto *mute = menu->addAction(QStringLiteral("静音"));
  mute->setCheckable(true);
  mute->setChecked(true);
  QMenuCustom *quality = menu->addMenu(QStringLiteral("画质"));
  quality->addAction(QStringLiteral("标清"));
  quality->addAction(QStringLiteral("高清"));
  quality->addAction(QStringLiteral("超清"));
  menu->addSeparator();
  auto *body = new QWidgetCheckActionCustom(nullptr, QString(), QStringLiteral("已连接"));
  body->setText(QStringLiteral("虚拟摄像头"));
  body->setShowBeta(true);
  menu->appendWidgetForAction(body, 36);
  menu->addAction(QStringLiteral("截图"))->setEnabled(false);
  return menu;
}

void menus() {
  backdrop("menu", {900, 500}, QColor("#D9DEE8"));
  QTimer::singleShot(300, [] {
    int x = 30;
    for (auto theme : {QMenuCustom::ThemeLight, QMenuCustom::ThemeDark}) {
      QMenuCustom *menu = sampleMenu(theme);
      menu->move(x, 40);
      menu->show();
      menu->actions().at(2)->showChildMenu();
      x += 430;
    }
  });
}

void bubble() {
  QWidget *window = backdrop("bubble", {600, 400}, QColor("#F5F7FC"));
  auto *help = new QHelperPushButton(
      window, QStringLiteral("开启后，投屏时将自动录制画面\r\n录制文件保存在设置的目录中"),
      QString(), 3, 1, 0);
  help->move(60, 40);
  auto *bar = new QHelperTipsWidget(window, QString());
  bar->setGeometry(40, 300, 300, 28);
  bar->setTipsText(QStringLiteral("当前网络较差，可能影响投屏画质"));
  help->show();
  bar->show();
  auto *second =
      new CHelperToolTips2(QStringLiteral(":/Img/res/image_setting_help_tooltip_bk_240x84@2x.png"),
                           QStringLiteral("画质越高，对设备性能要求越高"), window,
                           QStringLiteral("若硬件性能不足，不建议选择"));
  QTimer::singleShot(300, [help, second] {
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), help->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(help, &enter);
    second->move(320, 40);
    second->show();
  });
}

void loading() {
  QWidget *window = backdrop("loading", {600, 400}, QColor("#E9ECF2"));
  auto *load = new QLoadDialog(QStringLiteral("连接中"), window);
  load->setTimerStart(1000, 60, QStringLiteral("等待接收设备同意本机投屏（%1s）"));
}

void colour() {
  backdrop("colour", {700, 560}, QColor("#E9ECF2"));
  auto *dialog = new QZephColorDialog(QColor("#347BF6"), nullptr);
  dialog->setWindowTitle(QStringLiteral("选择字体颜色"));
  dialog->move(40, 30);
  dialog->show();
}

void tour() {
  backdrop("tour", {800, 520}, QColor("#1B2233"));
  static QTemporaryDir dir;
  QImage picture(1200, 760, QImage::Format_ARGB32);
  picture.fill(QColor("#2B3A5C"));
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor("#FFFFFF"));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(60, 60, 500, 300), 20, 20);
    painter.setBrush(QColor("#347BF6"));
    painter.drawRoundedRect(QRect(100, 120, 200, 60), 12, 12);
  }
  const QString path = dir.filePath(QStringLiteral("step.png"));
  picture.save(path);
  auto *card = new QTipWizardWidget(
      nullptr, {QStringLiteral("投屏码"), QStringLiteral("设备列表"), QStringLiteral("设置")},
      {QStringLiteral("其他设备输入投屏码即可投屏到本机，投屏码每10分钟更新一次"),
       QStringLiteral("已连接的设备显示在这里"), QStringLiteral("在这里修改投屏设置")},
      {path}, {QPoint(220, 200)}, 3, QTipWizardWidget::TourType);
  card->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  card->move(100, 70);
  card->show();
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QFile css(QStringLiteral(":/qss/res/qss/default.css"));
  if (css.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(css.readAll()));
  const QString family = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("msgbox1");
  if (family == QLatin1String("msgbox1")) messageBox(false);
  if (family == QLatin1String("msgbox3")) messageBox(true);
  if (family == QLatin1String("shadow")) shadowDialog();
  if (family == QLatin1String("menu")) menus();
  if (family == QLatin1String("bubble")) bubble();
  if (family == QLatin1String("loading")) loading();
  if (family == QLatin1String("colour")) colour();
  if (family == QLatin1String("tour")) tour();
  return app.exec();
}
