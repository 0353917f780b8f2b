// The base of the program's frameless dialogs: a translucent window whose body is one white
// rounded panel ("CenterWidgetRound"), with the drawn close button at (12, 12) and a 60 px band
// along the top edge that drags the window.
#pragma once

#include <QPoint>
#include <QRect>

#include "qtessella/QShadowWindow.h"

class QMacTrafficLights;
class QVBoxLayout;

class QShadowDialog : public QBaseDialog {
  Q_OBJECT

 public:
  explicit QShadowDialog(QWidget *parent);

  QMacTrafficLights *windowButtons() const { return trafficLights; }
  QRect dragBand() const { return dragRect; }
  bool isDragging() const { return dragging; }

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

  QRect dragRect;
  QVBoxLayout *contentLayout = nullptr;

 private:
  bool dragging = false;
  QPoint pressGlobalPos;
  QPoint pressWindowPos;
  QMacTrafficLights *trafficLights = nullptr;
};
