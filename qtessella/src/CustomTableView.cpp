#include "qtessella/CustomTableView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSortFilterProxyModel>

#include "qtessella/CustomTableModel.h"
#include "qtessella/QSuspendedScrollBar.h"

namespace {
QPoint rounded(const QPointF &point) { return point.toPoint(); }
}  // namespace

QRubberBandSc::QRubberBandSc(QRubberBand::Shape shape, QWidget *parent)
    : QRubberBand(shape, parent) {}

void QRubberBandSc::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QRect area = contentsRect();
  painter.fillRect(area, QColor(153, 213, 255, 128));
  QPainterPath ring;
  ring.setFillRule(Qt::OddEvenFill);
  ring.addRect(QRectF(area));
  ring.addRect(QRectF(area.adjusted(1, 1, -1, -1)));
  painter.fillPath(ring, QColor(0, 100, 179, 200));
}

CustomTableView::CustomTableView(QWidget *parent) : QTableView(parent) {
  rubberBand = new QRubberBandSc(QRubberBand::Rectangle, this);
  scrollBar = new QSuspendedScrollBar(Qt::Vertical, false, this, this, verticalScrollBar());
  viewport()->setMouseTracking(true);
  setFrameShape(QFrame::NoFrame);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  verticalHeader()->hide();
  setShowGrid(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalHeader()->setDefaultSectionSize(rowHeight);
}

CustomTableView::~CustomTableView() { delete rubberBand; }

void CustomTableView::setBaseModel(CustomTableModel *model, QSortFilterProxyModel *proxy) {
  baseModel = model;
  proxyModel = proxy;
  if (model == nullptr) return;
  connect(this, SIGNAL(signalMouseLeave()), model, SLOT(slotMouseLeave()));
  connect(this, SIGNAL(signalRowEntered(QModelIndex)), model, SLOT(slotRowEntered(QModelIndex)));
  connect(this, &QAbstractItemView::entered, this, &CustomTableView::sotRowEntered);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &CustomTableView::slotRowRemoved);
  if (proxy != nullptr) {
    if (proxy->sourceModel() != model) proxy->setSourceModel(model);
    setModel(proxy);
  } else {
    setModel(model);
  }
}

void CustomTableView::setBaseHeader(CustomHeaderView *header) {
  if (header == nullptr) return;
  baseHeader = header;
  setHorizontalHeader(header);
  header->show();
  if (header->metaObject()->indexOfSlot("slotUpdateCheckBox()") >= 0) {
    connect(this, SIGNAL(signalUpdateHeaderCheckBox()), header, SLOT(slotUpdateCheckBox()));
  }
}

// The mode after clearing the flag: extended selection, the view's usual multi-row mode.
void CustomTableView::setSingleSelect(bool single) {
  singleSelect = single;
  setSelectionMode(single ? QAbstractItemView::SingleSelection
                          : QAbstractItemView::ExtendedSelection);
}

void CustomTableView::setRowHeight(int height) {
  rowHeight = height > 0 ? height : 40;
  verticalHeader()->setDefaultSectionSize(rowHeight);
}

QPoint CustomTableView::headerPoint() const {
  return QPoint(verticalHeader()->isVisible() ? verticalHeader()->width() : 0,
                horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0);
}

QPoint CustomTableView::scrollBarPoint() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

bool CustomTableView::inCheckBoxRect(const QModelIndex &index, const QPoint &pos) {
  const QRect cell = visualRect(index);
  if (!index.isValid() || cell.isNull()) return false;
  const int top = cell.top() + (cell.bottom() - cell.top() - 25) / 2;
  return QRect(QPoint(cell.left() + 14, top), QPoint(cell.left() + 39, top + 25)).contains(pos);
}

QRect CustomTableView::cellRect(const QModelIndex &index) const {
  const bool grid = showGrid();
  int left = columnViewportPosition(index.column());
  if (grid && isRightToLeft()) ++left;
  const int top = rowViewportPosition(index.row());
  QRect cell(QPoint(left, top), QPoint(left + columnWidth(index.column()) - 1,
                                       top + QTableView::rowHeight(index.row()) - 1));
  if (grid) cell.adjust(0, 0, -1, -1);
  return cell;
}

bool CustomTableView::invalidRect(QMouseEvent *event) {
  const QModelIndex index = indexAt(rounded(event->position()));
  auto *delegate = qobject_cast<CustomItemDelegate *>(itemDelegate());
  if (!index.isValid() || delegate == nullptr) return false;
  return delegate->invalidRect(cellRect(index), event, index);
}

