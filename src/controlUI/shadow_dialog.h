// Base of the program's frameless dialogs: a translucent window whose body is one white
// rounded panel, dragged by a band along its top edge.
#pragma once

#include <QPoint>
#include <QRect>

#include "qtessella/QShadowWindow.h"

class QVBoxLayout;

class QShadowDialog : public QBaseDialog {
  Q_OBJECT

 public:
  explicit QShadowDialog(QWidget *parent);

  // The band in which a left press starts a drag.
  QRect dragBand() const { return dragRect; }

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

  // Subclasses may move the band's bottom edge.
  QRect dragRect;
  // Subclasses add their rows here.
  QVBoxLayout *contentLayout = nullptr;

 private:
  bool dragging = false;
  QPoint pressGlobalPos;
  QPoint pressWindowPos;
};
