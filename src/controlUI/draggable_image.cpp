#include "controlUI/draggable_image.h"

#include <QPainter>

DraggableImage::DraggableImage(QWidget *parent) : QWidget(parent) {}

void DraggableImage::setImage(const QString &path) {
  picture.load(path, 1, 1);
  update();
}

void DraggableImage::mousePressEvent(QMouseEvent *event) {
  mover.press(event);
  QWidget::mousePressEvent(event);
}

void DraggableImage::mouseReleaseEvent(QMouseEvent *event) {
  mover.release(event);
  QWidget::mouseReleaseEvent(event);
}

void DraggableImage::mouseMoveEvent(QMouseEvent *event) {
  if (const auto to = mover.move(this, event)) emit sig_move(to->x(), to->y());
  QWidget::mouseMoveEvent(event);
}

void DraggableImage::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(alpha / 255.0);
  picture.paint(&painter, 0, 0, QRect(0, 0, width(), height()));
}