void CustomTableView::updateSelectedRect(const QRect &rect) {
  if (singleSelect) return;
  selectRect = rect;
  const int left = verticalHeader()->isVisible() ? verticalHeader()->width() - 1 : -1;
  const int top = horizontalHeader()->isVisible() ? horizontalHeader()->height() - 1 : -1;
  int right = width() + 1;
  if (verticalScrollBar()->isVisible()) right -= verticalScrollBar()->width();
  int bottom = height() + 1;
  if (horizontalScrollBar()->isVisible()) bottom -= horizontalScrollBar()->height();
  if (selectRect.left() < left) selectRect.setLeft(left);
  if (selectRect.top() < top) selectRect.setTop(top);
  if (selectRect.right() > right) selectRect.setRight(right);
  if (selectRect.bottom() > bottom) selectRect.setBottom(bottom);
}

void CustomTableView::updateRowItemData(QMouseEvent *event) {
  const QModelIndex index = indexAt(rounded(event->position()));
  if (!index.isValid() || model() == nullptr) return;
  const mevent record{int(event->button()), int(event->type()), rounded(event->position())};
  model()->setData(index, QVariant::fromValue(record), Qt::UserRole);
  for (int column = model()->columnCount() - 1; column >= 0; --column) {
    update(model()->index(index.row(), column));
  }
}

void CustomTableView::resetItemMouseInfo(const QModelIndex &index) {
  if (baseModel == nullptr || model() == nullptr || !index.isValid()) return;
  const QModelIndex source = proxyModel != nullptr ? proxyModel->mapToSource(index) : index;
  if (baseModel->itemFromIndex(source) == nullptr) return;
  model()->setData(index, QVariant::fromValue(mevent{}), Qt::UserRole);
  for (int column = model()->columnCount() - 1; column >= 0; --column) {
    update(model()->index(index.row(), column));
  }
}

void CustomTableView::updateRunbberBand() {
  if (singleSelect) return;
  if (bandActive) {
    rubberBand->setGeometry(selectRect);
    rubberBand->show();
  } else {
    rubberBand->hide();
  }
}

void CustomTableView::slotInValidRect() { invalidAreaFlag = true; }

void CustomTableView::sotRowEntered(QModelIndex index) {
  emit signalRowEntered(proxyModel != nullptr ? proxyModel->mapToSource(index) : index);
}

void CustomTableView::slotRowRemoved(QModelIndex, int, int) {
  if (proxyModel != nullptr && baseHeader != nullptr && proxyModel->rowCount() == 0) {
    baseHeader->resetSectionSize();
  }
}

void CustomTableView::mousePressEvent(QMouseEvent *event) {
  const QPoint pos = rounded(event->position());
  const QModelIndex index = indexAt(pos);
  const bool invalid = invalidRect(event);
  if (event->button() == Qt::LeftButton) {
    const QModelIndex first = index.model() != nullptr ? index.sibling(index.row(), 0)
                                                        : QModelIndex();
    const bool onCheckBox = checkBoxVisible && inCheckBoxRect(first, pos) && !singleSelect;
    if (!invalid && !onCheckBox) QTableView::mousePressEvent(event);
    moved = false;
    startPos = currentPos = pos + headerPoint();
    startScroll = currentScroll = scrollBarPoint();
    pressBlocksDrag = index.column() == 0 && checkBoxVisible;
    updateSelectedRect(QRect(startPos, currentPos).normalized());
    if (invalid) {
      pressBlocksDrag = true;
    } else {
      bandActive = true;
    }
  } else if (!invalid && !(index.column() == 0 && checkBoxVisible)) {
    QTableView::mousePressEvent(event);
  }
  updateRowItemData(event);
}

void CustomTableView::mouseMoveEvent(QMouseEvent *event) {
  if (bandActive) moved = true;
  const QPoint pos = rounded(event->position());
  const QModelIndex index = indexAt(pos);
  if (bandActive && !pressBlocksDrag && !singleSelect) {
    currentScroll = scrollBarPoint();
    const QPoint scrolled = startScroll - currentScroll;
    currentPos = pos + headerPoint();
    updateSelectedRect(QRect(startPos + scrolled, currentPos).normalized());
    updateRunbberBand();
    const QModelIndex start = indexAt(startPos - headerPoint());
    if (!index.isValid() || !start.isValid()) {
      if (rect().adjusted(0, 0, -1, -1).contains(pos) && !start.isValid()) clearSelection();
    } else if (model() != nullptr && selectionModel() != nullptr) {
      const QModelIndex last =
          model()->index(model()->rowCount() - 1, model()->columnCount() - 1);
      const QModelIndexList selected = selectionModel()->selectedIndexes();
      const bool same = !selected.isEmpty() && selected.first().row() == index.row() &&
                        selected.last().row() == last.row();
      if (!same) {
        selectionModel()->select(QItemSelection(index, last),
                                 QItemSelectionModel::ClearAndSelect |
                                     QItemSelectionModel::Rows);
      }
    }
  }
  if (!pressBlocksDrag && !(singleSelect && bandActive)) QTableView::mouseMoveEvent(event);
  if (!index.isValid()) emit signalMouseLeave();
  updateRowItemData(event);
}

