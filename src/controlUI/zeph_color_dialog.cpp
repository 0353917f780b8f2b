#include "controlUI/zeph_color_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>

#include "controlUI/mac_traffic_lights.h"

namespace {

constexpr char kStyleSheet[] =
    "QZephColorDialog{ background-color: #FFFFFF; color: #212429;border-radius:10px;}"
    "QWidget#ZephColorDialogTitleBar{ background-color:#FFFFFF; border-bottom:1px solid #E7E9ED; "
    " border-top-left-radius:10px; border-top-right-radius:10px;}"
    "QLabel#ZephColorDialogTitleLabel { color:#212429; font-size:14px; }"
    "QPushButton#ZephColorDialogCloseBtn{ background:transparent; border:none; color:#7381A0; "
    "font-size:16px; }"
    "QPushButton#ZephColorDialogCloseBtn:hover{ background-color:rgba(115, 129, 160, 0.1); "
    "border-radius:3px; }"
    "QPushButton#ZephColorDialogCloseBtn:pressed{ background-color:rgba(115, 129, 160, 0.2); "
    "border-radius:3px; }"
    "QLabel { color: #212429; }"
    "QSpinBox, QZephColorDialog QLineEdit { background-color: #FFFFFF; color: #212429; }"
    "QPushButton{background-color:#FFFFFF; border:1px solid rgba(115, 129, 160, 0.3); "
    "border-radius:3px; color:#212429; font-size:12px;}"
    "QPushButton:hover{ background-color:rgba(115, 129, 160, 0.1); }"
    "QPushButton:pressed{ background-color:rgba(115, 129, 160, 0.2); }"
    "QPushButton:disabled{ background-color:transparent; border:1px solid #E1E6F0; "
    "color: rgba(115,129,160,0.3); }";

constexpr char kDialogButtonStyle[] =
    "QPushButton{background-color:#FFFFFF; border:1px solid rgba(115, 129, 160, 0.3); "
    "border-radius:3px; color:#212429; font-size:12px; padding-left:6px; padding-right:6px;}"
    "QPushButton:hover{ background-color:rgba(115, 129, 160, 0.1); }"
    "QPushButton:pressed{ background-color:rgba(115, 129, 160, 0.2); }"
    "QPushButton:disabled{ background-color:transparent; border: 1px solid #E1E6F0; "
    "color: rgba(115,129,160,0.3); }";

// The toolkit's label texts, reduced to a key, and the names that carry our texts.
QString labelName(const QString &text) {
  QString key = text;
  key.remove(QLatin1Char('&')).remove(QLatin1Char(':')).remove(QLatin1Char(' '));
  key.remove(QLatin1Char('\t'));
  key = key.toLower();
  static const QList<QPair<QString, QString>> names = {{"basiccolors", "labBasiColor"},
                                                       {"customcolors", "labCustomColor"},
                                                       {"hue", "labHue"},
                                                       {"sat", "labSat"},
                                                       {"val", "labVal"},
                                                       {"red", "labRed"},
                                                       {"green", "labGreen"},
                                                       {"blue", "labBlue"},
                                                       {"alphachannel", "labAlphaChannel"},
                                                       {"html", "labHtml"}};
  for (const auto &[textKey, name] : names) {
    if (key == textKey) return name;
  }
  return {};
}

QString buttonName(const QString &text) {
  if (text == QLatin1String("&Pick Screen Color")) return QStringLiteral("btnPickScreenColor");
  if (text == QLatin1String("&Add to Custom Colors")) return QStringLiteral("btnAddCustomColor");
  if (text == QLatin1String("OK")) return QStringLiteral("btnOK");
  if (text == QLatin1String("Cancel")) return QStringLiteral("btnCancel");
  return {};
}

template <typename T>
void setTextOf(QObject *root, const char *name, const QString &text) {
  if (auto *widget = root->findChild<T *>(QLatin1String(name))) widget->setText(text);
}

}  // namespace

