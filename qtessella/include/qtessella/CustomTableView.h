// The base table view: an overlay scroll bar instead of the native ones, tinted rows, the last
// mouse event written into each row item, a check-box area that toggles a row, and a
// translucent rubber band while dragging to select.
#pragma once

#include <QRubberBand>
#include <QTableView>

#include "qtessella/qtessella_export.h"

class CustomHeaderView;
class CustomTableModel;
class QContextMenuEvent;
class QSortFilterProxyModel;
class QSuspendedScrollBar;

class QTESSELLA_EXPORT QRubberBandSc : public QRubberBand {
  Q_OBJECT

 public:
  QRubberBandSc(QRubberBand::Shape shape, QWidget *parent);

 protected:
  void paintEvent(QPaintEvent *event) override;
};

class QTESSELLA_EXPORT CustomTableView : public QTableView {
  Q_OBJECT

 public:
  explicit CustomTableView(QWidget *parent = nullptr);
  ~CustomTableView() override;

  void setBaseModel(CustomTableModel *model, QSortFilterProxyModel *proxy);
  void setBaseHeader(CustomHeaderView *header);
  void showCheckBox(bool show) { checkBoxVisible = show; }
  void showBackGround(bool show) { backgroundVisible = show; }
  void showItemBottomLine(bool show) { itemBottomLineVisible = show; }
  void showLastRowBottomLine(bool show) { lastRowLineVisible = show; }
  void setSingleSelect(bool single);
  void setRowHeight(int height);
  QPoint headerPoint() const;
  QPoint scrollBarPoint() const;
  virtual bool inCheckBoxRect(const QModelIndex &index, const QPoint &pos);
  bool invalidRect(QMouseEvent *event);
  void updateSelectedRect(const QRect &rect);
  void updateRowItemData(QMouseEvent *event);
  void resetItemMouseInfo(const QModelIndex &index);
  void updateRunbberBand();

  QRect selectedRect() const { return selectRect; }
  QRubberBandSc *band() const { return rubberBand; }
  int defaultRowHeight() const { return rowHeight; }

 signals:
  void signalMouseLeave();
  void signalUpdateHeaderCheckBox();
  void signalContextMenu(QContextMenuEvent *event, QModelIndex index);
  void signalRowEntered(QModelIndex index);

 public slots:
  void slotInValidRect();
  void sotRowEntered(QModelIndex index);
  void slotRowRemoved(QModelIndex parent, int first, int last);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void rowsInserted(const QModelIndex &parent, int start, int end) override;

 protected:
  // The cell in viewport coordinates, one pixel less right and below when the grid is shown.
  QRect cellRect(const QModelIndex &index) const;

 private:

  QRubberBandSc *rubberBand = nullptr;
  QRect selectRect;
  bool pressBlocksDrag = false;
  QPoint startPos;
  QPoint currentPos;
  QPoint startScroll;
  QPoint currentScroll;
  bool checkBoxVisible = false;
  bool bandActive = false;
  bool moved = false;
  bool itemBottomLineVisible = false;
  int rowHeight = 40;
  bool invalidAreaFlag = false;
  bool singleSelect = false;
  bool backgroundVisible = true;
  bool lastRowLineVisible = true;
  CustomTableModel *baseModel = nullptr;
  CustomHeaderView *baseHeader = nullptr;
  QSortFilterProxyModel *proxyModel = nullptr;
  QSuspendedScrollBar *scrollBar = nullptr;
};
