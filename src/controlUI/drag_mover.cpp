#include "controlUI/drag_mover.h"

#include <QMouseEvent>
#include <QWidget>

namespace controlui {

namespace {
// The lower bound wins when the range is empty (a parent smaller than widget plus insets).
int clampToRange(int value, int low, int high) { return qMax(low, qMin(value, high)); }
}  // namespace

void DragMover::press(const QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  dragging = true;
  pressPosition = event->position().toPoint();
}

void DragMover::release(const QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) dragging = false;
}

std::optional<QPoint> DragMover::move(QWidget *widget, const QMouseEvent *event) const {
  QWidget *parent = widget->parentWidget();
  if (!dragging || parent == nullptr || !draggable) return std::nullopt;
  const QPoint wanted = widget->pos() + (event->position().toPoint() - pressPosition);
  const QPoint to(
      clampToRange(wanted.x(), inset(), parent->width() - widget->width() - inset()),
      clampToRange(wanted.y(), inset(), parent->height() - widget->height() - inset()));
  widget->move(to);
  return to;
}

int DragMover::placed(int code, int current, int parentExtent, int ownExtent) const {
  switch (code) {
    case Start:
      return inset();
    case End:
      return parentExtent - ownExtent - inset();
    case Centre:
      return (parentExtent - ownExtent) / 2;
    default:
      return current;
  }
}

void DragMover::placeHorizontally(QWidget *widget, int code) const {
  if (QWidget *parent = widget->parentWidget()) {
    widget->move(placed(code, widget->x(), parent->width(), widget->width()), widget->y());
  }
}

void DragMover::placeVertically(QWidget *widget, int code) const {
  if (QWidget *parent = widget->parentWidget()) {
    widget->move(widget->x(), placed(code, widget->y(), parent->height(), widget->height()));
  }
}

}  // namespace controlui
