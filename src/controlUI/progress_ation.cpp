#include "controlUI/progress_ation.h"

#include <QPainter>
#include <QPainterPath>

QProgressAtion::QProgressAtion(QWidget *parent)
    : QFrame(parent), highlight(QStringLiteral(":/Img/res/gradient.png")) {
  timer.setInterval(interval);
  connect(&timer, &QTimer::timeout, this, &QProgressAtion::slot_update);
}

void QProgressAtion::showAnimation(bool on) {
  if (on) {
    timer.start();
  } else {
    timer.stop();
  }
}

void QProgressAtion::setInterval(int ms) {
  interval = ms;
  timer.setInterval(ms);
  timer.stop();
  timer.start();
}

void QProgressAtion::slot_update() {
  // Wraps once the highlight's left edge is 90 px past the bar's right edge.
  if (offsetX < width() + 90) {
    offsetX += 3;
  } else {
    offsetX = -90;
  }
  update();
}

void QProgressAtion::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor("#4378FF"));
  painter.drawRoundedRect(rect(), radius, radius);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 4, 4);
  painter.setClipPath(clip);
  painter.drawPixmap(offsetX, 0, highlight);
}
