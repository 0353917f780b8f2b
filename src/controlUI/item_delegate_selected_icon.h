// An item delegate that paints the selected item's text in its own colour with a check image
// at its left, and every other item's text in the normal colour.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include "qtessella/QImageHelper.h"

class QItemDelegate_selectedIcon : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit QItemDelegate_selectedIcon(QObject *parent = nullptr);
  QItemDelegate_selectedIcon(const QString &checkImage, QObject *parent = nullptr);

  // Plain accessors; the view repaints when it next paints its items.
  QColor getTextColor_selected() const { return selectedColor; }
  void setTextColor_selected(const QColor &color);
  QColor getTextColor_normal() const { return normalColor; }
  void setTextColor_normal(const QColor &color);
  QSize getIconSize() const { return iconSize; }
  void setIconSize(const QSize &size);
  int getOffset() const { return offset; }
  void setOffset(int value);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;

 private:
  QColor selectedColor{"#2D73FF"};
  QColor normalColor{"#212429"};
  QSize iconSize{16, 16};
  int offset = 4;
  QImageHelper checkImage;
};
