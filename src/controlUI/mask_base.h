// A dimming overlay that covers its parent with a rounded, translucent rectangle and fades in
// when shown.
#pragma once

#include <QColor>
#include <QDialog>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

class QMaskBase : public QDialog {
  Q_OBJECT

 public:
  explicit QMaskBase(QWidget *parent);

  void syncToParentGeometry();
  void setMaskRadius(double radius) { maskRadius = radius; }
  void setShowAnimationDuration(int ms);
  void setMaskColor(const QColor &fill, const QColor &border);

  QPropertyAnimation *fadeIn() const { return showAnimation; }

 protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QWidget *coveredWidget;
  double maskRadius = 10.0;
  QColor maskColor{0, 0, 0, 0x66};
  QColor borderColor;
  QGraphicsOpacityEffect *opacityEffect = nullptr;
  QPropertyAnimation *showAnimation = nullptr;
  int showAnimationDuration = 100;
};
