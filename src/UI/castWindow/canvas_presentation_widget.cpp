#include "UI/castWindow/canvas_presentation_widget.h"

#include <QMetaObject>
#include <QPainter>

CanvasPresentationWidget::CanvasPresentationWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void CanvasPresentationWidget::presentFrame(const std::uint8_t* bgra, int width, int height,
                                            int lineSize) {
  if (bgra == nullptr || width < 1 || height < 1) return;
  QImage copy = QImage(bgra, width, height, lineSize, QImage::Format_ARGB32).copy();
  {
    std::lock_guard lock(mutex_);
    frame_ = std::move(copy);
  }
  QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

QImage CanvasPresentationWidget::lastFrame() const {
  std::lock_guard lock(mutex_);
  return frame_;
}

void CanvasPresentationWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QImage frame = lastFrame();
  if (frame.isNull()) return;
  // The host draws in device pixels at the surface's size.
  QImage shown = frame;
  shown.setDevicePixelRatio(devicePixelRatioF());
  painter.drawImage(QPointF(0, 0), shown);
}
