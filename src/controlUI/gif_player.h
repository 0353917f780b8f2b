// Shows an animated GIF frame by frame, sharp on high-density screens, inside a 1 px frame
// border. It pulls frames itself: every paint advances one frame and schedules the next.
#pragma once

#include <QLabel>
#include <QMovie>
#include <QPixmap>

class QTimer;

class GifPlayer : public QLabel {
 public:
  GifPlayer(QWidget *parent, const QString &path);
  ~GifPlayer() override;

  int frameIndex() const { return frame; }
  const QPixmap &framePicture() const { return picture; }
  bool isTimerActive() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void setFrame();

  QPixmap picture;
  QMovie movie;
  QTimer *timer = nullptr;
  int frame = 0;
  double ratio = 1.0;
};
