#include "controlUI/double_click_widget.h"

#include <QResizeEvent>

DoubleClickWidget::DoubleClickWidget(QWidget *parent) : QWidget(parent) {}

void DoubleClickWidget::mouseDoubleClickEvent(QMouseEvent *event) {
  emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

void DoubleClickWidget::resizeEvent(QResizeEvent *event) {
  emit resized(event->size());
  QWidget::resizeEvent(event);
}
