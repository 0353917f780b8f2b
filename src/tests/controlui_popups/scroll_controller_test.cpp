// The overlay scroll bar: mirroring without echo, placement, header margins, handle colours,
// and areas that go away while monitored.
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include "controlUI/scroll_controller.h"

namespace {

QListWidget *listWithRows(QWidget *parent, int rows) {
  auto *list = new QListWidget(parent);
  list->resize(300, 200);
  for (int i = 0; i < rows; ++i) list->addItem(QStringLiteral("row %1").arg(i));
  return list;
}

void sendEnterLeave(QWidget *widget, QEvent::Type type) {
  if (type == QEvent::Enter) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
  }
}

// A shown window holding one monitored list of `rows` rows.
struct MonitoredList {
  explicit MonitoredList(int rows) : list(listWithRows(&window, rows)) {
    window.resize(400, 300);
    controller.addMonitorWidget(list);
    window.show();
  }
  QScrollBar *bar() const { return controller.overlayBar(list); }

  QWidget window;
  QListWidget *list;
  ScrollController controller{nullptr};
};

}  // namespace

class ScrollControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void addingTwiceOrNullChangesNothing();
  void listThatFitsNeverShowsItsBar();
  void growingRangeShowsTheBarUntilThePointerLeaves();
  void barsMirrorBothWaysWithoutEcho();
  void placement_data();
  void placement();
  void headerMargins();
  void handleColours();
  void removedAreaNoLongerFollows();
  void destroyedAreaIsForgotten();
};

void ScrollControllerTest::addingTwiceOrNullChangesNothing() {
  QWidget window;
  QListWidget *list = listWithRows(&window, 50);
  ScrollController controller(nullptr);
  controller.addMonitorWidget(nullptr);
  controller.addMonitorWidget(list);
  QScrollBar *bar = controller.overlayBar(list);
  controller.addMonitorWidget(list);
  QCOMPARE(controller.overlayBar(list), bar);
  QCOMPARE(list->findChildren<QScrollBar *>(Qt::FindDirectChildrenOnly).count(bar), 1);
  QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void ScrollControllerTest::listThatFitsNeverShowsItsBar() {
  MonitoredList shown(2);
  QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
  QListWidget *list = shown.list;
  ScrollController &controller = shown.controller;
  QScrollBar *bar = controller.overlayBar(list);
  QVERIFY(!bar->isVisible());
  sendEnterLeave(list, QEvent::Enter);
  QVERIFY(!bar->isVisible());
}

void ScrollControllerTest::growingRangeShowsTheBarUntilThePointerLeaves() {
  MonitoredList shown(1);
  QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
  QListWidget *list = shown.list;
  ScrollController &controller = shown.controller;
  QScrollBar *bar = controller.overlayBar(list);
  QVERIFY(!bar->isVisible());
  for (int i = 0; i < 60; ++i) list->addItem(QStringLiteral("more %1").arg(i));
  QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
  QCOMPARE(bar->maximum(), list->verticalScrollBar()->maximum());
  QVERIFY(bar->isVisible());
  sendEnterLeave(list, QEvent::Leave);
  QVERIFY(!bar->isVisible());
  sendEnterLeave(list, QEvent::Enter);
  QVERIFY(bar->isVisible());
}

void ScrollControllerTest::barsMirrorBothWaysWithoutEcho() {
  MonitoredList shown(100);
  QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
  QListWidget *list = shown.list;
  ScrollController &controller = shown.controller;
  QScrollBar *bar = controller.overlayBar(list);
  QScrollBar *native = list->verticalScrollBar();
  QVERIFY(native->maximum() > 10);
  QSignalSpy barMoves(bar, &QScrollBar::valueChanged);
  QSignalSpy nativeMoves(native, &QScrollBar::valueChanged);
  bar->setValue(7);  // dragging the overlay scrolls the content
  QCOMPARE(native->value(), 7);
  QCOMPARE(barMoves.count(), 1);
  QCOMPARE(nativeMoves.count(), 1);
  native->setValue(3);  // scrolling the content moves the overlay
  QCOMPARE(bar->value(), 3);
  QCOMPARE(barMoves.count(), 2);
  QCOMPARE(nativeMoves.count(), 2);
  QTest::keyClick(list->viewport(), Qt::Key_End);
  QCOMPARE(bar->value(), native->value());
}

void ScrollControllerTest::placement_data() {
  QTest::addColumn<bool>("rightLine");
  QTest::addColumn<QRect>("geometry");
  QTest::newRow("right line kept") << true << QRect(294, 0, 5, 199);
  QTest::newRow("no right line") << false << QRect(295, 0, 5, 200);
}

void ScrollControllerTest::placement() {
  QFETCH(bool, rightLine);
  QFETCH(QRect, geometry);
  QWidget window;
  QListWidget *list = listWithRows(&window, 100);
  list->resize(200, 100);
  ScrollController controller(nullptr);
  controller.showRightLine(rightLine);
  controller.addMonitorWidget(list);
  window.resize(400, 300);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  list->resize(300, 200);  // the resize reaches the bar through the filter
  QCOMPARE(controller.overlayBar(list)->geometry(), geometry);
}

void ScrollControllerTest::headerMargins() {
  QWidget window;
  QStandardItemModel model(100, 3);
  auto *table = new QTableView(&window);
  table->setModel(&model);
  table->horizontalHeader()->setFixedHeight(24);
  table->resize(300, 200);
  auto *tree = new QTreeView(&window);
  tree->setModel(&model);
  tree->header()->setFixedHeight(30);
  tree->setHeaderHidden(true);
  tree->resize(300, 200);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  ScrollController controller(nullptr);
  controller.addMonitorWidget(table);
  controller.addMonitorWidget(tree);
  QVERIFY(controller.overlayBar(table)->styleSheet().contains(QStringLiteral("margin:24px,")));
  QScrollBar *treeBar = controller.overlayBar(tree);
  QVERIFY(treeBar->styleSheet().contains(QStringLiteral("margin:0px,")));
  QCOMPARE(treeBar->contentsMargins().top(), 30);
}

void ScrollControllerTest::handleColours() {
  MonitoredList shown(100);
  QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
  QListWidget *list = shown.list;
  ScrollController &controller = shown.controller;
  QScrollBar *bar = controller.overlayBar(list);
  bar->show();
  const auto colour = [bar] {
    return bar->styleSheet().section(QStringLiteral("background-color:"), 2, 2).left(7);
  };
  QCOMPARE(colour(), QStringLiteral("#DCDEE4"));
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 5));
  QCOMPARE(colour(), QStringLiteral("#A0A6B4"));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(2, 5));
  QCOMPARE(colour(), QStringLiteral("#C0C4CE"));
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 5));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(60, 5));  // released outside the bar
  QCOMPARE(colour(), QStringLiteral("#DCDEE4"));
}

