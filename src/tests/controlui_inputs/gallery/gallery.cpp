// Shows one family of the second control family: controlui_inputs_gallery <family>, where
// family is buttons, switch, busy, fields, code, labels, wired, pages, crop or layouts.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <map>

#include "controlUI/auth_code_edit.h"
#include "controlUI/button_group.h"
#include "controlUI/code_line_edit.h"
#include "controlUI/flow_layout.h"
#include "controlUI/image_btn.h"
#include "controlUI/image_cut.h"
#include "controlUI/image_lab.h"
#include "controlUI/label_elide.h"
#include "controlUI/label_multiple_lang.h"
#include "controlUI/label_with_icon.h"
#include "controlUI/line_layout.h"
#include "controlUI/loading_button.h"
#include "controlUI/lyric_widget.h"
#include "controlUI/multiple_pages_widget.h"
#include "controlUI/navigate_bar.h"
#include "controlUI/polymorphic_button.h"
#include "controlUI/progress_ation.h"
#include "controlUI/push_button_bluck.h"
#include "controlUI/push_button_red_text.h"
#include "controlUI/push_button_start.h"
#include "controlUI/push_button_text.h"
#include "controlUI/round_button.h"
#include "controlUI/round_line.h"
#include "controlUI/short_cut_key_edit.h"
#include "controlUI/switch_button.h"
#include "controlUI/tab_control_btn.h"
#include "controlUI/usb_drive_btn.h"
#include "controlUI/wired_linke_status.h"
#include "controlUI/zeph_device_code_line_edit.h"
#include "controlUI/zeph_line_edit_and_ps_btn_ex.h"
#include "controlUI/zeph_line_edit_ex.h"
#include "controlUI/zeph_line_edit_icon.h"
#include "controlUI/zeph_line_edit_password.h"

namespace {

void fill(QWidget *widget, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QLabel *caption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color:#7882A0;font-size:12px;"));
  return label;
}

// A landscape picture written to `dir`: a blue-to-violet gradient with a light sun.
QString landscape(const QTemporaryDir &dir, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, size.width(), size.height());
  sky.setColorAt(0, QColor("#347BF6"));
  sky.setColorAt(1, QColor("#7A4DF0"));
  painter.fillRect(image.rect(), sky);
  painter.setBrush(QColor("#FFD76A"));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), size.height() / 5,
                      size.height() / 5);
  painter.end();
  const QString path = dir.filePath(QStringLiteral("landscape_%1.png").arg(size.width()));
  image.save(path);
  return path;
}

QWidget *buttons() {
  auto *window = new QWidget;
  fill(window, QColor("#F4F5F8"));
  auto *grid = new QGridLayout(window);
  grid->setSpacing(14);
  // The image-strip eye button in each state, then disabled.
  grid->addWidget(caption(QStringLiteral("QImageBtn states: normal, hover, pressed, disabled"), window), 0, 0, 1, 4);
  for (int state = 0; state < 4; ++state) {
    auto *button = new QImageBtn(window);
    button->setSvg(QStringLiteral(":/Img/res/btn_psw_show_close_16x16.svg"), 4, 2, 1);
    button->setFixedSize(32, 32);
    if (state == 3) {
      button->setEnabled(false);
    } else {
      button->setBtnState(state);
    }
    grid->addWidget(button, 1, state);
  }
  grid->addWidget(caption(QStringLiteral("Tabs (one selected, one with its flag badge)"), window), 2, 0, 1, 4);
  auto *bar = new QWidget(window);
  bar->setFixedSize(560, 60);
  auto *group = new ButtonGroup(bar);
  int x = 0;
  for (auto type : {QTabControlBtn::IosWireless, QTabControlBtn::Wireless, QTabControlBtn::Wired,
                    QTabControlBtn::Dlna}) {
    auto *tab = new QTabControlBtn(type, bar);
    tab->setGeometry(x, 16, 132, 36);
    QObject::connect(tab, &QPushButton::clicked, group, &ButtonGroup::buttonClicked);
    if (type == QTabControlBtn::Wireless) tab->click();
    if (type == QTabControlBtn::Dlna) tab->setFlag(true);
    if (type == QTabControlBtn::Wired) tab->setBtnState(1);
    x += 140;
  }
  grid->addWidget(bar, 3, 0, 1, 4);
  grid->addWidget(caption(QStringLiteral("Style-sheet buttons"), window), 4, 0, 1, 4);
  auto *start = new QPushButtonStart(window, 14);
  start->setText(QStringLiteral("开始投屏"));
  auto *text = new QPushButtonText(window, 14);
  text->setText(QStringLiteral("取消"));
  auto *bluck = new QPushButtonBluck(window, 14);
  bluck->setText(QStringLiteral("稍后"));
  auto *red = new QPushButtonRedText(window, 14);
  red->setText(QStringLiteral("卸载驱动"));
  int column = 0;
  for (QPushButton *button : std::initializer_list<QPushButton *>{start, text, bluck, red}) {
    button->setFixedSize(110, 36);
    grid->addWidget(button, 5, column++);
  }
  auto *swatches = new QWidget(window);
  auto *row = new QHBoxLayout(swatches);
  for (const char *colour : {"#FF4154", "#1DBF73", "#2D73FF"}) {
    auto *swatch = new QRoundButton(swatches, QString::fromLatin1(colour));
    row->addWidget(swatch);
    if (colour[1] == '1') swatch->setChecked(true);
  }
  for (int size : {4, 8, 12}) row->addWidget(new QRoundLine(swatches, QStringLiteral("#212429"), size));
  auto *poly = new QPolymorphicButton(swatches);
  poly->setCheckable(true);
  poly->setTxtSelected(QStringLiteral("已关注"));
  poly->setTxtNormal(QStringLiteral("关注"));
  poly->setChecked(true);
  row->addWidget(poly);
  grid->addWidget(swatches, 6, 0, 1, 4);
  grid->addWidget(caption(QStringLiteral("USB driver cards"), window), 7, 0, 1, 4);
  grid->addWidget(new QUsbDriveBtn(QUsbDriveBtn::FilterDriver, true, true, window), 8, 0, 1, 4);
  grid->addWidget(new QUsbDriveBtn(QUsbDriveBtn::ExclusiveDriver, false, false, window), 9, 0, 1, 4);
  return window;
}

