// One bar of the spectrum row: rises to a value's height, then falls back to rest.
#pragma once

#include <QLabel>

class QPropertyAnimation;

class QSpectrumItem : public QLabel {
  Q_OBJECT
  Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

 public:
  QSpectrumItem(double fullHeight, QWidget *parent);

  void setIndex(int value) { index = value; }
  int getIndex() const { return index; }
  void setSpectrumValueChanged(double value);

  int itemHeight() const { return height(); }
  void setItemHeight(int value) { setFixedHeight(value); }
  QPropertyAnimation *riseAnimation() const { return rise; }
  QPropertyAnimation *fallAnimation() const { return fall; }

 public slots:
  void slotUpAnimationOver();

 private:
  int minimumHeight = 1;
  int index = -1;
  double fullHeight;
  QPropertyAnimation *rise = nullptr;
  QPropertyAnimation *fall = nullptr;
};
