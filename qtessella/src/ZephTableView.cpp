#include "qtessella/ZephTableView.h"

#include <QApplication>
#include <QDebug>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

#include <cmath>

namespace {

// Check box states of the rows and the check-all box.
enum BoxState {
  Unchecked = 0, UncheckedHover = 1, UncheckedPressed = 2, BoxDisabled = 3,
  Checked = 4, CheckedHover = 5, CheckedPressed = 6
};

QPoint rounded(const QPointF &point) { return point.toPoint(); }

}  // namespace

BaseModelItem::BaseModelItem(void *data) : userData(data) {}

BaseModelItem::BaseModelItem(const BaseModelItem &other) : CustomModelItem() {
  checkBox.state = other.checkBox.state;
}

BaseModelItem::~BaseModelItem() = default;

BaseTableModel::BaseTableModel(QObject *parent, int columns) : CustomTableModel(parent, columns) {}

CustomModelItem *BaseTableModel::itemFromIndex(const QModelIndex &index) const {
  return CustomTableModel::itemFromIndex(index);
}

CustomModelItem *BaseTableModel::itemFromRow(int row) const {
  return CustomTableModel::itemFromRow(row);
}

bool BaseTableModel::insertRows(BaseModelItem *item, int row, int count,
                                const QModelIndex &parent) {
  return insertRowItems(item, row, count, parent) && count > 0;
}

BaseItemDelegate::BaseItemDelegate(QObject *parent) : CustomItemDelegate(parent) {}

void BaseItemDelegate::paintItem(QPainter *painter, const QStyleOptionViewItem &option,
                                 BaseModelItem *item) const {
  if (painter == nullptr || item == nullptr) return;
  const bool pressed = item->mouse.type == QEvent::MouseButtonPress;
  const bool over = inCheckBoxRect(option.rect, item->mouse.pos);
  if (option.state.testFlag(QStyle::State_Selected)) {
    item->checkBox.state = over ? (pressed ? CheckedPressed : CheckedHover) : Checked;
    painter->fillRect(option.rect, colorSelected);
  } else {
    item->checkBox.state = over ? (pressed ? UncheckedPressed : UncheckedHover) : Unchecked;
    if (item->flags & CustomModelItem::kHovered) painter->fillRect(option.rect, colorHover);
  }
}

// A skin's main colour gives the light tint of the selected and hovered rows.
void BaseItemDelegate::slotSkinChanged(QBrush brs) {
  static const QMap<QString, QString> kTints = {
      {"#236ee7", "#e6f1fd"}, {"#3baca2", "#e5f3f2"}, {"#e79481", "#f9f0ee"},
      {"#e1839f", "#f9eef2"}, {"#e97474", "#f8efef"}, {"#8eae48", "#ecf1e2"},
      {"#7f74d1", "#eeecf7"}, {"#d59d66", "#f7f1ea"}, {"#9f887a", "#f4eeea"}};
  const QColor tint(kTints.value(brs.color().name(), QStringLiteral("#e8e8e8")));
  colorSelected = tint;
  colorHover = tint;
}

ZephHeaderView::ZephHeaderView(Qt::Orientation orientation, QWidget *parent)
    : CustomHeaderView(orientation, parent),
      sortImage(QStringLiteral(":/Img/res/icon_arow_headerview.svg"), 4, 2) {
  setFixedHeight(30);
}

void ZephHeaderView::repaintCheckBox() {
  updateSection(0);
  viewport()->update();
}

void ZephHeaderView::showCheckBox(bool show) {
  checkBoxVisible = show;
  repaintCheckBox();
}

void ZephHeaderView::enableCheckBox(bool enable) {
  checkBoxEnabled = enable;
  repaintCheckBox();
}

void ZephHeaderView::setCheck(bool check) {
  checked = check;
  checkBox.state = check ? Checked : Unchecked;
  repaintCheckBox();
}

void ZephHeaderView::setVerticalLineVisible(bool top, bool bottom) {
  topLineVisible = top;
  bottomLineVisible = bottom;
}

void ZephHeaderView::setColumnSort(int number, bool sortable) {
  if (columnTable.contains(number)) columnTable[number].sortable = sortable;
}

void ZephHeaderView::setColumnRightLineVisible(int number, bool visible) {
  if (columnTable.contains(number)) columnTable[number].rightLineVisible = visible;
}

void ZephHeaderView::setTextPadding(int number, const QPoint &padding, int alignment) {
  if (!columnTable.contains(number)) return;
  columnTable[number].textPadding = QPoint(std::max(padding.x(), 0), padding.y());
  columnTable[number].textAlignment = alignment;
}

