#include "controlUI/circle_widget.h"

#include <QPainter>

QCircleWidget::QCircleWidget(QWidget *parent) : QWidget(parent) {}

void QCircleWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (radius < 1) radius = qMin(width(), height()) / 2.0;
  if (filled) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor.isValid() ? fillColor : QColor(Qt::white));
  } else {
    painter.setPen(QPen(borderColor.isValid() ? borderColor : QColor(Qt::black), borderWidth));
    painter.setBrush(Qt::NoBrush);
  }
  painter.drawEllipse(QPointF(width() / 2.0, height() / 2.0), radius, radius);
}
