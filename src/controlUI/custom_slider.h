// A vertical slider that moves by a fixed step per wheel notch (the cast window's volume).
#pragma once

#include <QSlider>

class QCustomSlider : public QSlider {
  Q_OBJECT

 public:
  explicit QCustomSlider(QWidget *parent = nullptr);

  int wheelStep = 1;

 protected:
  void wheelEvent(QWheelEvent *event) override;
};
