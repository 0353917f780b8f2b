#include "controlUI/widget_mouse.h"

#include <QMouseEvent>

QWidgetMouse::QWidgetMouse(QWidget *parent) : QWidget(parent) {}

void QWidgetMouse::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) emit mousePressed(event->position().toPoint());
  QWidget::mousePressEvent(event);
}