QWidget *switches() {
  auto *window = new QWidget;
  fill(window, Qt::white);
  auto *column = new QVBoxLayout(window);
  const auto add = [&](const QString &text, bool checked, bool enabled) {
    auto *sw = new QSwitchButton(window);
    sw->setText(text);
    sw->setChecked(checked);
    sw->setEnabled(enabled);
    sw->setMinimumWidth(260);
    column->addWidget(sw);
  };
  add(QStringLiteral("开机自动启动"), true, true);
  add(QStringLiteral("投屏时保持屏幕常亮"), false, true);
  add(QString(), true, true);
  auto *styled = new QSwitchButton(window);
  styled->setButtonBgColorOn(QColor("#2D73FF"));
  styled->setSliderColorOn(Qt::white);
  styled->setText(QStringLiteral("蓝色开关"));
  styled->setChecked(true);
  column->addWidget(styled);
  return window;
}

QWidget *busy() {
  auto *window = new QWidget;
  fill(window, Qt::white);
  auto *column = new QVBoxLayout(window);
  column->addWidget(caption(QStringLiteral("Busy bar"), window));
  auto *bar = new QProgressAtion(window);
  bar->setFixedSize(320, 8);
  bar->showAnimation(true);
  column->addWidget(bar);
  column->addWidget(caption(QStringLiteral("Loading buttons: with text, icon only, idle"), window));
  const auto loading = [&](const QString &text, bool on) {
    auto *button = new QLoadingButton(text, window);
    button->setFixedSize(160, 40);
    button->setBgColors(QColor("#2D73FF"), QColor("#4281FF"), QColor("#2968E6"), QColor("#C3C8D5"));
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    button->setPalette(palette);
    button->setLoadingIcon(QStringLiteral(":/Img/res/loading_18x18.svg"), QSize(16, 16));
    button->setLoading(on);
    column->addWidget(button);
  };
  loading(QStringLiteral("正在连接"), true);
  loading(QString(), true);
  loading(QStringLiteral("连接"), false);
  return window;
}

