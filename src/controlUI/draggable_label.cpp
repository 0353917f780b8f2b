#include "controlUI/draggable_label.h"

DraggableLabel::DraggableLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void DraggableLabel::mousePressEvent(QMouseEvent *event) {
  mover.press(event);
  QLabel::mousePressEvent(event);
}

void DraggableLabel::mouseReleaseEvent(QMouseEvent *event) {
  mover.release(event);
  QLabel::mouseReleaseEvent(event);
}

void DraggableLabel::mouseMoveEvent(QMouseEvent *event) {
  if (const auto to = mover.move(this, event)) emit sig_move(to->x(), to->y());
  QLabel::mouseMoveEvent(event);
}
