#include "controlUI/widget_custom.h"

#include <QMouseEvent>
#include <QResizeEvent>

QWidgetCustom::QWidgetCustom(QWidget *parent) : QWidget(parent) {}

void QWidgetCustom::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) emit mousePressed(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void QWidgetCustom::mouseDoubleClickEvent(QMouseEvent *event) {
  emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

void QWidgetCustom::enterEvent(QEnterEvent *event) {
  emit hovered(true);
  QWidget::enterEvent(event);
}

void QWidgetCustom::leaveEvent(QEvent *event) {
  emit hovered(false);
  QWidget::leaveEvent(event);
}

void QWidgetCustom::resizeEvent(QResizeEvent *event) {
  emit resized(event->size());
  QWidget::resizeEvent(event);
}

void QWidgetCustom::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  emit visibleChanged(true);
}

void QWidgetCustom::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  emit visibleChanged(false);
}
