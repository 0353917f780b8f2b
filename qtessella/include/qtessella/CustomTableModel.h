// The base layer of the library's tables: a model over shared row items that records each
// row's last mouse event, a delegate with hit-test hooks, and a header view with per-column
// records that scales its columns with its width.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QMap>
#include <QMetaType>
#include <QPoint>
#include <QSharedPointer>
#include <QStyledItemDelegate>

#include "qtessella/qtessella_export.h"

class QMouseEvent;

// One mouse event as the table views keep it per row.
struct QTESSELLA_EXPORT mevent {
  int button = 0;
  int type = 0;
  QPoint pos;
};
Q_DECLARE_METATYPE(mevent)

class QTESSELLA_EXPORT CustomModelItem {
 public:
  virtual ~CustomModelItem();

  static constexpr int kHovered = 2;
  int flags = 1;
  mevent mouse;
};

class QTESSELLA_EXPORT CustomTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  CustomTableModel(QObject *parent, int columnCount);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

  // Appends `count` rows at the end, all showing this one item (one shared owner).
  virtual bool insertRowItems(CustomModelItem *item, int row, int count,
                              const QModelIndex &parent = QModelIndex());
  virtual bool insertRowItem(CustomModelItem *item);
  virtual CustomModelItem *itemFromIndex(const QModelIndex &index) const;
  virtual CustomModelItem *itemFromRow(int row) const;

  void setModelData(QList<QSharedPointer<CustomModelItem>> &items);
  QList<QSharedPointer<CustomModelItem>> getModelData() const { return items; }
  QModelIndexList totalModelIndex() const;
  void reset();
  void emitRowChanged(const QModelIndex &index);
  void emitRowChanged(int row);
  void resetHover();

  static void registerMeventType();

 protected slots:
  void slotRowEntered(QModelIndex current);
  void slotMouseLeave();

 protected:
  QList<QSharedPointer<CustomModelItem>> items;
  QModelIndex hoverIndex;
  int columnTotal = 0;
};

class QTESSELLA_EXPORT CustomItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit CustomItemDelegate(QObject *parent = nullptr);

  virtual bool invalidRect(const QRect &rect, QMouseEvent *event, const QModelIndex &index);
  virtual bool inCheckBoxRect(const QRect &rect, const QPoint &pos) const;
  virtual bool inDragableRect(const QRect &rect, QMouseEvent *event, const QModelIndex &index);

 signals:
  void signalRightButtonClicked(QModelIndex index);
  void signalLeftButtonDbClicked(QModelIndex index);
  void signalInvalidRect();
};

struct QTESSELLA_EXPORT coldata {
  bool sortable = true;
  bool rightLineVisible = true;
  int textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  int indicatorAlignment = Qt::AlignRight | Qt::AlignVCenter;
  int mouseState = 0;
  int width = 0;
  QString text;
  QPoint textPadding{0, 0};
  QPoint indicatorPadding{8, 0};
};

class QTESSELLA_EXPORT CustomHeaderView : public QHeaderView {
  Q_OBJECT

 public:
  CustomHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

  void addHeaderColumn(int column, const QString &text);
  void setColumnText(int column, const QString &text);
  void resizeSection(int column, int size);
  void resetSectionSize();
  void autoResizeSection();
  void setHeaderBackground(const QColor &color) { backgroundColor = color; }
  void showCheckBox(bool show) { checkBoxVisible = show; }
  void setClickable(bool clickable);
  void setResizeMode(int column, QHeaderView::ResizeMode mode);
  virtual bool inCheckBoxRect(const QModelIndex &index, const QPoint &pos);

  // The record of a column; a column never added gets one with the defaults and no title.
  coldata &column(int number) { return columnTable[number]; }

 public slots:
  void slotSortIndicatorChanged(int logicalIndex, Qt::SortOrder order);

 protected:
  void leaveEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

  QColor textColorNormal{0x60, 0x6E, 0x80};
  QColor textColorHover{0x8E, 0x9A, 0xA9};
  QColor textColorPressed{0x60, 0x6E, 0x80};
  QColor topLineColor{0xF0, 0xF4, 0xF8};
  QColor bottomLineColor{0xF0, 0xF4, 0xF8};
  QColor backgroundColor{0xff, 0xff, 0xff};
  bool checkBoxVisible = true;
  bool atConfiguredWidths = true;
  int sortIndicatorColumn = -1;
  QMap<int, coldata> columnTable;
};
