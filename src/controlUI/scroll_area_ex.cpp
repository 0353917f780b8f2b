#include "controlUI/scroll_area_ex.h"

#include <QWheelEvent>

QScrollAreaEx::QScrollAreaEx(QWidget *parent) : QScrollArea(parent) {}

void QScrollAreaEx::wheelEvent(QWheelEvent *event) {
  if (enableWheel) {
    QScrollArea::wheelEvent(event);
    return;
  }
  event->ignore();
}
