#include "controlUI/multiple_pages_widget_tab.h"

#include <QMouseEvent>
#include <QPainter>

QMultiplePagesWidget_tab::QMultiplePagesWidget_tab(QWidget *parent) : QWidget(parent) {
  animation.setDuration(100);
  animation.setEasingCurve(QEasingCurve::Linear);
  animation.setStartValue(inactiveSize);
  animation.setEndValue(activeSize);
  connect(&animation, &QVariantAnimation::valueChanged, this,
          &QMultiplePagesWidget_tab::onAnimationValueChange);
  setFixedSize(inactiveSize);
}

void QMultiplePagesWidget_tab::setActive(bool on) {
  if (on == active) return;
  active = on;
  startAnimation();
}

void QMultiplePagesWidget_tab::startAnimation() {
  // A change during a run reverses from the size reached instead of jumping.
  if (animation.state() == QAbstractAnimation::Running) animation.pause();
  animation.setDirection(active ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
  if (animation.state() == QAbstractAnimation::Paused) {
    animation.resume();
  } else {
    animation.start(QAbstractAnimation::KeepWhenStopped);
  }
}

void QMultiplePagesWidget_tab::onAnimationValueChange(const QVariant &value) {
  setFixedSize(value.toSize());
  if (QWidget *strip = parentWidget()) strip->adjustSize();
}

void QMultiplePagesWidget_tab::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(active ? activeColor : inactiveColor);
  const qreal r = height() / 2.0;
  painter.drawRoundedRect(QRectF(0, 0, width(), height()), r, r);
}

void QMultiplePagesWidget_tab::mousePressEvent(QMouseEvent *event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  pressed = true;
  event->accept();
}

void QMultiplePagesWidget_tab::mouseReleaseEvent(QMouseEvent *event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  if (pressed && rect().contains(event->position().toPoint())) {
    emit clicked(this);
    event->accept();
  }
  pressed = false;
}