void CustomTableView::mouseReleaseEvent(QMouseEvent *event) {
  const bool invalid = invalidRect(event);
  const QPoint pos = rounded(event->position());
  const QModelIndex index = indexAt(pos);
  if (event->button() == Qt::LeftButton) {
    const QModelIndex first = index.model() != nullptr ? index.sibling(index.row(), 0)
                                                        : QModelIndex();
    if (invalid) {
      const QPoint travel = pos - startPos;
      if (!moved || (std::abs(travel.x()) < 50 && std::abs(travel.y()) < 50)) {
        QTableView::mouseReleaseEvent(event);
      }
    } else if (checkBoxVisible && inCheckBoxRect(first, pos) && !singleSelect) {
      const bool selected = selectionModel()->isSelected(first);
      selectionModel()->select(index, (selected ? QItemSelectionModel::Deselect
                                                : QItemSelectionModel::Select) |
                                          QItemSelectionModel::Rows);
    } else {
      QTableView::mouseReleaseEvent(event);
    }
    bandActive = moved = pressBlocksDrag = invalidAreaFlag = false;
    if (!singleSelect) rubberBand->hide();
  } else if (event->button() == Qt::RightButton && !invalid) {
    if (!index.isValid() && selectionModel() != nullptr) selectionModel()->clear();
    if (!bandActive) {
      emit signalUpdateHeaderCheckBox();
      emit signalContextMenu(nullptr, index);
    }
  }
  resetItemMouseInfo(index);
}

void CustomTableView::keyReleaseEvent(QKeyEvent *event) {
  QTableView::keyReleaseEvent(event);
  const int key = event->key();
  if (key == Qt::Key_A || key == Qt::Key_Up || key == Qt::Key_Down) {
    emit signalUpdateHeaderCheckBox();
  }
}

void CustomTableView::leaveEvent(QEvent *event) {
  emit signalMouseLeave();
  resetItemMouseInfo(indexAt(currentPos));
  QTableView::leaveEvent(event);
}

void CustomTableView::showEvent(QShowEvent *event) {
  QTableView::showEvent(event);
  if (property("FIRST_SHOW").isValid()) return;
  setProperty("FIRST_SHOW", true);
  scrollBar->setAnchorMargin(0, horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0,
                             2, 0);
}

void CustomTableView::rowsInserted(const QModelIndex &parent, int start, int end) {
  QTableView::rowsInserted(parent, start, end);
  emit signalUpdateHeaderCheckBox();
}

void CustomTableView::paintEvent(QPaintEvent *event) {
  if (baseModel != nullptr && backgroundVisible && model() != nullptr) {
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    for (int row = 0; row < model()->rowCount(); ++row) {
      if (isRowHidden(row)) continue;
      for (int column = 0; column < model()->columnCount(); ++column) {
        if (isColumnHidden(column)) continue;
        const QModelIndex index = model()->index(row, column);
        const QRect cell = cellRect(index);
        if (!index.isValid() || !cell.intersects(exposed)) continue;
        painter.fillRect(cell, row % 2 == 1 ? QColor(0xff, 0xff, 0xff) : QColor(0xF6, 0xF9, 0xFC));
        if (itemBottomLineVisible) {
          painter.fillRect(QRect(QPoint(cell.left(), cell.top() - 1),
                                 QPoint(cell.right(), cell.top() - 1)),
                           QColor(0xe9, 0xe9, 0xe9));
        }
      }
    }
  }
  QTableView::paintEvent(event);
  if (lastRowLineVisible) {
    QPainter painter(viewport());
    const int y = verticalHeader()->count() * rowHeight - 1;
    painter.fillRect(QRect(QPoint(0, y), QPoint(viewport()->width() - 1, y)),
                     QColor(0xF0, 0xF4, 0xF8));
  }
}
