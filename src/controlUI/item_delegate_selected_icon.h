// List item delegate that paints the item text in a normal and a selected colour and marks
// the selected item with a check picture at its left.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QItemDelegate_selectedIcon : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit QItemDelegate_selectedIcon(QObject *parent);

  void setTextColor_normal(const QColor &color) { normalColor = color; }
  void setTextColor_selected(const QColor &color) { selectedColor = color; }
  QColor textColor_normal() const { return normalColor; }
  QColor textColor_selected() const { return selectedColor; }

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;

 private:
  QColor normalColor{"#212429"};
  QColor selectedColor{"#2D73FF"};
};
