#include "controlUI/icon_btn.h"

#include <QPainter>

namespace {
enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
}

QIconBtn::QIconBtn(QWidget *parent) : QPushButton(parent) { setMouseTracking(true); }

void QIconBtn::setIcon(const QString &path) { sheet.load(path, 4, 1); }

void QIconBtn::setIcon(const QString &path, int rows, int columns) {
  sheet.load(path, rows, columns);
}

void QIconBtn::setState(int value) {
  state = value;
  update();
}

void QIconBtn::setIconEnable(bool enable) {
  setState(enable ? Normal : Disabled);
  setEnabled(enable);
}

void QIconBtn::mousePressEvent(QMouseEvent *event) {
  setState(Pressed);
  QPushButton::mousePressEvent(event);
}

void QIconBtn::mouseReleaseEvent(QMouseEvent *event) {
  setState(Hover);  // the pointer is still over the button
  QPushButton::mouseReleaseEvent(event);
}

// A disabled widget still gets enter and leave; the disabled look stays until it is re-enabled.
void QIconBtn::enterEvent(QEnterEvent *event) {
  if (state != Disabled) setState(Hover);
  QPushButton::enterEvent(event);
}

void QIconBtn::leaveEvent(QEvent *event) {
  if (state != Disabled) setState(Normal);
  QPushButton::leaveEvent(event);
}

void QIconBtn::paintEvent(QPaintEvent *) {
  if (state < Normal || state > Disabled) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  sheet.paint(&painter, state, 0, rect());
}
