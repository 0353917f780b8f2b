// Shows one visual family of the widget library: qtessella_gallery <family>, where family is
// buttons, label, spinner, progress, checkbox, shadowwindow, dialog, frame, messagebox,
// progressbox, combo, menu, inputs, web, tabs or table.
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
#include "qtessella/MessageBoxView.h"
#include "qtessella/QComboBoxSc.h"
#include "qtessella/QLineEditSc.h"
#include "qtessella/QMenuSc.h"
#include "qtessella/QShadowSc.h"
#include "qtessella/QSliderSc.h"
#include "qtessella/ZephTableView.h"
#include "qtessella/QZephWebBase.h"

#include <unistd.h>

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

QWidget *frame() {
  auto *window = new QWidget;
  window->resize(480, 360);
  auto *shadow = new QShadowSc(window, 0, true);
  shadow->showShadow(QShadowSc::SW_FAILED);
  return window;
}

QWidget *messageBox() {
  auto *box = new MessageBoxView(nullptr, QStringLiteral("Disconnect the device?"),
                                 0x20u | 1u << 28 | 3u);
  box->setText(QStringLiteral("Disconnect"), QStringLiteral("Keep"), QStringLiteral("Cancel"));
  box->showCheckBox(true, QStringLiteral("Do not ask again"));
  box->init(QStringLiteral("The phone is still casting to this receiver."),
            QStringLiteral("Its session ends when you disconnect."));
  return box;
}

QWidget *progressBox() {
  auto *box = new QZephProgressMessageBox(nullptr, QStringLiteral("Copying"));
  box->setAttribute(Qt::WA_DeleteOnClose, false);
  box->setHelpLink(QStringLiteral("Help"), QStringLiteral("https://example.invalid/help"));
  box->init(false);
  box->showHelpLink(true);
  box->showMutiProgress();
  box->setStatusText(QStringLiteral("Copying "), QStringLiteral("holiday.mp4"),
                     QStringLiteral("12 of 40 files"), QStringLiteral("30%"));
  box->updateStatusTextMuti(QStringLiteral("holiday.mp4"), QStringLiteral("64%"));
  box->setValue(30);
  box->setSingleValue(64);
  return box;
}

QWidget *combo() {
  auto *window = new QWidget;
  window->resize(320, 320);
  auto *box = new QComboBoxSc(window);
  box->setGeometry(30, 30, 200, 30);
  box->addItems({QStringLiteral("1920 x 1080"), QStringLiteral("1280 x 720"),
                 QStringLiteral("3840 x 2160"), QStringLiteral("Match the sender")});
  box->setCurrentIndex(1);
  QTimer::singleShot(600, box, &QComboBoxSc::slot_popup_dropdown);
  return window;
}

QWidget *menu() {
  auto *window = new QWidget;
  window->resize(520, 360);
  QTimer::singleShot(600, window, [window] {
    auto *menu = new QMenuSc(window);
    QPixmap dot(14, 14);
    dot.fill(QColor(0x27, 0x85, 0xFF));
    menu->addAction(QIcon(dot), QStringLiteral("Start casting"));
    QAction *mirror = menu->addAction(QStringLiteral("Mirror only"));
    mirror->setCheckable(true);
    mirror->setChecked(true);
    menu->addSeparator();
    QMenuSc *sub = menu->addMenu(QStringLiteral("Resolution"));
    sub->addAction(QStringLiteral("1080p"));
    sub->addAction(QStringLiteral("720p"));
    QAction *off = menu->addAction(QStringLiteral("Disabled entry"));
    off->setEnabled(false);
    menu->addAction(QStringLiteral("Quit"));
    menu->popup(window->mapToGlobal(QPoint(40, 40)));
    QTimer::singleShot(400, menu, [menu, sub] {
      QAction *subAction = sub->menuAction();
      menu->setActiveAction(subAction);
      const QRect row = menu->actionGeometry(subAction);
      sub->popup(menu->mapToGlobal(QPoint(row.right() - 30, row.top())));
    });
  });
  return window;
}

QWidget *inputs() {
  auto *window = new QWidget;
  window->setStyleSheet(QStringLiteral("background:#F7F8FA;"));
  auto *layout = new QVBoxLayout(window);
  auto *plain = new QLineEditSc(window);
  plain->setReadOnly(false, true);
  plain->setPlaceholderText(QStringLiteral("Receiver name"));
  auto *readOnly = new QLineEditSc(window);
  readOnly->setText(QStringLiteral("Read-only field"));
  readOnly->setReadOnly(true, true);
  auto *warning = new QLineEditSc(window);
  warning->setEchoMode(QLineEdit::Password);
  warning->setWarning(true, QStringLiteral("The password is wrong"));
  auto *search = new QSearchEditSc(window);
  search->setPlaceholderText(QStringLiteral("Search devices"));
  auto *searching = new QSearchEditSc(window);
  searching->setText(QStringLiteral("living room"));
  auto *text = new QTextEditSc(window);
  text->setPlaceholderText(QStringLiteral("Describe the problem"));
  text->setFixedHeight(70);
  for (QWidget *field : {static_cast<QWidget *>(plain), static_cast<QWidget *>(readOnly),
                         static_cast<QWidget *>(warning)}) {
    field->setFixedSize(260, 30);
    layout->addWidget(field);
  }
  layout->addWidget(search);
  layout->addWidget(searching);
  layout->addWidget(text);
  window->resize(300, 320);
  return window;
}

