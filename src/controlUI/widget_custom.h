// A plain widget that reports presses, double clicks, hovering, size and visibility.
#pragma once

#include <QWidget>

class QWidgetCustom : public QWidget {
  Q_OBJECT

 public:
  explicit QWidgetCustom(QWidget *parent = nullptr);

 signals:
  void mousePressed(const QPoint &position);
  void doubleClicked();
  void resized(const QSize &size);
  void visibleChanged(bool visible);
  void hovered(bool inside);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
};