// The padding given is stored; left and right placements without one keep the usual 8 px.
void ZephHeaderView::setIndicatorPadding(int number, const QPoint &padding, int alignment) {
  if (!columnTable.contains(number)) return;
  coldata &record = columnTable[number];
  record.indicatorAlignment = alignment;
  record.indicatorPadding = padding;
}

void ZephHeaderView::sortColumn(int number, bool set) {
  if (set) {
    sortIndicatorColumn = number;
  } else {
    number = sortIndicatorColumn;
  }
  emit sectionClicked(number);
}

bool ZephHeaderView::inCheckBoxRect(const QModelIndex &index, const QPoint &pos) {
  const QRect visual = visualRect(index);
  return QRect(QPoint(visual.left() + 20, visual.top() + 6),
               QPoint(visual.left() + 35, visual.top() + 21))
      .contains(pos);
}

int ZephHeaderView::columnAt(const QPoint &pos) const {
  return logicalIndexAt(orientation() == Qt::Horizontal ? pos.x() : pos.y());
}

void ZephHeaderView::slotUpdateCheckBox() {
  if (!checkBoxVisible) return;
  QItemSelectionModel *selection = selectionModel();
  const int selected = selection != nullptr ? int(selection->selectedRows(0).size()) : 0;
  const int rows = model() != nullptr ? model()->rowCount() : 0;
  checked = selected >= 1 && selected == rows;
  checkBox.state = checked ? Checked : Unchecked;
  updateSection(0);
}

void ZephHeaderView::selectionChanged(const QItemSelection &, const QItemSelection &deselected) {
  if (checkBoxVisible && !deselected.isEmpty()) {
    checked = false;
    checkBox.state = Unchecked;
  }
  slotUpdateCheckBox();
}

void ZephHeaderView::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    QHeaderView::mousePressEvent(event);
    return;
  }
  const int number = columnAt(rounded(event->position()));
  if (!columnTable.contains(number)) return;
  for (coldata &record : columnTable) record.mouseState = record.mouseState == 1 ? 2 : 0;
  if (number != 0) {
    repaintCheckBox();
    QHeaderView::mousePressEvent(event);
    return;
  }
  checkBox.state = checked ? CheckedPressed : UncheckedPressed;
  repaintCheckBox();
  if (!checkBoxVisible) QHeaderView::mousePressEvent(event);
}

void ZephHeaderView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    QHeaderView::mouseReleaseEvent(event);
    return;
  }
  const int number = columnAt(rounded(event->position()));
  if (!columnTable.contains(number)) return;
  for (coldata &record : columnTable) record.mouseState = record.mouseState == 2 ? 1 : 0;
  if (number == 0 && checkBoxVisible) {
    QItemSelectionModel *selection = selectionModel();
    if (checked) {
      checked = false;
      checkBox.state = Unchecked;
      if (selection != nullptr) selection->clear();
    } else {
      checked = true;
      checkBox.state = Checked;
      if (selection != nullptr && model() != nullptr && model()->rowCount() > 0) {
        const QModelIndex last =
            model()->index(model()->rowCount() - 1, model()->columnCount() - 1);
        selection->select(QItemSelection(model()->index(0, 0), last),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
      }
    }
    repaintCheckBox();
    return;
  }
  repaintCheckBox();
  if (!columnTable.value(number).sortable) return;
  QHeaderView::mouseReleaseEvent(event);
}

void ZephHeaderView::mouseMoveEvent(QMouseEvent *event) {
  QHeaderView::mouseMoveEvent(event);
  const QPoint pos = rounded(event->position());
  const int number = columnAt(pos);
  if (!columnTable.contains(number)) return;
  for (auto it = columnTable.begin(); it != columnTable.end(); ++it) {
    if (it.key() == number && it->mouseState != 1 && it->mouseState != 2) {
      it->mouseState = 1;
      updateSection(it.key());
    } else if (it.key() != number && it->mouseState == 1) {
      it->mouseState = 0;
      updateSection(it.key());
    }
  }
  if (checkBoxVisible) {
    const bool over = number == 0 && inCheckBoxRect(QModelIndex(), pos);
    checkBox.state = over ? (checked ? CheckedHover : UncheckedHover)
                          : (checked ? Checked : Unchecked);
  }
}

