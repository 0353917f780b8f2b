// A plain widget that reports left-button presses.
#pragma once

#include <QWidget>

class QWidgetMouse : public QWidget {
  Q_OBJECT

 public:
  explicit QWidgetMouse(QWidget *parent = nullptr);

 signals:
  void mousePressed(const QPoint &position);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
};
