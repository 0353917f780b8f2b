// Shows one family of the program's controls: controlui_gallery <family>, where family is
// buttons, cards, overlays, area, tip, menu, banner or audio.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <map>

#include "controlUI/action_custom.h"
#include "controlUI/ad_player.h"
#include "controlUI/audio_spectrum_view.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/check_box_sc_with_text_bk.h"
#include "controlUI/combo_box_ex.h"
#include "controlUI/count_down_widget.h"
#include "controlUI/custom_rect_widget.h"
#include "controlUI/default_button.h"
#include "controlUI/image_button.h"
#include "controlUI/left_nav_button.h"
#include "controlUI/load_and_text_widget.h"
#include "controlUI/mask_base.h"
#include "controlUI/menu_custom.h"
#include "controlUI/message_tip.h"
#include "controlUI/nav_login_button.h"
#include "controlUI/push_button_transp_border.h"
#include "controlUI/tab_button.h"
#include "controlUI/tab_switch_button.h"
#include "controlUI/text_button_with_icon.h"
#include "controlUI/text_button_with_icon2.h"
#include "controlUI/text_button_with_right_icon.h"
#include "controlUI/tool_bar_push_button.h"
#include "controlUI/unbind_machine_push_button.h"
#include "controlUI/underline_text_button_with_icon.h"
#include "main/global_texts.h"

