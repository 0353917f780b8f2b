#include "controlUI/gif_player.h"

#include <QPainter>
#include <QTimer>

GifPlayer::GifPlayer(QWidget *parent, const QString &path)
    : QLabel(parent), movie(path, QByteArray()), ratio(devicePixelRatioF()) {
  setFrame();
  update();
  timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

GifPlayer::~GifPlayer() { timer->stop(); }

bool GifPlayer::isTimerActive() const { return timer->isActive(); }

void GifPlayer::setFrame() {
  if (!movie.jumpToFrame(frame)) return;  // the picture stays as it was
  const QPixmap current = movie.currentPixmap();
  const QSize target(qRound((width() - 2) * ratio), qRound((height() - 2) * ratio));
  picture = current.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  picture.setDevicePixelRatio(ratio);
}

void GifPlayer::paintEvent(QPaintEvent *event) {
  QLabel::paintEvent(event);  // the style sheet's border
  if (!picture.isNull()) {
    QPainter painter(this);
    painter.drawPixmap(QRect(1, 1, width() - 2, height() - 2), picture);
  }
  const int frames = movie.frameCount();
  if (frames < 1) return;
  frame = frame + 1 >= frames ? 0 : frame + 1;
  setFrame();
  const int delay = movie.nextFrameDelay();
  if (delay >= 1) timer->start(delay);
}
