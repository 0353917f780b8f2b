#include "controlUI/mask_base.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>

QMaskBase::QMaskBase(QWidget *parent) : QDialog(parent), coveredWidget(parent) {
  if (parent == nullptr) return;
  setWindowFlags(Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoMousePropagation);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  hide();
  setGeometry(0, 0, parent->width(), parent->height());
  opacityEffect = new QGraphicsOpacityEffect(this);
  opacityEffect->setOpacity(0);
  setGraphicsEffect(opacityEffect);
  showAnimation = new QPropertyAnimation(opacityEffect, "opacity", this);
  showAnimation->setDuration(showAnimationDuration);
  showAnimation->setEasingCurve(QEasingCurve::OutCubic);
}

void QMaskBase::syncToParentGeometry() {
  if (coveredWidget != nullptr) setGeometry(0, 0, coveredWidget->width(), coveredWidget->height());
}

void QMaskBase::setShowAnimationDuration(int ms) {
  showAnimationDuration = ms < 0 ? 0 : ms;
  if (showAnimation != nullptr) showAnimation->setDuration(showAnimationDuration);
}

void QMaskBase::setMaskColor(const QColor &fill, const QColor &border) {
  maskColor = fill;
  borderColor = border;
}

void QMaskBase::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  syncToParentGeometry();
  raise();
  if (showAnimation == nullptr) return;
  showAnimation->stop();
  showAnimation->setDuration(showAnimationDuration);
  showAnimation->setStartValue(0.0);
  showAnimation->setEndValue(1.0);
  showAnimation->start();
}

void QMaskBase::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(borderColor.isValid() ? QPen(borderColor) : QPen(Qt::NoPen));
  painter.setBrush(maskColor);
  painter.drawRoundedRect(QRectF(0, 0, width(), height()), maskRadius, maskRadius);
}
