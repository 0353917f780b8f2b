#include "controlUI/count_down_widget.h"

#include <QPainter>

#include "common/utils.h"

QCountDownWidget::QCountDownWidget(QWidget *parent) : QDialog(parent) {
  image.load(QStringLiteral(":/Img/res/image_count_down_232x232.svg"), 1, 4);
  setFixedSize(232, 232);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setWindowFlags(windowFlags() | Qt::NoDropShadowWindowHint | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);
  secondTimer.setInterval(1000);
  spinTimer.setInterval(30);
  connect(&secondTimer, &QTimer::timeout, this, &QCountDownWidget::onSecond);
  connect(&spinTimer, &QTimer::timeout, this, &QCountDownWidget::onSpin);
}

QCountDownWidget::~QCountDownWidget() {
  secondTimer.stop();
  spinTimer.stop();
}

void QCountDownWidget::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  secondTimer.start();
  spinTimer.start();
}

void QCountDownWidget::onSecond() {
  if (count < 3) {
    ++count;
    update();
    return;
  }
  secondTimer.stop();
  emit signalFinish(true);
  close();
}

void QCountDownWidget::onSpin() {
  angle = angle < 350 ? angle + 10 : 0;
  update();
}

void QCountDownWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QRect target = Utils::dpiAdjustedRect(rect(), this).toRect();
  const QPointF centre = QRectF(rect()).center();
  painter.translate(centre);
  painter.rotate(angle);
  painter.translate(-centre);
  image.paint(&painter, 0, 0, target);
  painter.resetTransform();
  image.paint(&painter, 0, count, target);
}