QWidget *fields() {
  auto *window = new QWidget;
  fill(window, Qt::white);
  auto *column = new QVBoxLayout(window);
  column->setSpacing(8);
  column->addWidget(caption(QStringLiteral("Field with a warning"), window));
  auto *warned = new QZephLineEditEx(window);
  warned->setFixedSize(300, 36);
  warned->setEchoMode(QLineEdit::Password);
  warned->setWarning(true, QStringLiteral("密码错误，请重新输入"));
  column->addWidget(warned);
  column->addWidget(caption(QStringLiteral("Read-only field"), window));
  auto *readOnly = new QZephLineEditEx(window);
  readOnly->setFixedSize(300, 36);
  readOnly->setText(QStringLiteral("rtmp://127.0.0.1/live"));
  readOnly->setReadOnly(true);
  column->addWidget(readOnly);
  column->addWidget(caption(QStringLiteral("Connection code: placeholder, typed, warning"), window));
  auto *empty = new QZephDeviceCodeLineEdit(window);
  empty->setFixedSize(300, 40);
  empty->setPlaceholderText(QStringLiteral("请输入投屏码"));
  column->addWidget(empty);
  auto *typed = new QZephDeviceCodeLineEdit(window);
  typed->setFixedSize(300, 40);
  typed->setText(QStringLiteral("123 456"));
  column->addWidget(typed);
  auto *codeWarned = new QZephDeviceCodeLineEdit(window);
  codeWarned->setFixedSize(300, 40);
  codeWarned->setWarning(true, QStringLiteral("请输入正确的投屏码"));
  column->addWidget(codeWarned);
  column->addWidget(caption(QStringLiteral("Password with eye box, icon field, shortcut"), window));
  auto *password = new QZephLineEditPassword(window);
  password->setText(QStringLiteral("secret"));
  password->setFixedSize(300, 36);
  column->addWidget(password);
  auto *icon = new QZephLineEditIcon(window, true);
  icon->setPlaceholderText(QStringLiteral("设备码"));
  icon->setFixedSize(300, 36);
  column->addWidget(icon);
  auto *shortcut = new QShortCutKeyEdit(window);
  shortcut->setFixedSize(300, 32);
  shortcut->setKeySequence(QKeySequence(Qt::ALT | Qt::Key_1), false);
  column->addWidget(shortcut);
  return window;
}

QWidget *code() {
  auto *window = new QWidget;
  fill(window, Qt::white);
  auto *column = new QVBoxLayout(window);
  column->addWidget(caption(QStringLiteral("Six-cell verification code, three typed"), window));
  auto *cells = new QAuthCodeEdit(window);
  column->addWidget(cells);
  QTimer::singleShot(200, cells, [cells] {
    for (int i = 0; i < 3; ++i) cells->cell(i)->setText(QString::number(i + 4));
  });
  return window;
}

QWidget *labels(const QTemporaryDir &dir) {
  auto *window = new QWidget;
  fill(window, Qt::white);
  auto *column = new QVBoxLayout(window);
  column->addWidget(caption(QStringLiteral("Eliding label, 160 px at most"), window));
  auto *elide = new QLabelElide(window);
  elide->setMaximumWidth(160);
  elide->setText(QStringLiteral("iPhone 15 Pro Max of a very long device name"));
  column->addWidget(elide);
  column->addWidget(caption(QStringLiteral("Multi-language label, 220 x 40 at most"), window));
  auto *multi = new QLabelMultipleLang(window);
  multi->setMaximumSize(220, 40);
  multi->setText(QStringLiteral("Do you allow this phone to cast its screen to this computer "
                                "over the local network right now?"));
  column->addWidget(multi);
  column->addWidget(caption(QStringLiteral("Icon label, tinted badge"), window));
  auto *badge = new QLabelWithIcon(window);
  badge->setFixedSize(120, 24);
  badge->setBkColor(QColor("#E8F2FF"));
  badge->setTextColor(QColor("#2D73FF"));
  badge->setIcon(QStringLiteral(":/Img/res/tabControl_icon.svg"), 3, 6, 1, 1, QRect(6, 2, 20, 20));
  badge->setText(QStringLiteral("无线连接"));
  column->addWidget(badge);
  column->addWidget(caption(QStringLiteral("Thumbnail of a 200 x 100 picture"), window));
  auto *thumb = new QImageLab(window);
  thumb->setImg(landscape(dir, QSize(200, 100)));
  column->addWidget(thumb);
  column->addWidget(caption(QStringLiteral("Lyric strip"), window));
  auto *lyric = new QLyricW(window);
  lyric->setFixedWidth(360);
  lyric->addLyric(QStringLiteral("Hello from the phone's playback"));
  column->addWidget(lyric);
  return window;
}

QWidget *wired() {
  auto *window = new QWidget;
  fill(window, Qt::white);
  auto *column = new QVBoxLayout(window);
  column->setSpacing(0);
  const auto panel = [&](WiredLinkeStatus::Status status, const QString &title,
                         const QString &detail) {
    auto *p = new WiredLinkeStatus(window);
    p->setStatus(status, title, detail);
    column->addWidget(p);
  };
  panel(WiredLinkeStatus::NoDevice, QString(), QString());
  panel(WiredLinkeStatus::LoadService, QStringLiteral("正在加载投屏服务"), QStringLiteral("请保持手机解锁"));
  panel(WiredLinkeStatus::StartService, QStringLiteral("Pixel 8 已连接"), QString());
  panel(WiredLinkeStatus::ServiceFailed, QStringLiteral("连接失败"), QString());
  panel(WiredLinkeStatus::ServiceOk, QStringLiteral("投屏成功"), QStringLiteral("Pixel 8"));
  return window;
}

