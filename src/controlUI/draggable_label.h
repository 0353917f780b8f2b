// A label the user can drag inside its parent (the watermark preview's text).
#pragma once

#include <QLabel>

#include "controlUI/drag_mover.h"

class DraggableLabel : public QLabel {
  Q_OBJECT

 public:
  DraggableLabel(const QString &text, QWidget *parent = nullptr);

  bool isDraggable() const { return mover.draggable; }
  void setDraggable(bool on) { mover.draggable = on; }
  int padding() const { return mover.padding; }
  void setPadding(int value) { mover.padding = value; }
  void placeHorizontally(int code) { mover.placeHorizontally(this, code); }
  void placeVertically(int code) { mover.placeVertically(this, code); }

 signals:
  void sig_move(int x, int y);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

 private:
  controlui::DragMover mover;
};
