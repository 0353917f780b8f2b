#include "controlUI/line_layout.h"

#include <QWidget>

LineLayout::LineLayout(int spacing, int height, bool fill, bool centre)
    : lineSpacing(spacing), itemHeight(height), fillWidth(fill), centreNarrow(centre) {
  setContentsMargins(0, 0, 0, 0);
}

LineLayout::~LineLayout() { qDeleteAll(items); }

void LineLayout::addItem(QLayoutItem *item) { items.append(item); }

void LineLayout::insertWidget(int index, QWidget *widget) {
  addChildWidget(widget);
  items.insert(index, new QWidgetItem(widget));
  invalidate();
}

void LineLayout::setVerticalSpacing(int spacing) {
  lineSpacing = spacing;
  invalidate();
}

QLayoutItem *LineLayout::itemAt(int index) const {
  return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QLayoutItem *LineLayout::takeAt(int index) {
  return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

int LineLayout::count() const { return static_cast<int>(items.size()); }

QSize LineLayout::minimumSize() const {
  int width = 0;
  int height = 0;
  int lines = 0;
  for (const QLayoutItem *item : items) {
    width = qMax(width, item->minimumSize().width());
    const int h = itemHeight > 0 ? itemHeight : item->minimumSize().height();
    height = qMax(height, h);
    if (h > 0) ++lines;
  }
  if (lines > 1) height += (lines - 1) * lineSpacing;
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize LineLayout::sizeHint() const { return minimumSize(); }

bool LineLayout::hasHeightForWidth() const { return true; }

int LineLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }

void LineLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  doLayout(rect, true);
}

int LineLayout::doLayout(const QRect &rect, bool move) const {
  const QMargins m = contentsMargins();
  const int x = rect.x() + m.left();
  int y = rect.y() + m.top();
  const int available = rect.width() - m.left() - m.right();
  for (QLayoutItem *item : items) {
    if (item->isEmpty()) continue;  // a hidden widget takes no line
    int width = 0;
    int height = 0;
    if (item->hasHeightForWidth()) {
      height = item->heightForWidth(available);
      width = available;
    } else {
      const QSize hint = item->sizeHint();
      height = hint.height();
      width = fillWidth || available < hint.width() ? available : hint.width();
    }
    if (itemHeight > 0) height = itemHeight;
    if (move) {
      const int left = centreNarrow && width != available ? x + (available - width) / 2 : x;
      item->setGeometry(QRect(left, y, width, height));
    }
    y += height + lineSpacing;
  }
  return y - lineSpacing + m.bottom() - rect.y();
}
