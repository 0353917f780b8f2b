#include "controlUI/image_lab.h"

#include <QPainter>
#include <QPainterPath>

#include "controlUI/icon_btn.h"

QImageLab::QImageLab(QWidget *parent) : QWidget(parent) {
  setFixedSize(imageSize + topMargin, imageSize + topMargin);
  closeBtn = new QIconBtn(this);
  closeBtn->setFixedSize(16, 16);
  closeBtn->move(width() - 16, 0);
  closeBtn->setIcon(QStringLiteral(":/Img/res/fbCloseBtnIcon.svg"), 4, 1);
  connect(closeBtn, &QPushButton::clicked, this, &QImageLab::slotCloseClicked);
}

bool QImageLab::setImg(const QString &imagePath) {
  const QPixmap loaded(imagePath);
  if (loaded.isNull()) return false;
  path = imagePath;
  picture = scaledImage(loaded, imageSize);
  show();
  return true;
}

QPixmap QImageLab::scaledImage(const QPixmap &image, int size) {
  const int w = image.width();
  const int h = image.height();
  QPixmap square = image;
  if (h > w) {
    square = image.copy(0, (h - w) / 2, w, w);
  } else if (w > h) {
    square = image.copy((w - h) / 2, 0, h, h);
  }
  return square.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void QImageLab::slotCloseClicked() {
  emit signal_removeItem(path);
  path.clear();
  hide();  // the picture stays, so a later show() shows it again
}

void QImageLab::paintEvent(QPaintEvent *) {
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath frame;
  frame.addRoundedRect(QRectF(0, topMargin, imageSize, imageSize), radius, radius);
  painter.save();
  painter.setClipPath(frame);
  painter.drawPixmap(0, topMargin, picture);
  painter.restore();
  painter.setPen(QPen(QColor("#2D73FF"), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(frame);
}
