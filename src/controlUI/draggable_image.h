// A picture the user can drag inside its parent (the watermark preview's image), painted at
// an opacity the owner sets.
#pragma once

#include <QWidget>

#include "controlUI/drag_mover.h"
#include "qtessella/QImageHelper.h"

class DraggableImage : public QWidget {
  Q_OBJECT

 public:
  explicit DraggableImage(QWidget *parent = nullptr);

  bool isDraggable() const { return mover.draggable; }
  void setDraggable(bool on) { mover.draggable = on; }
  int padding() const { return mover.padding; }
  void setPadding(int value) { mover.padding = value; }
  // 0 to 255; the owner repaints.
  int opacity() const { return alpha; }
  void setOpacity(int value) { alpha = value; }
  void setImage(const QString &path);
  const QImageHelper &image() const { return picture; }
  void placeHorizontally(int code) { mover.placeHorizontally(this, code); }
  void placeVertically(int code) { mover.placeVertically(this, code); }

 signals:
  void sig_move(int x, int y);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  controlui::DragMover mover;
  int alpha = 255;
  QImageHelper picture;
};
