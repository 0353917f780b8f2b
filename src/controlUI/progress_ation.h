// An indeterminate busy bar: a blue rounded bar across which a gradient highlight slides
// from left to right, over and over.
#pragma once

#include <QFrame>
#include <QPixmap>
#include <QTimer>

class QProgressAtion : public QFrame {
  Q_OBJECT

 public:
  explicit QProgressAtion(QWidget *parent = nullptr);

  void showAnimation(bool on);
  // The bar's corners; the highlight keeps its 4 px clip.
  void setRounded(int value) { radius = value; }
  // Applies the period and (re)starts the slide.
  void setInterval(int ms);

  int highlightOffset() const { return offsetX; }
  bool isAnimating() const { return timer.isActive(); }
  int intervalMs() const { return interval; }

 public slots:
  void slot_update();

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int offsetX = -160;
  int radius = 4;
  int interval = 30;
  QTimer timer;
  QPixmap highlight;
};
