#include "controlUI/tick_combo_box_delegate.h"

#include <QComboBox>
#include <QPainter>

#include "qtessella/CRenderEngine.h"

TickComboBoxDelegate::TickComboBoxDelegate(QComboBox *comboBox)
    : QStyledItemDelegate(comboBox),
      combo(comboBox),
      tick(QStringLiteral(":/Img/res/image_combox_tick_12x12.svg"), 1, 1) {}

void TickComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
  const QRect r = option.rect;
  const bool current = combo != nullptr && combo->currentIndex() == index.row();
  const bool enabled = option.state.testFlag(QStyle::State_Enabled);
  painter->save();
  painter->fillRect(r, Qt::white);
  if (enabled && option.state.testFlag(QStyle::State_MouseOver)) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor("#e8f2ff"));
    painter->drawRoundedRect(r, 4, 4);
  } else if (enabled && option.state.testFlag(QStyle::State_Sunken)) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor("#d0e4ff"));
    painter->drawRoundedRect(r, 4, 4);
  }
  QColor text("#212429");
  if (current) {
    tick.paint(painter, 0, 0, QRect(r.left() + 8, r.top() + 6, 12, qMin(r.height(), 12)));
    text = QColor("#1277FF");
  }
  if (!enabled) text = QColor("#E1E4EA");
  QFont font = option.font;
  font.setPointSize(12);
  painter->setFont(font);
  painter->setPen(text);
  QString label = index.model() != nullptr ? index.data(Qt::DisplayRole).toString() : QString();
  QRect bounding;
  CRenderEngine::DrawText(*painter, label, QRect(QPoint(r.left() + 24, r.top()), r.bottomRight()),
                          bounding, Qt::AlignLeft | Qt::AlignVCenter, true);
  painter->restore();
}

QSize TickComboBoxDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const {
  return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 24);
}