void ZephHeaderView::paintSection(QPainter *painter, const QRect &rect, int number) const {
  painter->save();
  painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter->setFont(QApplication::font());
  painter->fillRect(rect, backgroundColor);
  if (topLineVisible) painter->fillRect(QRectF(rect.x(), rect.y(), rect.width(), 1.0), topLineColor);
  if (bottomLineVisible) {
    QPainterPath line;
    line.setFillRule(Qt::OddEvenFill);
    line.addRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    line.addRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height() - 1));
    painter->fillPath(line, bottomLineColor);
  }
  if (!columnTable.contains(number)) {
    painter->restore();
    return;
  }
  const coldata record = columnTable.value(number);
  if (record.rightLineVisible && number != columnTable.size() - 1) {
    const int margin = (height() - 1 - 13) / 2;
    painter->setPen(bottomLineColor);
    painter->drawLine(rect.right() - 1, rect.top() + margin, rect.right() - 1,
                      rect.bottom() - margin - 1);
  }
  if (checkBoxVisible && number == 0) {
    if (!checkBoxEnabled) checkBox.state = BoxDisabled;
    checkBox.paint(painter, rect, 128, 12);
    painter->restore();
    return;
  }
  const int state = record.sortable ? record.mouseState : 0;
  painter->setPen(state == 1 ? textColorHover : state == 2 ? textColorPressed : textColorNormal);
  const QPoint padding = record.textPadding;
  QRect title;
  if (record.textAlignment & Qt::AlignLeft) {
    title = rect.translated(padding);
  } else if (record.textAlignment & Qt::AlignRight) {
    title = rect.adjusted(0, padding.y(), -padding.x(), padding.y());
  } else if (record.textAlignment & Qt::AlignHCenter) {
    title = rect;
  }
  if (!title.isNull()) {
    title.translate(0, -1);
    style()->drawItemText(painter, title, record.textAlignment, QApplication::palette(), true,
                          record.text, QPalette::NoRole);
  }
  if (record.sortable && number == sortIndicatorColumn) {
    const QPoint indicator = record.indicatorPadding;
    const int top = int((rect.bottom() - rect.top() - 13) * 0.5 + indicator.y());
    QRect target;
    if (record.indicatorAlignment & Qt::AlignLeft) {
      target = QRect(rect.left() + indicator.x(), top, 14, 14);
    } else if (record.indicatorAlignment & Qt::AlignRight) {
      target = QRect(rect.right() - indicator.x() - 1 - 13, top, 14, 14);
    }
    if (!target.isNull()) {
      const int column = sortIndicatorOrder() == Qt::AscendingOrder ? 1 : 0;
      sortImage.paint(painter, state, column, target);
    }
  }
  painter->restore();
}

ZephTableView::ZephTableView(QWidget *parent) : CustomTableView(parent) {}

ZephTableViewWidget::ZephTableViewWidget(QWidget *parent) : ZephTableView(parent) {
  viewport()->setMouseTracking(true);
}

bool ZephTableViewWidget::isDragableRect(QMouseEvent *event) {
  const QModelIndex index = indexAt(rounded(event->position()));
  auto *delegate = qobject_cast<CustomItemDelegate *>(itemDelegate());
  if (!index.isValid() || delegate == nullptr) return false;
  return delegate->inDragableRect(cellRect(index), event, index);
}

void ZephTableViewWidget::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && isDragableRect(event)) {
    const QModelIndex index = indexAt(rounded(event->position()));
    const QModelIndex first = index.sibling(index.row(), 0);
    selectedRows = selectionModel()->selectedRows(0);
    if (selectedRows.contains(first)) {
      dragging = true;
    } else if (index.column() == 0 || index.column() == 1) {
      dragging = true;
      qDebug() << "beginDrag...";
    }
  }
  ZephTableView::mousePressEvent(event);
}

void ZephTableViewWidget::mouseMoveEvent(QMouseEvent *event) {
  if (dragging) {
    emit signalDragFile();
    return;
  }
  ZephTableView::mouseMoveEvent(event);
}

void ZephTableViewWidget::mouseReleaseEvent(QMouseEvent *event) {
  dragging = false;
  ZephTableView::mouseReleaseEvent(event);
}

ZephTableViewEx::ZephTableViewEx(QWidget *parent) : ZephTableView(parent) {
  qRegisterMetaType<ZephTableViewEx *>("ZephTableViewEx*");
}

void ZephTableViewEx::mousePressEvent(QMouseEvent *event) {
  if (event->buttons() & Qt::LeftButton) emit signalMousePressed(this, rounded(event->position()));
  ZephTableView::mousePressEvent(event);
}

// A release carries its button in button(), no longer in the held buttons.
void ZephTableViewEx::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) emit signalMouseReleased(this, rounded(event->position()));
  ZephTableView::mouseReleaseEvent(event);
}

void ZephTableViewEx::mouseMoveEvent(QMouseEvent *event) {
  emit signalMouseMoved(this, rounded(event->position()));
  ZephTableView::mouseMoveEvent(event);
}

void ZephTableViewEx::enterEvent(QEnterEvent *event) {
  emit signalMouseEnter(this);
  ZephTableView::enterEvent(event);
}

void ZephTableViewEx::leaveEvent(QEvent *event) {
  emit signalMouseLeave(this);
  ZephTableView::leaveEvent(event);
}
