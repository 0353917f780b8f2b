#include "controlUI/item_delegate_selected_icon.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {
constexpr int kIconSize = 16;
constexpr int kIconOffset = 4;
constexpr int kTextIndent = kIconOffset + kIconSize + 4;
const char *const kSelectedIcon = ":/Img/res/icon_setting_nav_selected_16x16.svg";
}  // namespace

QItemDelegate_selectedIcon::QItemDelegate_selectedIcon(QObject *parent)
    : QStyledItemDelegate(parent) {}

void QItemDelegate_selectedIcon::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const {
  QStyleOptionViewItem filled = option;
  initStyleOption(&filled, index);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // The panel (hover and selection background) comes from the view's style and style sheet.
  const QWidget *view = option.widget;
  QStyle *style = view != nullptr ? view->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &filled, painter, view);

  if (!filled.text.isEmpty()) {
    // The text starts right of the check image, which takes the decoration's place.
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &filled, view);
    textRect.setLeft(qMax(textRect.left(), option.rect.left() + kTextIndent));
    painter->save();
    painter->setPen(filled.state.testFlag(QStyle::State_Selected) ? selectedColor : normalColor);
    painter->drawText(textRect, static_cast<int>(filled.displayAlignment), filled.text);
    painter->restore();
  }
  if (option.state.testFlag(QStyle::State_Selected)) {
    QSvgRenderer icon{QString::fromLatin1(kSelectedIcon)};
    const int top = option.rect.top() + (option.rect.height() - kIconSize) / 2;
    icon.render(painter, QRectF(option.rect.left() + kIconOffset, top, kIconSize, kIconSize));
  }
}
