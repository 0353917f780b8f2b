// A round status dot: filled, or an outline of the border colour.
#pragma once

#include <QColor>
#include <QWidget>

class QCircleWidget : public QWidget {
  Q_OBJECT

 public:
  explicit QCircleWidget(QWidget *parent = nullptr);

  bool filled = false;
  QColor fillColor{Qt::white};
  QColor borderColor{Qt::black};
  // Below 1: half the smaller side, stored at the next paint.
  double radius = 0;
  int borderWidth = 1;

 protected:
  void paintEvent(QPaintEvent *event) override;
};
