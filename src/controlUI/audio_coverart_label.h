// Paints its image scaled to its whole rectangle inside a rounded clip.
#pragma once

#include <QImage>
#include <QWidget>

class QAudioCoverartLab : public QWidget {
  Q_OBJECT

 public:
  explicit QAudioCoverartLab(QWidget *parent);

  void setImg(const QImage &image);
  QImage img() const { return image; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QImage image;
};