QWidget *pages() {
  auto *window = new QMultiplePagesWidget;
  window->resize(640, 360);
  const QList<QColor> colours{QColor("#E8F2FF"), QColor("#FFF3E0"), QColor("#E8F8EF"),
                              QColor("#F3E8FF")};
  for (int i = 0; i < colours.size(); ++i) {
    auto *page = new QLabel(QStringLiteral("第 %1 页").arg(i + 1));
    page->setAlignment(Qt::AlignCenter);
    page->setStyleSheet(QStringLiteral("background:%1;font-size:28px;color:#212429;")
                            .arg(colours[i].name()));
    window->addWidget(page);
  }
  window->setCurrentIndex(1);
  return window;
}

QWidget *crop(const QTemporaryDir &dir) {
  auto *window = new QWidget;
  fill(window, Qt::white);
  auto *row = new QHBoxLayout(window);
  auto *cut = new QImageCut(window);
  cut->setFixedSize(240, 240);
  cut->setImage(landscape(dir, QSize(400, 300)));
  cut->zoomIn();
  cut->zoomIn();
  row->addWidget(cut);
  auto *turned = new QImageCut(window);
  turned->setFixedSize(240, 240);
  turned->setImage(landscape(dir, QSize(400, 300)));
  turned->rotateRight(90);
  row->addWidget(turned);
  return window;
}

QWidget *layouts() {
  auto *window = new QWidget;
  fill(window, Qt::white);
  auto *column = new QVBoxLayout(window);
  column->addWidget(caption(QStringLiteral("Flow layout, 300 px wide: chips wrap at the last column"), window));
  auto *flowHost = new QWidget(window);
  flowHost->setFixedWidth(300);
  fill(flowHost, QColor("#F4F5F8"));
  auto *flow = new FlowLayout(flowHost, 6, 6, 6);
  for (const char *text : {"iPhone", "Android 平板", "MacBook", "Pixel 8", "Windows 电脑", "电视",
                           "iPad mini"}) {
    auto *chip = new QLabel(QString::fromUtf8(text), flowHost);
    chip->setStyleSheet(QStringLiteral("background:#E8F2FF;color:#2D73FF;border-radius:4px;padding:4px 8px;"));
    chip->ensurePolished();
    flow->addWidget(chip);
  }
  flowHost->setFixedHeight(flow->heightForWidth(300));
  column->addWidget(flowHost);
  column->addWidget(caption(QStringLiteral("Line layout: 30 px lines, narrow items centred"), window));
  auto *lineHost = new QWidget(window);
  lineHost->setFixedWidth(300);
  fill(lineHost, QColor("#F4F5F8"));
  auto *lines = new LineLayout(6, 30, false, true);
  lineHost->setLayout(lines);
  for (const char *text : {"第一行", "第二行较长的文字内容", "第三行"}) {
    auto *item = new QLabel(QString::fromUtf8(text));
    item->setStyleSheet(QStringLiteral("background:#FFFFFF;border:1px solid #E1E6F0;padding:0 6px;"));
    item->ensurePolished();
    lines->insertWidget(lines->count(), item);
  }
  lineHost->setFixedHeight(lines->heightForWidth(300));
  column->addWidget(lineHost);
  column->addStretch();
  return window;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <family>\n", argv[0]);
    return 2;
  }
  QTemporaryDir dir;
  const std::map<std::string, std::function<QWidget *()>> families{
      {"buttons", buttons}, {"switch", switches}, {"busy", busy},
      {"fields", fields},   {"code", code},       {"labels", [&dir] { return labels(dir); }},
      {"wired", wired},     {"pages", pages},     {"crop", [&dir] { return crop(dir); }},
      {"layouts", layouts}};
  const auto found = families.find(argv[1]);
  if (found == families.end()) {
    std::fprintf(stderr, "unknown family %s\n", argv[1]);
    return 2;
  }
  QWidget *window = found->second();
  window->setWindowTitle(QStringLiteral("controlui inputs gallery: %1").arg(QString::fromLatin1(argv[1])));
  window->show();
  const int result = app.exec();
  delete window;
  return result;
}
