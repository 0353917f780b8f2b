#include "controlUI/device_mgr_btn.h"

#include <QPainter>

QDeviceMgrBtn::QDeviceMgrBtn(QWidget *parent) : controlui::QBaseButton(parent) {}

void QDeviceMgrBtn::paintEvent(QPaintEvent *event) {
  controlui::QBaseButton::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The overlays keep the painter's initial pen: a 1 px outline in the foreground colour.
  const auto overlay = [&painter, this](const QColor &colour) {
    painter.setBrush(colour);
    painter.drawRect(rect());
  };
  switch (btnState()) {
    case 1:
      overlay(QColor(200, 200, 200, 100));
      break;
    case 2:
      overlay(QColor(100, 100, 100, 100));
      break;
    case 3:
      painter.setOpacity(0.5);
      overlay(QColor(200, 200, 200));
      break;
    case 4:
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
      painter.drawRect(1, 1, width() - 2, height() - 2);
      break;
    default:
      break;
  }
}
