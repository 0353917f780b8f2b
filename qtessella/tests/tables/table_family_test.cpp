// The finished table: the check-all box, the sort arrow, the drag signal, the event reports and
// the delegate's row background.
#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

#include "qtessella/ZephTableView.h"
#include "support/sprite_fixture.h"
#include "table_tests.h"

namespace {

// A delegate whose whole cell is a drag area.
class DragDelegate : public BaseItemDelegate {
 public:
  using BaseItemDelegate::BaseItemDelegate;
  bool inDragableRect(const QRect &, QMouseEvent *, const QModelIndex &) override { return true; }
};

template <typename View>
struct Family {
  View view;
  BaseTableModel model{nullptr, 3};
  ZephHeaderView *header = new ZephHeaderView(Qt::Horizontal);

  explicit Family(int rows) {
    for (int row = 0; row < rows; ++row) model.insertRows(new BaseModelItem(nullptr), row, 1);
    header->addHeaderColumn(0, QString());
    header->addHeaderColumn(1, QStringLiteral("Name"));
    header->addHeaderColumn(2, QStringLiteral("Size"));
    view.setBaseModel(&model, nullptr);
    view.setBaseHeader(header);
    view.resize(400, 300);
    view.show();
  }
};

QPoint checkAllBox() { return QPoint(27, 13); }

}  // namespace

class TableFamilyTest : public QObject {
  Q_OBJECT

 private slots:
  void checkAllBoxFollowsTheSelection() {
    Family<ZephTableView> table(3);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    ZephHeaderView *header = table.header;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, checkAllBox());
    QCOMPARE(table.view.selectionModel()->selectedRows().size(), 3);
    QVERIFY(header->isChecked());
    QCOMPARE(header->checkBoxState(), 4);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, checkAllBox());
    QVERIFY(!table.view.selectionModel()->hasSelection());
    QCOMPARE(header->checkBoxState(), 0);

    QItemSelectionModel *selection = table.view.selectionModel();
    for (int row = 0; row < 3; ++row) {
      selection->select(table.model.index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QVERIFY(header->isChecked());
    selection->select(table.model.index(1, 0),
                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    QVERIFY(!header->isChecked());

    header->enableCheckBox(false);
    QImage image(header->size(), QImage::Format_ARGB32);
    header->render(&image);
    QCOMPARE(header->checkBoxState(), 3);
  }

  void sortArrowOnlyInTheSortColumnAndOnlyWhenSortable() {
    Family<ZephTableView> table(2);
    table.view.setSortingEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    ZephHeaderView *header = table.header;
    header->setColumnSort(2, false);
    header->setSortIndicator(1, Qt::AscendingOrder);
    const int x2 = header->sectionPosition(2) + header->sectionSize(2) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x2, 15));
    QCOMPARE(header->sortIndicatorSection(), 1);  // the unsortable column changed nothing

    QImage image(header->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    header->render(&image);
    // The arrow's 14 x 14 box ends 9 px left of the section's last pixel column.
    const int right = header->sectionPosition(1) + header->sectionSize(1) - 1;
    const QRect arrowBox(right - 9 - 13, 8, 14, 14);
    bool arrow = false;
    for (int y = arrowBox.top(); y <= arrowBox.bottom(); ++y) {
      for (int x = arrowBox.left(); x <= arrowBox.right(); ++x) {
        arrow = arrow || qtessella_test::sameColour(image.pixelColor(x, y),
                                                    QColor(0x8E, 0x9A, 0xA9), 40);
      }
    }
    QVERIFY(arrow);
  }

  void pressOnASelectedRowDrags() {
    Family<ZephTableViewWidget> table(3);
    auto *delegate = new DragDelegate(&table.view);
    table.view.setItemDelegate(delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.view.selectRow(1);
    QSignalSpy drags(&table.view, &ZephTableViewWidget::signalDragFile);
    const QPoint onRow(200, table.view.visualRect(table.model.index(1, 2)).center().y());
    QWidget *viewport = table.view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onRow);
    for (int step = 1; step <= 3; ++step) {
      QMouseEvent move(QEvent::MouseMove, QPointF(onRow + QPoint(0, 30 * step)),
                       viewport->mapToGlobal(QPointF(onRow + QPoint(0, 30 * step))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
    }
    QCOMPARE(drags.count(), 3);
    QCOMPARE(table.view.selectionModel()->selectedRows().size(), 1);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onRow);
  }

  void eventReportsIncludeTheReleasedButton() {
    Family<ZephTableViewEx> table(2);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QSignalSpy pressed(&table.view, &ZephTableViewEx::signalMousePressed);
    QSignalSpy released(&table.view, &ZephTableViewEx::signalMouseReleased);
    QSignalSpy moved(&table.view, &ZephTableViewEx::signalMouseMoved);
    QWidget *viewport = table.view.viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), viewport->mapToGlobal(QPointF(30, 30)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.first().at(1).toPoint(), QPoint(40, 50));
  }

  void delegatePaintsSelectedRowsAndSetsTheirBox() {
    BaseItemDelegate delegate;
    BaseModelItem item(nullptr);
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State_Selected;
    delegate.paintItem(&painter, option, &item);
    QCOMPARE(item.checkBox.state, 4);
    QCOMPARE(image.pixelColor(5, 5), QColor(0xF0, 0xF4, 0xF8));
    option.state = QStyle::State_None;
    delegate.paintItem(&painter, option, &item);
    QCOMPARE(item.checkBox.state, 0);
    painter.end();
    QMetaObject::invokeMethod(&delegate, "slotSkinChanged",
                              Q_ARG(QBrush, QBrush(QColor(0x3b, 0xac, 0xa2))));
    QCOMPARE(delegate.selectedColor(), QColor(0xe5, 0xf3, 0xf2));
    QCOMPARE(delegate.hoverColor(), QColor(0xe5, 0xf3, 0xf2));
    BaseModelItem copy(item);
    QVERIFY(copy.userData == nullptr);
  }
};

int runTableFamilyTests(int argc, char **argv) {
  TableFamilyTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "table_family_test.moc"
