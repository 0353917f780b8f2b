// What the draggable preview widgets share: a left-button drag that moves the widget inside
// its parent, kept an inset away from the parent's edges, and placement at an edge or the
// centre of the parent.
#pragma once

#include <QPoint>
#include <optional>

class QMouseEvent;
class QWidget;

namespace controlui {

class DragMover {
 public:
  enum Place { Start = 0, End = 1, Centre = 2 };

  void press(const QMouseEvent *event);
  void release(const QMouseEvent *event);
  // Moves `widget` by the drag; the new position when it moved.
  std::optional<QPoint> move(QWidget *widget, const QMouseEvent *event) const;
  // Codes 0 start, 1 end, 2 centre; any other code leaves that coordinate.
  void placeHorizontally(QWidget *widget, int code) const;
  void placeVertically(QWidget *widget, int code) const;

  int inset() const { return edgeMargin + padding; }

  bool dragging = false;
  QPoint pressPosition;
  int edgeMargin = 1;
  bool draggable = false;
  int padding = 0;

 private:
  int placed(int code, int current, int parentExtent, int ownExtent) const;
};

}  // namespace controlui
