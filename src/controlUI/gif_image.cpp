#include "controlUI/gif_image.h"

#include <QMovie>

QGifImage::QGifImage(QWidget *parent, const QString &path)
    : QLabel(parent), movie(new QMovie(path)) {
  movie->setCacheMode(QMovie::CacheAll);
  setMovie(movie);
}

QGifImage::~QGifImage() { movie->deleteLater(); }

void QGifImage::start() {
  movie->setScaledSize(size());
  movie->start();
}

void QGifImage::stop() { movie->stop(); }
