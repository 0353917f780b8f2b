#include "qtessella/CustomTableModel.h"

#include <cmath>

CustomModelItem::~CustomModelItem() = default;

void CustomTableModel::registerMeventType() { qRegisterMetaType<mevent>("mevent"); }

CustomTableModel::CustomTableModel(QObject *parent, int columns)
    : QAbstractTableModel(parent), columnTotal(columns) {
  registerMeventType();
}

int CustomTableModel::rowCount(const QModelIndex &) const { return int(items.size()); }
int CustomTableModel::columnCount(const QModelIndex &) const { return columnTotal; }

QVariant CustomTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) {
    return QVariant::fromValue(static_cast<void *>(itemFromIndex(index)));
  }
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

bool CustomTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid()) return false;
  if (role != Qt::UserRole) return index.model() != nullptr;
  if (CustomModelItem *item = itemFromIndex(index)) item->mouse = value.value<mevent>();
  return true;
}

bool CustomTableModel::insertRowItems(CustomModelItem *item, int row, int count,
                                      const QModelIndex &) {
  if (count < 1) return false;
  // One owner for the item however many rows show it: each row holds the same shared pointer.
  const QSharedPointer<CustomModelItem> shared(item);
  beginInsertRows(QModelIndex(), row, row + count - 1);
  for (int i = 0; i < count; ++i) items.append(shared);
  endInsertRows();
  return true;
}

bool CustomTableModel::insertRowItem(CustomModelItem *item) {
  beginInsertRows(QModelIndex(), 0, 0);
  items.prepend(QSharedPointer<CustomModelItem>(item));
  endInsertRows();
  return true;
}

bool CustomTableModel::removeRows(int row, int count, const QModelIndex &parent) {
  if (count <= 0 || row < 0 || row + count > items.size()) return false;
  beginRemoveRows(parent, row, row + count - 1);
  items.remove(row, count);
  endRemoveRows();
  return true;
}

CustomModelItem *CustomTableModel::itemFromIndex(const QModelIndex &index) const {
  return index.isValid() ? itemFromRow(index.row()) : nullptr;
}

CustomModelItem *CustomTableModel::itemFromRow(int row) const {
  return row >= 0 && row < items.size() ? items.at(row).data() : nullptr;
}

void CustomTableModel::setModelData(QList<QSharedPointer<CustomModelItem>> &rows) {
  items = rows;
}

QModelIndexList CustomTableModel::totalModelIndex() const {
  QModelIndexList all;
  for (int row = 0; row < items.size(); ++row) all.append(index(row, 0));
  return all;
}

void CustomTableModel::reset() {
  beginResetModel();
  endResetModel();
}

void CustomTableModel::emitRowChanged(const QModelIndex &index) { emitRowChanged(index.row()); }

void CustomTableModel::emitRowChanged(int row) {
  if (row < 0 || columnTotal < 1) return;
  emit dataChanged(index(row, 0), index(row, columnTotal - 1), {});
}

namespace {
CustomModelItem *itemBehind(const QModelIndex &index) {
  if (!index.isValid() || index.model() == nullptr) return nullptr;
  return static_cast<CustomModelItem *>(index.model()->data(index, Qt::DisplayRole).value<void *>());
}
}  // namespace

void CustomTableModel::resetHover() {
  if (CustomModelItem *item = itemBehind(hoverIndex)) item->flags &= ~CustomModelItem::kHovered;
}

void CustomTableModel::slotRowEntered(QModelIndex current) {
  resetHover();
  hoverIndex = current;
  if (CustomModelItem *item = itemBehind(current)) item->flags |= CustomModelItem::kHovered;
}

void CustomTableModel::slotMouseLeave() {
  emitRowChanged(hoverIndex);
  resetHover();
  hoverIndex = QModelIndex();
}

CustomItemDelegate::CustomItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

bool CustomItemDelegate::invalidRect(const QRect &, QMouseEvent *, const QModelIndex &) {
  return false;
}

bool CustomItemDelegate::inCheckBoxRect(const QRect &, const QPoint &) const { return false; }

bool CustomItemDelegate::inDragableRect(const QRect &, QMouseEvent *, const QModelIndex &) {
  return false;
}

CustomHeaderView::CustomHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent) {
  connect(this, &QHeaderView::sortIndicatorChanged, this,
          &CustomHeaderView::slotSortIndicatorChanged);
}

void CustomHeaderView::slotSortIndicatorChanged(int logicalIndex, Qt::SortOrder) {
  sortIndicatorColumn = logicalIndex;
  updateSection(logicalIndex);
}

void CustomHeaderView::addHeaderColumn(int number, const QString &text) {
  coldata record;
  record.text = text;
  if (number == 0 && checkBoxVisible) record.rightLineVisible = false;
  columnTable.insert(number, record);
}

void CustomHeaderView::setColumnText(int number, const QString &text) {
  if (!columnTable.contains(number)) return;
  columnTable[number].text = text;
  viewport()->update();
}

void CustomHeaderView::resizeSection(int number, int size) {
  if (columnTable.contains(number)) columnTable[number].width = size;
  QHeaderView::resizeSection(number, size);
}

void CustomHeaderView::resetSectionSize() {
  for (int i = 0; i < count(); ++i) QHeaderView::resizeSection(i, column(i).width);
}

void CustomHeaderView::autoResizeSection() {
  const int designWidth = minimumWidth();
  if (designWidth < 1) return;
  const int actual = width();
  if (std::abs(actual - designWidth) <= 4) {
    if (atConfiguredWidths) return;
    atConfiguredWidths = true;
    resetSectionSize();
    return;
  }
  for (int i = 0; i < count(); ++i) {
    if (i == 0 && (checkBoxVisible || !column(0).rightLineVisible)) continue;
    const float scaled = float(column(i).width) / float(designWidth) * float(actual);
    QHeaderView::resizeSection(i, int(scaled));
  }
  atConfiguredWidths = false;
}

void CustomHeaderView::setClickable(bool clickable) { setSectionsClickable(clickable); }

void CustomHeaderView::setResizeMode(int number, QHeaderView::ResizeMode mode) {
  setSectionResizeMode(number, mode);
}

bool CustomHeaderView::inCheckBoxRect(const QModelIndex &, const QPoint &) { return false; }

void CustomHeaderView::leaveEvent(QEvent *event) {
  QHeaderView::leaveEvent(event);
  for (auto it = columnTable.begin(); it != columnTable.end(); ++it) {
    if (it->mouseState == 0) continue;
    it->mouseState = 0;
    updateSection(it.key());
  }
}

void CustomHeaderView::resizeEvent(QResizeEvent *event) {
  autoResizeSection();
  QHeaderView::resizeEvent(event);
}
