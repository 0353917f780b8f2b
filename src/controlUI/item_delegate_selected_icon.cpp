#include "controlUI/item_delegate_selected_icon.h"

#include <QApplication>
#include <QPainter>

QItemDelegate_selectedIcon::QItemDelegate_selectedIcon(QObject *parent)
    : QItemDelegate_selectedIcon(QStringLiteral(":/Img/res/icon_setting_nav_selected_16x16.svg"),
                                 parent) {}

QItemDelegate_selectedIcon::QItemDelegate_selectedIcon(const QString &image, QObject *parent)
    : QStyledItemDelegate(parent), checkImage(image, 1, 1) {}

void QItemDelegate_selectedIcon::setTextColor_selected(const QColor &color) {
  if (selectedColor != color) selectedColor = color;
}
void QItemDelegate_selectedIcon::setTextColor_normal(const QColor &color) {
  if (normalColor != color) normalColor = color;
}
void QItemDelegate_selectedIcon::setIconSize(const QSize &size) {
  if (iconSize != size) iconSize = size;
}
void QItemDelegate_selectedIcon::setOffset(int value) {
  if (offset != value) offset = value;
}

void QItemDelegate_selectedIcon::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const {
  QStyleOptionViewItem filled(option);
  initStyleOption(&filled, index);
  painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QStyle *style = option.widget != nullptr ? option.widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &filled, painter, option.widget);
  if (!filled.text.isEmpty()) {
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &filled, option.widget);
    painter->save();
    painter->setPen(filled.state.testFlag(QStyle::State_Selected) ? selectedColor : normalColor);
    painter->drawText(textRect, static_cast<int>(filled.displayAlignment), filled.text);
    painter->restore();
  }
  // The check image takes the place of the item's own decoration.
  if (option.state.testFlag(QStyle::State_Selected) && checkImage.isValid()) {
    const QRect item = option.rect;
    const QRect target(item.left() + offset, item.top() + (item.height() - iconSize.height()) / 2,
                       iconSize.width(), iconSize.height());
    checkImage.paint(painter, 0, 0, target);
  }
}
