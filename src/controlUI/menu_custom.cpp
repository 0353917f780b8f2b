#include "controlUI/menu_custom.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "controlUI/action_custom.h"

QMenuCustom::QMenuCustom(QWidget *parent, int cornerRadius, QMargins margins)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::NoDropShadowWindowHint),
      radius(cornerRadius),
      shadowMargins(margins) {
  setObjectName(QStringLiteral("QMenuCustomObj"));
  setAttribute(Qt::WA_TranslucentBackground);
  const int scale = static_cast<int>(std::lround(devicePixelRatioF() * 100));
  onePixelInset = scale % 2 == 1 ? 1 : 0;
  setTheme(ThemeLight);
}

void QMenuCustom::setTheme(MenuTheme theme) {
  const bool disabledTextSet = textColors[StateDisabled].isValid();
  if (theme == ThemeLight) {
    textColors[StateNormal] = QColor("#2E323D");
    textColors[StateHover] = textColors[StatePressed] = QColor("#347BF6");
    if (!disabledTextSet) textColors[StateDisabled] = QColor(0x2E, 0x32, 0x3D, 127);
    backgroundColors[StateNormal] = QColor("#FFFFFF");
    backgroundColors[StateHover] = QColor("#E8F2FE");
    backgroundColors[StatePressed] = QColor("#E0EEFF");
    backgroundColors[StateDisabled] = QColor("#FFFFFF");
  } else if (theme == ThemeDark) {
    textColors[StateNormal] = QColor(0xEC, 0xEC, 0xEC, 178);
    textColors[StateHover] = textColors[StatePressed] = QColor("#ECECEC");
    if (!disabledTextSet) textColors[StateDisabled] = QColor(255, 255, 255, 76);
    backgroundColors[StateNormal] = QColor("#212121");
    backgroundColors[StateHover] = QColor("#373737");
    backgroundColors[StatePressed] = QColor(255, 255, 255, 12);
    backgroundColors[StateDisabled] = QColor("#212121");
  } else {
    return;
  }
  menuTheme = theme;
}

QColor QMenuCustom::textColor(int state) const {
  return (state >= 0 && state < 4) ? textColors[state] : QColor();
}
QColor QMenuCustom::backgroundColor(int state) const {
  return (state >= 0 && state < 4) ? backgroundColors[state] : QColor();
}

void QMenuCustom::setWidth(int width) {
  fixedWidth = width;
  itemWidth = width - insideLeft - insideRight;
  setFixedWidth(width);
}

void QMenuCustom::setInsideMargins(int left, int right) {
  insideLeft = left;
  insideRight = right;
}

void QMenuCustom::setIconLeftAndRightSpacing(int left, int right) {
  iconLeft = left;
  iconRight = right;
}

QList<QActionCustom *> QMenuCustom::rows() const {
  return findChildren<QActionCustom *>(Qt::FindDirectChildrenOnly);
}

bool QMenuCustom::isEmpty() const { return rows().isEmpty(); }

QActionCustom *QMenuCustom::currentAction() const {
  const QList<QActionCustom *> all = rows();
  if (currentIndex < 0 || currentIndex >= all.size()) return nullptr;
  return all.at(currentIndex);
}

void QMenuCustom::adjustPos(QPoint pos) {
  QWidget *active = QApplication::activeWindow();
  if (active == nullptr) return;
  const QScreen *screen = active->screen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
  if (!area.isValid()) return;
  const int x = std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() + 1 - width()));
  const int y =
      std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height()));
  move(x, y);
}

void QMenuCustom::scrollToSelected() {}

void QMenuCustom::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(backgroundColors[StateNormal]);
  painter.drawRoundedRect(rect().marginsRemoved(shadowMargins), radius, radius);
}
