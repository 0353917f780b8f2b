#include "controlUI/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int horizontal, int vertical)
    : QLayout(parent), hSpacing(horizontal), vSpacing(vertical) {
  setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int horizontal, int vertical)
    : hSpacing(horizontal), vSpacing(vertical) {
  setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout() { qDeleteAll(items); }

void FlowLayout::addItem(QLayoutItem *item) {
  if (pendingIndex >= 0) {
    items.insert(pendingIndex, item);
    pendingIndex = -1;
  } else {
    items.append(item);
  }
}

void FlowLayout::insertWidget(int index, QWidget *widget) {
  pendingIndex = index;
  addWidget(widget);
}

void FlowLayout::setHorizontalSpacing(int spacing) {
  if (spacing == hSpacing) return;
  hSpacing = spacing;
  invalidate();
}

void FlowLayout::setVerticalSpacing(int spacing) {
  if (spacing == vSpacing) return;
  vSpacing = spacing;
  invalidate();
}

void FlowLayout::setSpacing(int horizontal, int vertical) {
  hSpacing = horizontal;
  vSpacing = vertical;
  invalidate();
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

QLayoutItem *FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index) {
  return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

int FlowLayout::count() const { return static_cast<int>(items.size()); }

QSize FlowLayout::minimumSize() const {
  QSize size(-1, -1);
  for (const QLayoutItem *item : items) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const { return minimumSize(); }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }

void FlowLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  doLayout(rect, true);
}

int FlowLayout::doLayout(const QRect &rect, bool move) const {
  const QMargins m = contentsMargins();
  int x = rect.x() + m.left();
  int y = rect.y() + m.top();
  const int limit = rect.x() + rect.width() - 1 - m.right();  // last usable column
  int lineHeight = 0;
  for (QLayoutItem *item : items) {
    const QSize hint = item->sizeHint();
    int nextX = x + hint.width();
    // The first item of a line never wraps: one wider than the line overflows on its own.
    if (nextX > limit && lineHeight > 0) {
      y += lineHeight + vSpacing;
      x = rect.x() + m.left();
      nextX = x + hint.width();
      lineHeight = 0;
    }
    if (move) item->setGeometry(QRect(QPoint(x, y), hint));
    x = nextX + hSpacing;
    lineHeight = qMax(lineHeight, hint.height());
  }
  return y + lineHeight - rect.y() + m.bottom();
}
