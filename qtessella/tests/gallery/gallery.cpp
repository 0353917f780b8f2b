// Shows one visual family of the widget library: qtessella_gallery <family>, where family is
// buttons, label, spinner, progress, checkbox, shadowwindow or dialog.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>

#include "qtessella/CRenderEngine.h"
#include "qtessella/QCheckBoxSc.h"
#include "qtessella/QPushButtonSc.h"
#include "qtessella/QShadowWindow.h"
#include "qtessella/QSvgLabelSc.h"

namespace {

// Paints one style in each of the five statuses, side by side.
class StatusStrip : public QWidget {
 public:
  StatusStrip(std::unique_ptr<QProxyStyleBaseButton> style, QString text, QWidget *parent)
      : QWidget(parent), style_(std::move(style)), text_(std::move(text)) {
    setFixedSize(5 * 100, 36);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    static const QStyle::State kStates[] = {
        QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_MouseOver,
        QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State_None,
        QStyle::State_Enabled | QStyle::State_HasFocus};
    QPainter painter(this);
    for (int status = 0; status < 5; ++status) {
      QStyleOptionButton option;
      option.initFrom(this);
      option.state = kStates[status];
      option.rect = QRect(status * 100 + 6, 3, 88, 30);
      option.text = text_;
      style_->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }
  }

 private:
  std::unique_ptr<QProxyStyleBaseButton> style_;
  QString text_;
};

QWidget *buttons() {
  auto *window = new QWidget;
  auto *layout = new QGridLayout(window);
  const char *const statuses[] = {"normal", "hover", "pressed", "disabled", "focus"};
  for (int i = 0; i < 5; ++i) {
    auto *heading = new QLabel(QString::fromLatin1(statuses[i]));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading, 0, i + 1);
  }
  struct Row {
    const char *name;
    std::function<std::unique_ptr<QProxyStyleBaseButton>()> make;
  };
  const Row rows[] = {
      {"grey outline", [] { return std::make_unique<QStyleImageButton>(1); }},
      {"blue outline", [] { return std::make_unique<QStyleImageButton>(2); }},
      {"blue", [] { return std::make_unique<QStyleImageButton>(3); }},
      {"red outline", [] { return std::make_unique<QStyleImageButton>(4); }},
      {"white", [] { return std::make_unique<QStyleWhiteButton>(true); }},
      {"blue (dialog)", [] { return std::make_unique<QStyleBlueButton>(); }},
      {"link", [] { return std::make_unique<QStyleLinkButton>(QStyleLinkButton::LinkBlue, true); }},
  };
  int row = 1;
  for (const Row &entry : rows) {
    layout->addWidget(new QLabel(QString::fromLatin1(entry.name)), row, 0);
    layout->addWidget(new StatusStrip(entry.make(), QStringLiteral("Connect"), window), row, 1, 1,
                      5);
    ++row;
  }
  auto *withIcon = new QPushButtonSc(QPushButtonSc::BackgroundBlueOutline,
                                     QStringLiteral("Check box icon"), {160, 34}, window);
  withIcon->setIcon(QStringLiteral(":/Img/res/icon_checkbox_invert.svg"), {14, 14},
                    QStyleImageButton::IconLeftOfText, 4, 6, -1, 0, 6);
  layout->addWidget(withIcon, row, 1, 1, 2);
  auto *link = new QLinkPushButtonSc(window, false);
  link->setText(QStringLiteral("Help and feedback"));
  link->showRedDot(true);
  link->setFixedSize(160, 30);
  layout->addWidget(link, row, 3, 1, 2);
  return window;
}

QWidget *label() {
  auto *window = new QWidget;
  auto *layout = new QGridLayout(window);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      auto *cell = new QSvgLabelSc(window, {36, 36},
                                   QStringLiteral(":/Img/res/icon_checkbox_invert.svg"), 4, 6, row,
                                   column);
      layout->addWidget(cell, row, column);
    }
  }
  auto *debug = new QSvgLabelSc(window, {72, 72}, QStringLiteral(":/Img/res/icon_loading.svg"), 1,
                                1, 0, 0);
  debug->showDebugBorder();
  layout->addWidget(debug, 0, 6, 2, 1);
  class Badges : public QWidget {
   protected:
    void paintEvent(QPaintEvent *) override {
      QPainter painter(this);
      for (int type = 0; type < 6; ++type) {
        CRenderEngine::DrawIPAType(&painter, QRect(type * 64, 0, 56, 18), type, true);
      }
      CRenderEngine::DrawRedBubble(&painter, QPoint(6 * 64, 4), QSize(9, 9));
    }
  };
  auto *badges = new Badges;
  badges->setFixedSize(6 * 64 + 20, 20);
  layout->addWidget(badges, 4, 0, 1, 7);
  return window;
}

