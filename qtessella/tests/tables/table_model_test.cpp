// The table model over shared row items, its hover bit and row signals, and the header's
// proportional column sizing.
#include <QApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include "qtessella/CustomTableModel.h"
#include "table_tests.h"

namespace {

// Counts its own destruction, to see who owns it.
struct CountedItem : CustomModelItem {
  explicit CountedItem(int *deleted) : deleted(deleted) {}
  ~CountedItem() override { ++*deleted; }
  int *deleted;
};

}  // namespace

class TableModelTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsShareOneOwnerForOneItem() {
    int deleted = 0;
    {
      CustomTableModel model(nullptr, 3);
      auto *item = new CountedItem(&deleted);
      QVERIFY(model.insertRowItems(item, 0, 3));
      QCOMPARE(model.rowCount(), 3);
      QCOMPARE(model.itemFromRow(2), item);
      QVERIFY(model.removeRows(0, 2));
      QCOMPARE(deleted, 0);  // the last row still shows it
    }
    QCOMPARE(deleted, 1);  // deleted exactly once
  }

  void rowsAndRoles() {
    CustomTableModel model(nullptr, 5);
    auto *first = new CustomModelItem;
    auto *second = new CustomModelItem;
    model.insertRowItems(first, 0, 1);
    model.insertRowItem(second);
    QCOMPARE(model.itemFromRow(0), second);
    QCOMPARE(model.itemFromRow(1), first);
    QVERIFY(model.itemFromRow(2) == nullptr);
    QVERIFY(!model.removeRows(0, 0));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, 3), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).value<void *>(),
             static_cast<void *>(first));
    QVERIFY(model.setData(model.index(1, 0), 42, Qt::EditRole));
    mevent click{1, 2, QPoint(7, 8)};
    QVERIFY(model.setData(model.index(1, 2), QVariant::fromValue(click), Qt::UserRole));
    QCOMPARE(first->mouse.pos, QPoint(7, 8));
    QCOMPARE(first->mouse.type, 2);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.emitRowChanged(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(1, 4));
  }

  void hoverBitFollowsTheEnteredRow() {
    struct Probe : CustomTableModel {
      using CustomTableModel::CustomTableModel;
      using CustomTableModel::slotMouseLeave;
      using CustomTableModel::slotRowEntered;
    } model(nullptr, 2);
    auto *a = new CustomModelItem;
    auto *b = new CustomModelItem;
    model.insertRowItems(a, 0, 1);
    model.insertRowItems(b, 1, 1);
    model.slotRowEntered(model.index(0, 0));
    QCOMPARE(a->flags & CustomModelItem::kHovered, CustomModelItem::kHovered);
    model.slotRowEntered(model.index(1, 1));
    QCOMPARE(a->flags & CustomModelItem::kHovered, 0);
    QCOMPARE(b->flags & CustomModelItem::kHovered, CustomModelItem::kHovered);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.slotMouseLeave();
    QCOMPARE(b->flags & CustomModelItem::kHovered, 0);
    QCOMPARE(changed.count(), 1);
  }

  void headerScalesColumnsAroundItsDesignWidth() {
    QStandardItemModel columns(1, 3);
    CustomHeaderView header(Qt::Horizontal);
    header.setModel(&columns);
    header.addHeaderColumn(0, QString());
    header.addHeaderColumn(1, QStringLiteral("Name"));
    header.addHeaderColumn(2, QStringLiteral("Size"));
    QVERIFY(!header.column(0).rightLineVisible);
    header.resizeSection(0, 40);
    header.resizeSection(1, 100);
    header.resizeSection(2, 60);
    header.setMinimumWidth(200);
    header.resize(202, 30);
    header.show();
    QCOMPARE(header.sectionSize(1), 100);
    header.resize(400, 30);
    QCOMPARE(header.sectionSize(0), 40);  // the check-all column keeps its width
    QCOMPARE(header.sectionSize(1), 200);
    QCOMPARE(header.sectionSize(2), 120);
    header.resize(201, 30);
    QCOMPARE(header.sectionSize(1), 100);
    QCOMPARE(header.column(7).text, QString());  // looked up, never added: no title
  }
};

int runTableModelTests(int argc, char **argv) {
  TableModelTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "table_model_test.moc"
