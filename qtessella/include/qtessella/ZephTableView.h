// The library's ready-made table: row items with a check box and the caller's data, a model
// over them, a delegate painting selected and hovered rows, a header with titles, sort arrows
// and a check-all box, and the view with a drag-signal and an event-reporting variant.
#pragma once

#include <QBrush>
#include <QColor>

#include "qtessella/CustomTableModel.h"
#include "qtessella/CustomTableView.h"
#include "qtessella/QCheckBoxEx.h"
#include "qtessella/QImageHelper.h"
#include "qtessella/qtessella_export.h"

class QStyleOptionViewItem;

class QTESSELLA_EXPORT BaseModelItem : public CustomModelItem {
 public:
  explicit BaseModelItem(void *userData);
  BaseModelItem(const BaseModelItem &other);
  ~BaseModelItem() override;

  void *userData = nullptr;
  ZephCheckBox checkBox;
};

class QTESSELLA_EXPORT BaseTableModel : public CustomTableModel {
  Q_OBJECT

 public:
  BaseTableModel(QObject *parent, int columnCount);

  CustomModelItem *itemFromIndex(const QModelIndex &index) const override;
  CustomModelItem *itemFromRow(int row) const override;
  // Appends `count` rows at the end, all showing this one item (one shared owner).
  virtual bool insertRows(BaseModelItem *item, int row, int count,
                          const QModelIndex &parent = QModelIndex());
  using CustomTableModel::insertRows;
};

class QTESSELLA_EXPORT BaseItemDelegate : public CustomItemDelegate {
  Q_OBJECT

 public:
  explicit BaseItemDelegate(QObject *parent = nullptr);

  void setColorSelected(const QColor &color) { colorSelected = color; }
  void setColorHover(const QColor &color) { colorHover = color; }
  QColor selectedColor() const { return colorSelected; }
  QColor hoverColor() const { return colorHover; }
  virtual void paintItem(QPainter *painter, const QStyleOptionViewItem &option,
                         BaseModelItem *item) const;

 protected slots:
  void slotSkinChanged(QBrush brs);

 protected:
  QColor colorSelected{0xF0, 0xF4, 0xF8};
  QColor colorHover{0xF0, 0xF4, 0xF8};
};

class QTESSELLA_EXPORT ZephHeaderView : public CustomHeaderView {
  Q_OBJECT

 public:
  ZephHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

  void showCheckBox(bool show);
  void enableCheckBox(bool enable);
  void setCheck(bool check);
  void setCheckBoxPaddingLeft(const QPoint &padding) { checkBoxPaddingLeft = padding; }
  void setVerticalLineVisible(bool top, bool bottom);
  void setColumnSort(int column, bool sortable);
  void setColumnRightLineVisible(int column, bool visible);
  void setTextPadding(int column, const QPoint &padding, int alignment);
  void setIndicatorPadding(int column, const QPoint &padding, int alignment);
  void sortColumn(int column, bool set);
  bool inCheckBoxRect(const QModelIndex &index, const QPoint &pos) override;

  bool isChecked() const { return checked; }
  int checkBoxState() const { return checkBox.state; }

 public slots:
  virtual void slotUpdateCheckBox();

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void selectionChanged(const QItemSelection &selected,
                        const QItemSelection &deselected) override;
  void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

 private:
  int columnAt(const QPoint &pos) const;
  void repaintCheckBox();

  bool checked = false;
  bool topLineVisible = false;
  bool bottomLineVisible = true;
  QImageHelper sortImage;
  mutable ZephCheckBox checkBox;
  bool checkBoxEnabled = true;
  QPoint checkBoxPaddingLeft;
};

class QTESSELLA_EXPORT ZephTableView : public CustomTableView {
  Q_OBJECT

 public:
  explicit ZephTableView(QWidget *parent = nullptr);
};

class QTESSELLA_EXPORT ZephTableViewWidget : public ZephTableView {
  Q_OBJECT

 public:
  explicit ZephTableViewWidget(QWidget *parent = nullptr);

  bool isDragableRect(QMouseEvent *event);
  void setMouseRelease() { dragging = false; }

 signals:
  void signalDragFile();

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  bool dragging = false;
  QModelIndexList selectedRows;
};

class QTESSELLA_EXPORT ZephTableViewEx : public ZephTableView {
  Q_OBJECT

 public:
  explicit ZephTableViewEx(QWidget *parent = nullptr);

 signals:
  void signalMousePressed(ZephTableViewEx *obj, QPoint pos);
  void signalMouseReleased(ZephTableViewEx *obj, QPoint pos);
  void signalMouseMoved(ZephTableViewEx *obj, QPoint pos);
  void signalMouseLeave(ZephTableViewEx *obj);
  void signalMouseEnter(ZephTableViewEx *obj);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
};
