// One page indicator of the multi-page widget: an 8 x 8 half-transparent dot, or a 24 x 8
// opaque pill for the current page, with a 100 ms size animation between the two.
#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class QMultiplePagesWidget_tab : public QWidget {
  Q_OBJECT

 public:
  explicit QMultiplePagesWidget_tab(QWidget *parent = nullptr);

  void setActive(bool on);
  bool isActive() const { return active; }
  // Runs the animation toward the stored state without changing it.
  void startAnimation();
  const QVariantAnimation &sizeAnimation() const { return animation; }

 signals:
  void clicked(QMultiplePagesWidget_tab *sender);

 private slots:
  void onAnimationValueChange(const QVariant &value);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  bool pressed = false;
  bool active = false;
  QVariantAnimation animation;
  QColor inactiveColor{45, 115, 255, 127};
  QColor activeColor{45, 115, 255, 255};
  QSize inactiveSize{8, 8};
  QSize activeSize{24, 8};
};