QWidget *web() {
  auto *window = new QWidget;
  auto *layout = new QHBoxLayout(window);
  auto *loaded = new QZephWebBase(QUrl(QStringLiteral(
                                      "data:text/html,<body style='font-family:sans-serif'>"
                                      "<h2 style='color:%232785FF'>Welcome</h2><p>A page in "
                                      "the web view base.</p></body>")),
                                  0, QSize(300, 300), window, true);
  auto *failed = new QZephWebBase(QUrl(QStringLiteral("http://127.0.0.1:1/")), 1,
                                  QSize(300, 300), window, true);
  layout->addWidget(loaded);
  layout->addWidget(failed);
  loaded->load();
  failed->load();
  window->resize(640, 340);
  return window;
}

QWidget *tabs() {
  auto *window = new QWidget;
  window->setStyleSheet(QStringLiteral("background:#FFFFFF;"));
  auto *layout = new QVBoxLayout(window);
  const QTabStyleBackground looks[] = {TabStyleUnderline, TabStyleGrey, TabStyleGreyBlueTop,
                                       TabStyleSeparated, TabStyleFramed};
  for (QTabStyleBackground look : looks) {
    auto *tabs = new QTabWidgetSc(window, look, 36);
    tabs->addTab(new QLabel, QStringLiteral("Devices"));
    tabs->addTab(new QLabel, QStringLiteral("Messages"));
    tabs->addTab(new QLabel, QStringLiteral("Settings"));
    tabs->setCurrentIndex(1);
    tabs->setNumber(1, 12);
    tabs->setReddotVisable(2, true);
    if (look == TabStyleUnderline) tabs->setStatus(QStringLiteral("2 receivers online"));
    tabs->setFixedHeight(44);
    layout->addWidget(tabs);
  }
  auto *slider = new QSliderSc(window);
  slider->setRange(0, 100);
  slider->setValue(40);
  layout->addWidget(slider);
  auto *disabled = new QSliderSc(window);
  disabled->setRange(0, 100);
  disabled->setValue(70);
  disabled->setEnabled(false);
  layout->addWidget(disabled);
  window->resize(520, 330);
  return window;
}

// Rows of the table family: a check box in column 0, then the row's texts.
class FileDelegate : public BaseItemDelegate {
 public:
  using BaseItemDelegate::BaseItemDelegate;

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    auto *item = static_cast<BaseModelItem *>(index.data(Qt::DisplayRole).value<void *>());
    if (item == nullptr) return;
    paintItem(painter, option, item);
    if (index.column() == 0) {
      item->checkBox.paint(painter, option.rect, 0, 12);
      return;
    }
    const auto *texts = static_cast<const QStringList *>(item->userData);
    painter->setPen(QColor(0x60, 0x6E, 0x80));
    painter->drawText(option.rect.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      texts->value(index.column() - 1));
  }
};

QWidget *table() {
  static const QList<QStringList> rows = {{"holiday.mp4", "1.2 GB"},  {"slides.pdf", "3.4 MB"},
                                          {"song.flac", "28 MB"},     {"notes.txt", "2 KB"},
                                          {"photo.heic", "2.1 MB"}};
  auto *view = new ZephTableView;
  auto *model = new BaseTableModel(view, 3);
  for (const QStringList &row : rows) {
    model->insertRows(new BaseModelItem(const_cast<QStringList *>(&row)), model->rowCount(), 1);
  }
  auto *header = new ZephHeaderView(Qt::Horizontal);
  header->addHeaderColumn(0, QString());
  header->addHeaderColumn(1, QStringLiteral("Name"));
  header->addHeaderColumn(2, QStringLiteral("Size"));
  view->setItemDelegate(new FileDelegate(view));
  view->setBaseModel(model, nullptr);
  view->setBaseHeader(header);
  view->showCheckBox(true);
  header->resizeSection(0, 60);
  header->resizeSection(1, 240);
  header->resizeSection(2, 140);
  header->setSortIndicator(1, Qt::AscendingOrder);
  view->selectRow(1);
  view->selectionModel()->select(model->index(3, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  view->resize(460, 260);
  return view;
}

}  // namespace

int main(int argc, char **argv) {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QShadowWindow metrics;  // the first shadow window sets the caption metrics
  const std::map<QString, std::function<QWidget *()>> families = {
      {"buttons", buttons}, {"label", label},   {"spinner", spinner},
      {"progress", progress}, {"checkbox", checkbox}, {"shadowwindow", shadowWindow},
      {"dialog", dialog}, {"frame", frame}, {"messagebox", messageBox},
      {"progressbox", progressBox}, {"combo", combo}, {"menu", menu}, {"inputs", inputs},
      {"web", web}, {"tabs", tabs}, {"table", table}};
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