QWidget *spinner() {
  auto *window = new QWidget;
  auto *layout = new QHBoxLayout(window);
  for (int ticks : {0, 9, 18, 27}) {
    auto *turning = new QRotateCtrlSc(window, false, QStringLiteral(":/Img/res/icon_loading.svg"),
                                      1, 1, 0, 0);
    turning->setFixedSize(48, 48);
    for (int i = 0; i < ticks; ++i) turning->slot_on_timer();
    layout->addWidget(turning);
  }
  auto *running = new QRotateCtrlSc(window, false, QStringLiteral(":/Img/res/icon_loading.svg"), 1,
                                    1, 0, 0);
  running->setFixedSize(48, 48);
  running->start(30, 5);
  layout->addWidget(running);
  return window;
}

QWidget *progress() {
  auto *window = new QWidget;
  auto *layout = new QVBoxLayout(window);
  for (int value : {0, 35, 70, 100, 150}) {
    auto *bar = new QProgressSc(window, true);
    bar->setFixedSize(360, 14);
    bar->setValue(value);
    bar->setCenterText(QStringLiteral("%1%").arg(value));
    layout->addWidget(bar);
  }
  return window;
}

QWidget *checkbox() {
  auto *window = new QWidget;
  auto *layout = new QVBoxLayout(window);
  const QCheckBoxSc::IconType types[] = {QCheckBoxSc::IconSquare, QCheckBoxSc::IconRound,
                                         QCheckBoxSc::IconRadio};
  for (QCheckBoxSc::IconType type : types) {
    for (bool checked : {true, false}) {
      auto *box = new QCheckBoxSc(window, type);
      box->setText(QStringLiteral("Option %1, %2").arg(int(type)).arg(checked ? "on" : "off"));
      box->setChecked(checked);
      layout->addWidget(box);
    }
  }
  auto *disabled = new QCheckBoxSc(window, QCheckBoxSc::IconSquare);
  disabled->setText(QStringLiteral("Disabled"));
  disabled->setChecked(true);
  disabled->setEnabled(false);
  layout->addWidget(disabled);
  auto *rich = new QCheckBoxSc(window, QCheckBoxSc::IconSquare);
  rich->setHtml(true, 260);
  rich->setText(QStringLiteral("I agree to the <a href='#'>terms</a> and the <b>privacy</b> rules"));
  layout->addWidget(rich);
  return window;
}

QWidget *captionRow(QWidget *parent, const QString &title) {
  auto *bar = new QWidget(parent);
  bar->setFixedHeight(g_MacDefaultTitleHight);
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, QColor("#F6F9FC"));
  bar->setPalette(palette);
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 0, 8, 0);
  row->addWidget(new QLabel(title, bar));
  row->addStretch();
  auto *close = new QPushButtonSc(QPushButtonSc::BackgroundGrayOutline, QStringLiteral("×"),
                                  {g_MacDefaultButtonWidth + 10, 20}, bar);
  QObject::connect(close, &QPushButton::clicked, parent, &QWidget::close);
  row->addWidget(close);
  return bar;
}

QWidget *shadowWindow() {
  auto *window = new QShadowWindow;
  auto *layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget *caption = captionRow(window, QStringLiteral("ZephLumiray"));
  window->setTitleBar(caption);
  layout->addWidget(caption);
  auto *content = new QLabel(QStringLiteral("Drag the caption row to move this window."));
  content->setAlignment(Qt::AlignCenter);
  layout->addWidget(content, 1);
  window->setLayout(layout);
  window->resize(480, 300);
  return window;
}

QWidget *dialog() {
  auto *window = new QBaseDialog;
  auto *layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(window->createTitleBar(QStringLiteral("About ZephLumiray")));
  auto *body = new QLabel(QStringLiteral("A captioned dialog of the widget library."));
  body->setAlignment(Qt::AlignCenter);
  layout->addWidget(body, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(new QPushButtonSc(QPushButtonSc::BackgroundGrayOutline,
                                       QStringLiteral("Cancel"), {80, 30}, window));
  buttons->addWidget(new QPushButtonSc(QPushButtonSc::BackgroundBlue, QStringLiteral("OK"),
                                       {80, 30}, window));
  buttons->setContentsMargins(12, 8, 12, 12);
  layout->addLayout(buttons);
  window->setFixedSize(360, 180);
  return window;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QShadowWindow metrics;  // the first shadow window sets the caption metrics
  const std::map<QString, std::function<QWidget *()>> families = {
      {"buttons", buttons}, {"label", label},   {"spinner", spinner},
      {"progress", progress}, {"checkbox", checkbox}, {"shadowwindow", shadowWindow},
      {"dialog", dialog}};
  const QString family = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("buttons");
  const auto found = families.find(family);
  if (found == families.end()) {
    std::fprintf(stderr, "unknown family %s\n", qPrintable(family));
    return 2;
  }
  std::unique_ptr<QWidget> window(found->second());
  window->setWindowTitle(QStringLiteral("qtessella gallery: %1").arg(family));
  if (auto *dialogWindow = qobject_cast<QBaseDialog *>(window.get())) {
    dialogWindow->setWindowTitle(QStringLiteral("qtessella gallery: %1").arg(family));
  }
  window->show();
  return QApplication::exec();
}
