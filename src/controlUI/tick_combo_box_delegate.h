// Draws the drop-down rows of a combo box with a tick and blue text on the current row.
#pragma once

#include <QStyledItemDelegate>

#include "qtessella/QImageHelper.h"

class QComboBox;

class TickComboBoxDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TickComboBoxDelegate(QComboBox *comboBox);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

 private:
  QComboBox *combo = nullptr;
  QImageHelper tick;
};
