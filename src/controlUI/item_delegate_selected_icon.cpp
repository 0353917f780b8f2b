#include "controlUI/item_delegate_selected_icon.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {
constexpr int kIconSize = 16;
constexpr int kIconLeft = 12;
constexpr int kTextLeft = kIconLeft + kIconSize + 8;
const char *const kSelectedIcon = ":/Img/res/icon_setting_nav_selected_16x16.svg";
}  // namespace

QItemDelegate_selectedIcon::QItemDelegate_selectedIcon(QObject *parent)
    : QStyledItemDelegate(parent) {}

void QItemDelegate_selectedIcon::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const {
  // The item's background comes from the view's style (and its style sheet).
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  background.state &= ~QStyle::State_HasFocus;
  const QWidget *view = option.widget;
  QStyle *style = view != nullptr ? view->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, view);

  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->save();
  if (selected) {
    QSvgRenderer icon{QString::fromLatin1(kSelectedIcon)};
    const int top = option.rect.top() + (option.rect.height() - kIconSize) / 2;
    icon.render(painter, QRectF(option.rect.left() + kIconLeft, top, kIconSize, kIconSize));
  }
  painter->setPen(selected ? selectedColor : normalColor);
  painter->setFont(option.font);
  const QRect textRect = option.rect.adjusted(kTextLeft, 0, 0, 0);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}
