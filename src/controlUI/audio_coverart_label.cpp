#include "controlUI/audio_coverart_label.h"

#include <QPainter>
#include <QPainterPath>

QAudioCoverartLab::QAudioCoverartLab(QWidget *parent) : QWidget(parent) {}

void QAudioCoverartLab::setImg(const QImage &value) {
  image = value;
  update();
}

void QAudioCoverartLab::paintEvent(QPaintEvent *) {
  if (image.isNull()) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 16, 16);
  painter.setClipPath(clip);
  painter.drawImage(rect(), image);
}
