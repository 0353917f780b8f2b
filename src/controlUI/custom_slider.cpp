#include "controlUI/custom_slider.h"

#include <QWheelEvent>

QCustomSlider::QCustomSlider(QWidget *parent) : QSlider(Qt::Vertical, parent) {}

void QCustomSlider::wheelEvent(QWheelEvent *event) {
  const int delta = event->angleDelta().y();
  const int next = delta >= 1 ? value() + wheelStep : value() - wheelStep;
  setValue(qBound(minimum(), next, maximum()));
  event->accept();
}
