#include "controlUI/left_nav_button.h"

#include <QGuiApplication>

#include "controlUI/button_pattern.h"
#include "qtessella/CRenderEngine.h"

using Style = QLeftNavButton::QLeftNavButtonStyle;

void releaseOnDeactivation(QPushButton *button) {
  QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, button,
                   [button](Qt::ApplicationState state) {
                     if (state != Qt::ApplicationActive && button->isDown()) {
                       button->setDown(false);
                       button->update();
                     }
                   });
}

Style::QLeftNavButtonStyle(const QString &path, int rowCount, int columnCount, int column)
    : columnIndex(column), rows(rowCount), columns(columnCount) {
  image.load(path, rowCount, columnCount);
}

void Style::setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                         const QColor &disabled) {
  normalTextColor = normal;
  hoverTextColor = hover;
  pressedTextColor = pressed;
  disabledTextColor = disabled;
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *button, const QStyleOption *option,
                        const QWidget *widget) const {
  const QRect r = option->rect;
  const QSize cell = image.isValid() ? image.size(0, 0) : QSize(0, 0);
  const QRect iconRect(r.left() + 10, r.top() + (r.height() - cell.height()) / 2, cell.width(),
                       cell.height());
  const QRect textRect(r.left() + 10 + cell.width() - 1 + 8,
                       r.top() + (leftBottomNavStyle ? 4 : 12), 80, 16);
  painter->setPen(Qt::NoPen);
  int row = 0;
  QColor label;
  QColor highlight;
  switch (status) {
    case StatusNormal:
      label = leftBottomNavStyle ? QColor("#798398") : normalTextColor;
      break;
    case StatusHover:
    case StatusFocus:
      row = 1;
      label = leftBottomNavStyle ? QColor("#347BF6") : hoverTextColor;
      if (!leftBottomNavStyle) highlight = QColor(0x21, 0x24, 0x29, 25);
      break;
    case StatusPressed:
      row = 2;
      label = leftBottomNavStyle ? QColor("#347BF6") : pressedTextColor;
      if (!leftBottomNavStyle) highlight = QColor("#1277FF");
      break;
    default:
      label = leftBottomNavStyle ? QColor("#7381A0") : disabledTextColor;
      if (!leftBottomNavStyle) highlight = QColor("#F5F7FC");
  }
  const auto *pushButton = qobject_cast<const QPushButton *>(widget);
  if (button != nullptr && pushButton != nullptr && pushButton->isChecked() && bkgroundShow) {
    highlight = QColor("#1277FF");
    label = QColor("#FFFFFF");
    row = 2;
  }
  if (bkgroundShow && highlight.isValid()) {
    painter->setBrush(highlight);
    painter->drawRoundedRect(r, 6, 6, Qt::AbsoluteSize);
  }
  image.paint(painter, row, columnIndex, iconRect);

  painter->setPen(label);
  QFont font = widget != nullptr ? widget->font() : painter->font();
  font.setPixelSize(13);
  painter->setFont(font);
  QString caption = button != nullptr ? button->text : QString();
  QRect used;
  CRenderEngine::DrawText(*painter, caption, textRect, used, Qt::AlignLeft | Qt::AlignVCenter,
                          true);
  const auto drawDot = [&] {
    painter->setPen(QColor("#FF2628"));
    painter->setBrush(QColor("#FF2628"));
    painter->drawEllipse(QRect(QPoint(used.right() + 2, textRect.top() - 3),
                               QPoint(used.right() + 5, textRect.top())));
  };
  if (redDotShow) drawDot();
  if (newVersion) {
    drawDot();
    const int top = r.top() + (leftBottomNavStyle ? 3 : 7);
    font.setPixelSize(11);
    painter->setFont(font);
    painter->setPen(QColor("#206FF7"));
    QString notice = QLeftNavButton::tr("发现新版本");
    QRect unused;
    CRenderEngine::DrawText(*painter, notice,
                            QRect(QPoint(r.right() - 63, top + 2), QPoint(r.right() - 9, top + 15)),
                            unused, Qt::AlignCenter, false);
  } else if (!version.isEmpty()) {
    font.setPixelSize(12);
    painter->setFont(font);
    if (!leftBottomNavStyle) {
      const bool hoverLike = status == StatusHover || status == StatusFocus;
      painter->setPen(QColor(hoverLike ? "#FFFFFF" : "#9DA6BC"));
    }
    const int top = r.top() + (leftBottomNavStyle ? 4 : 9);
    QString shown = version;
    QRect unused;
    CRenderEngine::DrawText(*painter, shown,
                            QRect(QPoint(r.right() - 54, top), QPoint(r.right() - 5, top + 13)),
                            unused, Qt::AlignRight | Qt::AlignVCenter, false);
  }
}

QLeftNavButton::QLeftNavButton(QWidget *parent, QString imagePath, int rows, int columns,
                               int column)
    : QPushButton(parent), style(new QLeftNavButtonStyle(imagePath, rows, columns, column)) {
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
  installEventFilter(this);
  setCheckable(true);
  releaseOnDeactivation(this);
}

QLeftNavButton::~QLeftNavButton() { controlui::releaseStyle(this, style); }

void QLeftNavButton::setVersion(QString text) {
  style->setVersion(text);
  update();
}
void QLeftNavButton::setNewVersion(bool on) {
  style->setNewVersion(on);
  update();
}
void QLeftNavButton::setRedDotShow(bool on) {
  style->setRedDotShow(on);
  update();
}
void QLeftNavButton::setBkgroundShow(bool on) {
  style->setBkgroundShow(on);
  update();
}
void QLeftNavButton::setTextColor(QColor normal, QColor hover, QColor pressed, QColor disabled) {
  style->setTextColor(normal, hover, pressed, disabled);
  update();
}
void QLeftNavButton::setLeftBottomNavStyle(bool on) {
  if (style != nullptr) style->leftBottomNavStyle = on;
}

bool QLeftNavButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && controlui::changesDrawnStatus(event)) update();
  return QPushButton::eventFilter(watched, event);
}

void QLeftNavButton::paintEvent(QPaintEvent *event) {
  if (style == nullptr) {
    QPushButton::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  controlui::paintWithStyle(this, style, option);
}