namespace {

const QString kChecks = QStringLiteral(":/Img/res/setting_checkbox_16x16@4x4.svg");

// A plain background: a style sheet here would take the buttons' painting over.
void fill(QWidget *widget, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Paints a button through its style once per status, side by side.
class StatusStrip : public QWidget {
 public:
  StatusStrip(QPushButton *button, QProxyStyleBaseButton *style, QWidget *parent)
      : QWidget(parent), button_(button), style_(style) {
    button_->hide();
    setFixedSize(5 * (button->width() + 8), button->height() + 6);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    for (int status = 0; status < 5; ++status) {
      QStyleOptionButton option;
      option.initFrom(button_);
      option.rect = QRect(0, 0, button_->width(), button_->height());
      option.text = button_->text();
      painter.save();
      painter.translate(status * (button_->width() + 8) + 4, 3);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
      style_->paintButton(&painter, QProxyStyleBaseButton::QButtonStatus(status), &option,
                          &option, button_);
      painter.restore();
    }
  }

 private:
  QPushButton *button_;
  QProxyStyleBaseButton *style_;
};

QWidget *buttons() {
  auto *window = new QWidget;
  fill(window, QColor("#F5F7FC"));
  auto *grid = new QGridLayout(window);
  int row = 0;
  const auto add = [&](const char *name, QWidget *widget) {
    grid->addWidget(new QLabel(QString::fromLatin1(name)), row, 0);
    grid->addWidget(widget, row++, 1, Qt::AlignLeft);
  };
  auto *toolBar = new QToolBarPushButton(window, kChecks, 4, 4, 1);
  toolBar->setText(QStringLiteral("Record"));
  toolBar->resize(72, 60);
  toolBar->setBkHoverColor(QColor("#373737"));
  toolBar->setBkPressColor(QColor("#2C2C2C"));
  add("tool bar", new StatusStrip(toolBar, toolBar->buttonStyle(), window));
  auto *image = new QImageButton(window, kChecks, 4, 4, 2);
  image->resize(32, 32);
  add("image", new StatusStrip(image, image->buttonStyle(), window));
  auto *withIcon = new QTextButtonWithIcon(window, kChecks, 4, 4, 1);
  withIcon->setText(QStringLiteral("Add a screen"));
  withIcon->resize(120, 32);
  withIcon->setImageRect(QRect(10, 8, 16, 16), 6, 1);
  add("text with icon", new StatusStrip(withIcon, withIcon->buttonStyle(), window));
  auto *withIcon2 = new QTextButtonWithIcon2(window, kChecks, 4, 4, 3);
  withIcon2->setText(QStringLiteral("History"));
  withIcon2->setFontSize(14);
  withIcon2->setBackgroundHoverColor(QColor("#E8F2FE"));
  withIcon2->resize(120, 32);
  add("text with icon 2", new StatusStrip(withIcon2, withIcon2->buttonStyle(), window));
  auto *right = new QTextButtonWithRightIcon(window, kChecks, 4, 4, 0);
  right->setTextNomalColor(QColor("#7882A0"));
  right->setTextHoverColor(QColor("#1277FF"));
  right->setBkHoverColor(QColor("#E8F2FE"));
  right->setMidPadding(8);
  right->setAutoFixSize(true);
  right->setText(QStringLiteral("Expand"));
  add("right icon", new StatusStrip(right, right->buttonStyle(), window));
  auto *schemes = new QWidget(window);
  fill(schemes, QColor("#212121"));
  auto *schemeRow = new QHBoxLayout(schemes);
  for (int type = 0; type < 4; ++type) {
    auto *b = new QPushButtonTranspBorder(QStringLiteral("Exit full screen"),
                                          QPushButtonTranspBorder::ButtonType(type), schemes);
    b->setFixedSize(120, 32);
    schemeRow->addWidget(b);
  }
  add("bordered", schemes);
  auto *defaults = new QWidget(window);
  auto *defaultRow = new QHBoxLayout(defaults);
  auto *blue = new QBluePushButtonRound3(defaults);
  blue->setText(QStringLiteral("Start casting"));
  blue->setFixedSize(120, 36);
  auto *loading = new QBluePushButtonRound3(defaults);
  loading->setFixedSize(120, 36);
  loading->startLoading();
  auto *vip = new QVipDefaultButton(defaults, {QColor("#FFE3B3"), QColor("#F7C873")},
                                    {QColor("#FFE3B3")}, {QColor("#F7C873")}, {QColor("#EAEAEA")},
                                    4, QColor("#6B3E00"), QColor("#6B3E00"), QColor("#6B3E00"),
                                    QColor("#C3C8D5"));
  vip->setText(QStringLiteral("Cloud cast"));
  vip->setFixedSize(120, 36);
  auto *disabled = new QBluePushButtonRound3(defaults);
  disabled->setText(QStringLiteral("Disabled"));
  disabled->setFixedSize(120, 36);
  disabled->setEnabled(false);
  for (QWidget *w : {static_cast<QWidget *>(blue), static_cast<QWidget *>(loading),
                     static_cast<QWidget *>(vip), static_cast<QWidget *>(disabled)}) {
    defaultRow->addWidget(w);
  }
  add("default", defaults);
  auto *nav = new QWidget(window);
  auto *navRow = new QHBoxLayout(nav);
  auto *navChecked = new QLeftNavButton(nav, kChecks, 4, 4, 1);
  navChecked->setText(QStringLiteral("Receive"));
  navChecked->setFixedSize(160, 40);
  navChecked->setChecked(true);
  auto *navPlain = new QLeftNavButton(nav, kChecks, 4, 4, 0);
  navPlain->setText(QStringLiteral("Send"));
  navPlain->setRedDotShow(true);
  navPlain->setVersion(QStringLiteral("v2.1"));
  navPlain->setFixedSize(160, 40);
  auto *tabSwitch = new QTabSWitchButton(nav, kChecks, 4, 4, 1);
  tabSwitch->setText(QStringLiteral("Wireless"));
  tabSwitch->setFixedSize(108, 40);
  tabSwitch->setChecked(true);
  auto *tab = new QTabButton(nav);
  tab->setText(QStringLiteral("My devices"));
  tab->setFixedSize(90, 30);
  tab->setChecked(true);
  auto *login = new QNavLoginButton(nav, kChecks, 4, 4, 2);
  login->setText(QStringLiteral("Sign in"));
  login->setFixedSize(80, 20);
  auto *link = new QUnderlineTextButtonWithIcon(kChecks, 4, 4, 0, QStringLiteral("Open folder"),
                                                nav);
  for (QWidget *w : std::initializer_list<QWidget *>{navChecked, navPlain, tabSwitch, tab, login,
                                                      link}) {
    navRow->addWidget(w);
  }
  add("navigation", nav);
  g_nativeDeviceConnectionCode.set(QStringLiteral("111 222"));
  auto *entries = new QWidget(window);
  auto *entryRow = new QHBoxLayout(entries);
  for (int model = 0; model < 3; ++model) {
    CRemoteDevice device;
    device.connectionCode = model == 1 ? QStringLiteral("999") : QStringLiteral("111 222");
    device.deviceName = QStringLiteral("Meeting room PC");
    device.isBind = model == 2;
    auto *entry = new QUnbindMachinePushButton(entries, device);
    entry->setDisplayModel(model);
    entry->setFixedWidth(model == 2 ? 200 : 280);
    entryRow->addWidget(entry);
  }
  add("device entry", entries);
  return window;
}

QWidget *cards() {
  auto *window = new QWidget;
  fill(window, QColor("#FFFFFF"));
  auto *column = new QVBoxLayout(window);
  auto *group = new QCardCheckBoxGroup(window, 8);
  const char *titles[] = {"Smooth first", "Balanced", "Quality first"};
  const char *contents[] = {"Lower resolution, fewer stalls on a busy network.", "",
                            "Full resolution for a fast local network."};
  const int heights[] = {74, 52, 74};
  for (int i = 0; i < 3; ++i) {
    auto *card = new QCardCheckBox(nullptr, QCardCheckBox::BoxRadio);
    card->setFixedSize(400, heights[i]);
    card->setTitleText(QString::fromUtf8(titles[i]));
    card->setContentText(QString::fromUtf8(contents[i]));
    if (i == 2) {
      card->setTitleExtraText(QStringLiteral("Recommended"), 90, 16);
      card->setTitleExtraStyle(QColor("#FFFFFF"), 11, 8, 6, QColor("#1277FF"));
      card->setNoteText(QStringLiteral("Needs a 5 GHz network."));
    }
    group->addCardCheckBox(card, -1, false);
  }
  group->setChecked(2);
  column->addWidget(group);
  auto *square = new QCardCheckBox(window, QCardCheckBox::BoxSquare);
  square->setFixedSize(400, 40);
  square->setTitleText(QStringLiteral("Start with the system"));
  square->setChecked(true);
  column->addWidget(square);
  auto *textBk = new QCheckBoxScWithTextBk(window, QCheckBoxSc::IconType(0));
  textBk->setText(QStringLiteral("Remember this device"));
  textBk->setChecked(true);
  textBk->setFixedSize(260, 44);
  column->addWidget(textBk);
  auto *load = new QLoadAndTextWidget(window, QStringLiteral(":/Img/res/loading_18x18.svg"),
                                      QStringLiteral("Searching for devices…"));
  fill(load, QColor("#E8F2FE"));
  load->start(50, 10);
  column->addWidget(load);
  return window;
}

QWidget *overlays() {
  auto *window = new QWidget;
  window->resize(620, 320);
  auto *box = new QComboBoxEx(window);
  box->addItems({QStringLiteral("Built-in microphone"), QStringLiteral("USB headset")});
  box->setGeometry(20, 20, 200, 32);
  auto *empty = new QComboBoxEx(window);
  empty->setPlaceholderText(QStringLiteral("Choose a camera"));
  empty->setCurrentIndex(-1);
  empty->setGeometry(20, 70, 200, 32);
  auto *panel = new QWidget(window);
  fill(panel, QColor("#2E6EDC"));
  panel->setGeometry(260, 20, 340, 280);
  auto *text = new QLabel(QStringLiteral("Covered content"), panel);
  text->setStyleSheet(QStringLiteral("color:white;font-size:20px;"));
  text->move(90, 120);
  auto *mask = new QMaskBase(panel);
  mask->setMaskColor(QColor(0, 0, 0, 0x66), QColor("#FFFFFF"));
  QTimer::singleShot(200, mask, &QWidget::show);
  auto *countDown = new QCountDownWidget(window);
  QTimer::singleShot(300, countDown, [countDown, window] {
    countDown->move(window->mapToGlobal(QPoint(20, 90)));
    countDown->show();
  });
  return window;
}

QWidget *area() {
  auto *window = new QWidget;
  window->resize(800, 500);
  auto *picture = new QWidget(window);
  fill(picture, QColor("#4A5266"));
  picture->setGeometry(40, 40, 720, 405);
  auto *rect = new QCustomRectWidget(QRect(40, 40, 720, 405), window);
  rect->setShowRectSize(true, QSize(1920, 1080));
  return window;
}

QWidget *tip() {
  auto *window = new QWidget;
  window->resize(520, 200);
  window->setStyleSheet(QStringLiteral("QPushButton#BlueTextLink{border:none;border-radius:3px;"
                                       "color:#1277FF;font-size:12px;background:transparent;}"));
  QTimer::singleShot(200, window, [window] {
    MessageTip::showMessage(QStringLiteral("The recording was saved"),
                            QStringLiteral("Open folder"), 60000, [] {}, window, false);
  });
  return window;
}

QWidget *menu() {
  auto *window = new QWidget;
  window->resize(460, 300);
  const QMenuCustom::MenuTheme themes[] = {QMenuCustom::ThemeLight, QMenuCustom::ThemeDark};
  for (int t = 0; t < 2; ++t) {
    auto *menu = new QMenuCustom(window, 14, QMargins(14, 14, 14, 14));
    menu->setWindowFlags(Qt::Widget);
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    menu->setTheme(themes[t]);
    menu->setToolTipVisible(true);
    menu->setItemWidth(180);
    menu->move(10 + t * 225, 10);
    menu->addAction(QStringLiteral("Full screen"))->setHoverStyle();
    auto *mute = menu->addAction(QStringLiteral("Mute"));
    mute->setCheckable(true);
    mute->setChecked(true);
    menu->addAction(QStringLiteral("A rather long entry that does not fit"));
    menu->addMenu(QStringLiteral("Quality"))->addAction(QStringLiteral("HD"));
    menu->addSeparator();
    menu->addMenu(QStringLiteral("More"));
    menu->addAction(QStringLiteral("Disabled"))->setEnabled(false);
  }
  return window;
}

QWidget *banner() {
  auto *window = new QWidget;
  fill(window, QColor("#F5F7FC"));
  auto *row = new QHBoxLayout(window);
  auto *builtIn = new CAdPlayer(window);
  builtIn->setFixedSize(168, 200);
  auto *three = new CAdPlayer(window);
  three->setFixedSize(168, 200);
  QList<CAdTutorialsData> list;
  for (int i = 0; i < 3; ++i) {
    CAdTutorialsData data;
    data.imagePath = QStringLiteral(":/Img/res/image_banner_168x200@2x.png");
    data.targetUrl = QStringLiteral("https://example.invalid/%1").arg(i);
    data.targetType = 1;
    data.intervalTime = 60;
    list << data;
  }
  three->updateAd(list);
  three->slot_seperator_btn_group_clicked(1);
  row->addWidget(builtIn);
  row->addWidget(three);
  return window;
}

QByteArray item(const char *tag, const QByteArray &value) {
  QByteArray length(4, '\0');
  qToBigEndian(static_cast<qint32>(value.size()), length.data());
  return QByteArray(tag, 4) + length + value;
}

QWidget *audio() {
  auto *window = new QWidget;
  window->resize(600, 900);
  fill(window, QColor("#161A22"));
  auto *view = new QAudioSpectrumView(window);
  view->autoResize(window->size());
  const QByteArray content = item("minm", "Walking on the quiet shore") + item("asar", "Band") +
                             item("asal", "Evening Song");
  QByteArray length(4, '\0');
  qToBigEndian(static_cast<qint32>(content.size()), length.data());
  view->slotMetaDataChanged("mlit" + length + content);
  auto *feed = new QTimer(view);
  QObject::connect(feed, &QTimer::timeout, view, [view, step = 0]() mutable {
    QVariantList bands;
    ++step;
    for (int i = 0; i < 60; ++i) {
      const double distance = qAbs(i - 29.5) / 30.0;
      const double wobble = ((i * 37 + step * 11) % 10 + 3) / 12.0;
      bands << QVariantMap{{"value", 0.1 + 0.8 * (1.0 - distance) * wobble}};
    }
    view->slotSpectrumChanged(bands);
  });
  feed->start(200);
  return window;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const std::map<QString, std::function<QWidget *()>> families = {
      {QStringLiteral("buttons"), buttons}, {QStringLiteral("cards"), cards},
      {QStringLiteral("overlays"), overlays}, {QStringLiteral("area"), area},
      {QStringLiteral("tip"), tip},           {QStringLiteral("menu"), menu},
      {QStringLiteral("banner"), banner},     {QStringLiteral("audio"), audio}};
  const QString family = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("buttons");
  const auto found = families.find(family);
  if (found == families.end()) {
    std::fprintf(stderr, "unknown family %s\n", qPrintable(family));
    return 2;
  }
  QWidget *window = found->second();
  window->setWindowTitle(QStringLiteral("controlui gallery: %1").arg(family));
  window->show();
  return QApplication::exec();
}
