// A label that plays a GIF movie scaled to its size.
#pragma once

#include <QLabel>

class QMovie;

class QGifImage : public QLabel {
 public:
  QGifImage(QWidget *parent, const QString &path);
  ~QGifImage() override;

  void start();
  void stop();
  QMovie *gifMovie() const { return movie; }

 private:
  QMovie *movie = nullptr;
};