QZephColorDialog::QZephColorDialog(const QColor &initial, QWidget *parent)
    : QColorDialog(initial, parent) {
  setOption(QColorDialog::DontUseNativeDialog);
  setWindowTitle(tr("选择颜色"));
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  QStyle *windowsStyle = QStyleFactory::create(QStringLiteral("Windows"));
  if (windowsStyle != nullptr) {
    windowsStyle->setParent(this);
    setStyle(windowsStyle);
  }
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_StyledBackground);
  setObjectName(QStringLiteral("QZephColorDialog"));
  setStyleSheet(QString::fromLatin1(kStyleSheet));

  titleBarWidget = new QWidget(this);
  titleBarWidget->setObjectName(QStringLiteral("ZephColorDialogTitleBar"));
  titleBarWidget->setFixedHeight(36);
  auto *bar = new QHBoxLayout(titleBarWidget);
  bar->setContentsMargins(12, 0, 6, 0);
  bar->setSpacing(0);
  title = new QLabel(tr("选择颜色"), titleBarWidget);
  title->setObjectName(QStringLiteral("ZephColorDialogTitleLabel"));
  bar->addStretch(0);
  bar->addWidget(title, 0, Qt::AlignVCenter);
  bar->addStretch(0);

  buttons = new QMacTrafficLights(this, QMacTrafficLights::CloseButton);
  buttons->move(12, 12);
  connect(buttons, &QMacTrafficLights::signalCloseClicked, this, &QDialog::reject);

  if (layout() != nullptr) layout()->setMenuBar(titleBarWidget);
  titleBarWidget->installEventFilter(this);
  title->installEventFilter(this);
  nameChildren();
}

void QZephColorDialog::nameChildren() {
  for (QLabel *label : findChildren<QLabel *>()) {
    const QString name = labelName(label->text());
    if (!name.isEmpty()) label->setObjectName(name);
  }
  for (QSpinBox *spin : findChildren<QSpinBox *>()) spin->setContextMenuPolicy(Qt::NoContextMenu);
  for (QLineEdit *edit : findChildren<QLineEdit *>()) {
    edit->setContextMenuPolicy(Qt::NoContextMenu);
  }
  for (QPushButton *button : findChildren<QPushButton *>()) {
    const QString name = buttonName(button->text());
    if (name.isEmpty()) continue;
    button->setObjectName(name);
    if (name == QLatin1String("btnOK") || name == QLatin1String("btnCancel")) {
      button->setStyleSheet(QString::fromLatin1(kDialogButtonStyle));
      button->setFixedSize(68, 24);
    }
  }
}

void QZephColorDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  setTextOf<QPushButton>(this, "btnPickScreenColor", tr("选择屏幕颜色"));
  setTextOf<QPushButton>(this, "btnAddCustomColor", tr("添加到自定义颜色"));
  setTextOf<QPushButton>(this, "btnOK", tr("确定"));
  setTextOf<QPushButton>(this, "btnCancel", tr("取消"));
  setTextOf<QLabel>(this, "labBasiColor", tr("基本颜色"));
  setTextOf<QLabel>(this, "labCustomColor", tr("自定义颜色"));
  setTextOf<QLabel>(this, "labHue", tr("色调:"));
  setTextOf<QLabel>(this, "labSat", tr("饱和度:"));
  setTextOf<QLabel>(this, "labVal", tr("亮度:"));
  setTextOf<QLabel>(this, "labRed", tr("红色:"));
  setTextOf<QLabel>(this, "labGreen", tr("绿色:"));
  setTextOf<QLabel>(this, "labBlue", tr("蓝色:"));
  setTextOf<QLabel>(this, "labAlphaChannel", tr("Alpha通道"));
  setTextOf<QLabel>(this, "labHtml", tr("HTML:"));
}

bool QZephColorDialog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == titleBarWidget || watched == title) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton) break;
        dragging = 1;
        dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) break;
        dragging = 0;
        return true;
      case QEvent::MouseMove:
        if (dragging == 0) break;
        move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - dragOffset);
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void QZephColorDialog::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor("#FFFFFF"));
  painter.drawRoundedRect(QRectF(0, 0, width(), height()), 10, 10, Qt::AbsoluteSize);
}

void QZephColorDialog::changeEvent(QEvent *event) { QColorDialog::changeEvent(event); }
