// The base table view: row tints, check-box toggling, the clamped rubber band and the right
// click below the rows.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "qtessella/CustomTableModel.h"
#include "qtessella/CustomTableView.h"
#include "support/sprite_fixture.h"
#include "table_tests.h"

namespace {

struct Table {
  CustomTableView view;
  CustomTableModel model{nullptr, 3};
  CustomHeaderView *header = new CustomHeaderView(Qt::Horizontal);

  explicit Table(int rows) {
    for (int row = 0; row < rows; ++row) model.insertRowItems(new CustomModelItem, row, 1);
    view.setBaseModel(&model, nullptr);
    view.setBaseHeader(header);
    view.resize(400, 300);
    view.show();
  }
};

QPoint inCheckBox(CustomTableView &view, int row) {
  const QRect cell = view.visualRect(view.model()->index(row, 0));
  return QPoint(cell.left() + 20, cell.center().y());
}

}  // namespace

class TableViewTest : public QObject {
  Q_OBJECT

 private slots:
  void newViewDefaultsAndRowTints() {
    Table table(3);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QCOMPARE(table.view.defaultRowHeight(), 40);
    QVERIFY(!table.view.showGrid());
    QCOMPARE(table.view.selectionBehavior(), QAbstractItemView::SelectRows);
    table.view.setRowHeight(-5);
    QCOMPARE(table.view.defaultRowHeight(), 40);
    QImage image(table.view.viewport()->size(), QImage::Format_ARGB32);
    table.view.viewport()->render(&image);
    QCOMPARE(image.pixelColor(200, 20), QColor(0xF6, 0xF9, 0xFC));
    QCOMPARE(image.pixelColor(200, 60), QColor(0xff, 0xff, 0xff));
  }

  void checkBoxAreaTogglesOnlyItsRow() {
    Table table(3);
    table.view.showCheckBox(true);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QWidget *viewport = table.view.viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inCheckBox(table.view, 0));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inCheckBox(table.view, 2));
    QItemSelectionModel *selection = table.view.selectionModel();
    QVERIFY(selection->isRowSelected(0, {}));
    QVERIFY(!selection->isRowSelected(1, {}));
    QVERIFY(selection->isRowSelected(2, {}));
    QVERIFY(!table.view.band()->isVisible());  // a press on column 0 starts no band
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inCheckBox(table.view, 0));
    QVERIFY(!selection->isRowSelected(0, {}));
    QVERIFY(selection->isRowSelected(2, {}));
  }

  void bandIsClampedBelowTheHeader() {
    Table table(3);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.view.updateSelectedRect(QRect(QPoint(-50, -50), QPoint(900, 900)));
    const int headerHeight = table.header->height();
    QCOMPARE(table.view.selectedRect(),
             QRect(QPoint(-1, headerHeight - 1),
                   QPoint(table.view.width() + 1, table.view.height() + 1)));
    QWidget *viewport = table.view.viewport();
    const QPoint start(200, 10);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 90), viewport->mapToGlobal(QPointF(250, 90)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QVERIFY(table.view.band()->isVisible());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(250, 90));
    QVERIFY(!table.view.band()->isVisible());
  }

  void rightClickBelowTheRowsClearsAndAsksForAMenu() {
    Table table(2);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.view.selectRow(0);
    QSignalSpy menu(&table.view, &CustomTableView::signalContextMenu);
    QSignalSpy header(&table.view, &CustomTableView::signalUpdateHeaderCheckBox);
    QTest::mouseClick(table.view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
    QVERIFY(!table.view.selectionModel()->hasSelection());
    QCOMPARE(menu.count(), 1);
    QVERIFY(!menu.first().at(1).toModelIndex().isValid());
    QCOMPARE(header.count(), 1);
  }

  void mouseRecordReachesTheRowItem() {
    Table table(2);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QTest::mousePress(table.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    QCOMPARE(table.model.itemFromRow(1)->mouse.type, int(QEvent::MouseButtonPress));
    QCOMPARE(table.model.itemFromRow(1)->mouse.pos, QPoint(100, 50));
    QTest::mouseRelease(table.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    QCOMPARE(table.model.itemFromRow(1)->mouse.type, 0);
  }
};

int runTableViewTests(int argc, char **argv) {
  TableViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "table_view_test.moc"
