// A stacked widget with a class name of its own, so style sheets can address the stacks that
// hold rendered pages.
#pragma once

#include <QStackedWidget>

class QStackedRenderWidget : public QStackedWidget {
  Q_OBJECT

 public:
  explicit QStackedRenderWidget(QWidget *parent);

 protected:
  void resizeEvent(QResizeEvent *event) override;
};
