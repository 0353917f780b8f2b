// A plain widget that reports double clicks and size changes.
#pragma once

#include <QWidget>

class DoubleClickWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DoubleClickWidget(QWidget *parent = nullptr);

 signals:
  void doubleClicked();
  void resized(const QSize &size);

 protected:
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
};