void ScrollControllerTest::removedAreaNoLongerFollows() {
  MonitoredList shown(100);
  QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
  QListWidget *list = shown.list;
  ScrollController &controller = shown.controller;
  QScrollBar *bar = controller.overlayBar(list);
  controller.removeMonitorWidget(list);
  controller.removeMonitorWidget(nullptr);
  list->verticalScrollBar()->setValue(9);
  QCOMPARE(bar->value(), 0);
  bar->setValue(4);
  QCOMPARE(list->verticalScrollBar()->value(), 9);
}

void ScrollControllerTest::destroyedAreaIsForgotten() {
  QWidget window;
  window.resize(400, 300);
  QListWidget *gone = listWithRows(&window, 100);
  QListWidget *kept = listWithRows(&window, 100);
  ScrollController controller(nullptr);
  controller.addMonitorWidget(gone);
  controller.addMonitorWidget(kept);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  delete gone;
  QCOMPARE(controller.overlayBar(gone), nullptr);
  // The walks over the monitored areas only meet live ones.
  kept->verticalScrollBar()->setValue(5);
  QCOMPARE(controller.overlayBar(kept)->value(), 5);
  for (int i = 0; i < 20; ++i) kept->addItem(QStringLiteral("extra"));
  QTRY_COMPARE(controller.overlayBar(kept)->maximum(), kept->verticalScrollBar()->maximum());
  controller.overlayBar(kept)->setValue(2);
  QCOMPARE(kept->verticalScrollBar()->value(), 2);
}

QTEST_MAIN(ScrollControllerTest)
#include "scroll_controller_test.moc"
