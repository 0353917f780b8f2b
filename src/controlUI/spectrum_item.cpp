#include "controlUI/spectrum_item.h"

#include <QPropertyAnimation>

QSpectrumItem::QSpectrumItem(double full, QWidget *parent) : QLabel(parent), fullHeight(full) {
  setPixmap(QPixmap(QStringLiteral(":/Img/res/spectrum_bar.png")));
  rise = new QPropertyAnimation(this, "itemHeight", this);
  rise->setDuration(250);
  rise->setEasingCurve(QEasingCurve::OutCubic);
  fall = new QPropertyAnimation(this, "itemHeight", this);
  fall->setDuration(350);
  fall->setEasingCurve(QEasingCurve::Linear);
  connect(rise, &QPropertyAnimation::finished, this, &QSpectrumItem::slotUpAnimationOver);
}

void QSpectrumItem::setSpectrumValueChanged(double value) {
  const double target = fullHeight * value;
  if (!(target > minimumHeight)) return;
  fall->stop();
  rise->stop();
  rise->setStartValue(height());
  rise->setEndValue(static_cast<int>(target));
  rise->start();
}

void QSpectrumItem::slotUpAnimationOver() {
  fall->setStartValue(height());
  fall->setEndValue(minimumHeight);
  fall->start();
}
