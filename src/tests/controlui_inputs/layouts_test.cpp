// Line and flow layouts, and the multi-page widget with its indicators.
#include <QRegularExpression>
#include <QSignalSpy>

#include "controlUI/flow_layout.h"
#include "controlUI/line_layout.h"
#include "controlUI/multiple_pages_widget.h"
#include "controlUI/multiple_pages_widget_tab.h"
#include "input_fixture.h"
#include "qtessella/QPushButtonSc.h"

using namespace controlui_test;

namespace {

QWidget *fixed(QWidget *parent, int width, int height) {
  auto *widget = new QWidget(parent);
  widget->setFixedSize(width, height);
  return widget;
}

// A widget that any geometry fits, with a chosen size hint.
class Hinted : public QWidget {
 public:
  Hinted(QWidget *parent, QSize hint) : QWidget(parent), hint_(hint) {}
  QSize sizeHint() const override { return hint_; }

 private:
  QSize hint_;
};

// Which tabs show the active pill.
QList<bool> activeTabs(const QMultiplePagesWidget &pages) {
  QList<bool> active;
  for (int i = 0; i < pages.count(); ++i) active << pages.tab(i)->isActive();
  return active;
}

}  // namespace

class LayoutsTest : public QObject {
  Q_OBJECT

 private slots:
  void flowWrapsAtTheLastColumn();
  void flowEdgeCases();
  void lineHeightsAndCentring();
  void multiPageStartsEmpty();
  void multiPageButtons();
  void multiPageInsertKeepsCurrent();
  void multiPageRemoveBookkeeping();
  void multiPageTabClicksAndOffsets();
  void tabReversesMidAnimation();
};

void LayoutsTest::flowWrapsAtTheLastColumn() {
  QWidget host;
  FlowLayout flow(0, 0, 10);
  QWidget *a = fixed(&host, 50, 20);
  QWidget *b = fixed(&host, 50, 20);
  flow.addWidget(a);
  flow.addWidget(b);
  // 0 + 50 + 50 = 100 > 99, the last usable column of a 100 px line: the second wraps.
  QCOMPARE(flow.heightForWidth(100), 20 + 10 + 20);
  QCOMPARE(flow.heightForWidth(101), 20);
  flow.setGeometry(QRect(0, 0, 100, 50));
  QCOMPARE(b->geometry(), QRect(0, 30, 50, 20));
  flow.setGeometry(QRect(0, 0, 101, 50));
  QCOMPARE(b->geometry(), QRect(50, 0, 50, 20));
  QVERIFY(flow.hasHeightForWidth());
  QCOMPARE(flow.expandingDirections(), Qt::Orientations());
  // Insert at the front; the next plain add appends again.
  QWidget *first = fixed(&host, 10, 10);
  QWidget *last = fixed(&host, 10, 10);
  flow.insertWidget(0, first);
  flow.addWidget(last);
  QCOMPARE(flow.itemAt(0)->widget(), first);
  QCOMPARE(flow.itemAt(3)->widget(), last);
  QCOMPARE(flow.itemAt(4), nullptr);
  QCOMPARE(flow.takeAt(-1), nullptr);
}

void LayoutsTest::flowEdgeCases() {
  FlowLayout empty(5, 4, 4);
  QCOMPARE(empty.heightForWidth(100), 10);
  QCOMPARE(empty.minimumSize(), QSize(-1 + 10, -1 + 10));
  QWidget host;
  FlowLayout flow(0, 6, 0);
  QWidget *wide = fixed(&host, 150, 20);
  QWidget *hidden = fixed(&host, 30, 20);
  QWidget *next = fixed(&host, 20, 20);
  hidden->hide();
  flow.addWidget(wide);
  flow.addWidget(hidden);
  flow.addWidget(next);
  flow.setGeometry(QRect(0, 0, 100, 100));
  QCOMPARE(wide->geometry(), QRect(0, 0, 150, 20));  // never wrapped, overflows
  // The hidden item is 0 x 0 and wraps like any other, and still adds its spacing.
  QCOMPARE(next->geometry(), QRect(0 + 6, 20, 20, 20));
  flow.setSpacing(2, 3);
  QCOMPARE(flow.horizontalSpacing(), 2);
  QCOMPARE(flow.verticalSpacing(), 3);
}

void LayoutsTest::lineHeightsAndCentring() {
  QWidget host;
  auto *lines = new LineLayout(8, 30, false, true);
  host.setLayout(lines);
  QWidget *narrow = new Hinted(nullptr, QSize(60, 12));
  lines->insertWidget(0, narrow);
  QCOMPARE(narrow->parentWidget(), &host);
  lines->insertWidget(1, fixed(nullptr, 100, 12));
  lines->insertWidget(2, fixed(nullptr, 100, 12));
  QCOMPARE(lines->heightForWidth(100), 30 + 8 + 30 + 8 + 30);
  QCOMPARE(lines->minimumSize().height(), 30 + 2 * 8);
  lines->setGeometry(QRect(0, 0, 100, 200));
  QCOMPARE(narrow->geometry(), QRect(20, 0, 60, 30));
  // A hidden widget takes no line and no spacing.
  lines->itemAt(1)->widget()->hide();
  QCOMPARE(lines->heightForWidth(100), 30 + 8 + 30);
  lines->setVerticalSpacing(2);
  QCOMPARE(lines->getVerticalSpacing(), 2);

  QWidget filled;
  LineLayout fill(0, 0, true, true);
  QWidget *item = fixed(&filled, 60, 12);
  fill.addWidget(item);
  fill.setGeometry(QRect(0, 0, 100, 50));
  QCOMPARE(item->geometry().width(), 60);  // a fixed widget keeps its width
  QWidget *stretchy = new QWidget(&filled);
  stretchy->setMinimumSize(10, 12);
  fill.addWidget(stretchy);
  fill.setGeometry(QRect(0, 0, 100, 50));
  QCOMPARE(stretchy->geometry(), QRect(0, 12, 100, 12));
  LineLayout none(4, 0, false, false);
  QCOMPARE(none.heightForWidth(100), -4);  // top + bottom - spacing
}

void LayoutsTest::multiPageStartsEmpty() {
  QMultiplePagesWidget pages;
  QCOMPARE(pages.count(), 0);
  QCOMPARE(pages.currentIndex(), -1);
  QVERIFY(pages.previousPageButton()->isHidden());
  QVERIFY(pages.nextPageButton()->isHidden());
  QCOMPARE(pages.tabStrip()->layout()->count(), 0);
  QSignalSpy changed(&pages, &QMultiplePagesWidget::currentChanged);
  QWidget *first = new QWidget;
  QCOMPARE(pages.addWidget(first), 0);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.first().first().toInt(), 0);
  QCOMPARE(pages.currentWidget(), first);
  QCOMPARE(activeTabs(pages), QList<bool>{true});
  QVERIFY(pages.previousPageButton()->isHidden());
  QVERIFY(pages.nextPageButton()->isHidden());
  QCOMPARE(pages.property("count").toInt(), 1);
}

void LayoutsTest::multiPageButtons() {
  QMultiplePagesWidget pages;
  for (int i = 0; i < 3; ++i) pages.addWidget(new QWidget);
  QVERIFY(pages.previousPageButton()->isHidden());
  QVERIFY(!pages.nextPageButton()->isHidden());
  QTest::mouseClick(pages.nextPageButton(), Qt::LeftButton);
  QCOMPARE(pages.currentIndex(), 1);
  QVERIFY(!pages.previousPageButton()->isHidden());
  QVERIFY(!pages.nextPageButton()->isHidden());
  QTest::mouseClick(pages.nextPageButton(), Qt::LeftButton);
  QCOMPARE(pages.currentIndex(), 2);
  QVERIFY(!pages.previousPageButton()->isHidden());
  QVERIFY(pages.nextPageButton()->isHidden());
  QTest::mouseClick(pages.previousPageButton(), Qt::LeftButton);
  QCOMPARE(pages.currentIndex(), 1);
  QCOMPARE(activeTabs(pages), (QList<bool>{false, true, false}));
  pages.setCurrentIndex(7);  // out of range: ignored
  QCOMPARE(pages.currentIndex(), 1);
  QWidget stranger;
  QTest::ignoreMessage(QtWarningMsg,
                       QRegularExpression("QMultiplePagesWidget::setCurrentWidget: widget .* "
                                          "not contained in QMultiplePagesWidget"));
  pages.setCurrentWidget(&stranger);
  QCOMPARE(pages.currentIndex(), 1);
}

void LayoutsTest::multiPageInsertKeepsCurrent() {
  QMultiplePagesWidget pages;
  QWidget *a = new QWidget, *b = new QWidget, *c = new QWidget;
  pages.addWidget(a);
  pages.addWidget(b);
  pages.setCurrentWidget(b);
  QSignalSpy changed(&pages, &QMultiplePagesWidget::currentChanged);
  QCOMPARE(pages.insertWidget(0, c), 0);
  QCOMPARE(pages.currentWidget(), b);
  QCOMPARE(pages.currentIndex(), 2);
  QCOMPARE(changed.count(), 0);
  QCOMPARE(pages.activeTab(), 2);
  QCOMPARE(activeTabs(pages), (QList<bool>{false, false, true}));
  QWidget *d = new QWidget;
  QCOMPARE(pages.insertWidget(99, d), 3);  // beyond the count: appended
  QCOMPARE(pages.widget(3), d);
  QCOMPARE(activeTabs(pages), (QList<bool>{false, false, true, false}));
}

void LayoutsTest::multiPageRemoveBookkeeping() {
  QMultiplePagesWidget pages;
  QList<QWidget *> page;
  for (int i = 0; i < 4; ++i) {
    page << new QWidget;
    pages.addWidget(page.last());
  }
  pages.setCurrentIndex(2);
  QSignalSpy removed(&pages, &QMultiplePagesWidget::widgetRemoved);
  QSignalSpy changed(&pages, &QMultiplePagesWidget::currentChanged);
  pages.removeWidget(page[0]);  // before the current page
  QCOMPARE(pages.currentWidget(), page[2]);
  QCOMPARE(activeTabs(pages), (QList<bool>{false, true, false}));
  QCOMPARE(removed.count(), 1);
  QCOMPARE(removed.first().first().toInt(), 0);
  QVERIFY(page[0]->isHidden());  // hidden, not deleted
  pages.removeWidget(page[2]);  // the current page: the one now at its index follows
  QCOMPARE(pages.currentWidget(), page[3]);
  QCOMPARE(activeTabs(pages), (QList<bool>{false, true}));
  pages.removeWidget(page[3]);  // the last page: the one before it follows
  QCOMPARE(pages.currentWidget(), page[1]);
  QCOMPARE(activeTabs(pages), QList<bool>{true});
  QWidget stranger;
  pages.removeWidget(&stranger);
  QCOMPARE(pages.count(), 1);
  changed.clear();
  pages.removeWidget(page[1]);
  QCOMPARE(pages.count(), 0);
  QCOMPARE(pages.activeTab(), -1);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.first().first().toInt(), -1);
  QVERIFY(pages.previousPageButton()->isHidden() && pages.nextPageButton()->isHidden());
}

void LayoutsTest::multiPageTabClicksAndOffsets() {
  QMultiplePagesWidget pages;
  for (int i = 0; i < 3; ++i) pages.addWidget(new QWidget);
  pages.resize(400, 300);
  pages.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pages));
  QCOMPARE(pages.previousPageButton()->pos(), QPoint(30, (300 - 48) / 2));
  QCOMPARE(pages.nextPageButton()->pos(), QPoint(400 - 48 - 30, (300 - 48) / 2));
  QCOMPARE(pages.tabStrip()->y() + pages.tabStrip()->height(), 300 - 132);
  QMultiplePagesWidget_tab *third = pages.tab(2);
  QTest::mousePress(third, Qt::LeftButton, {}, {4, 4});
  QTest::mouseRelease(third, Qt::LeftButton, {}, {40, 40});  // released outside
  QCOMPARE(pages.currentIndex(), 0);
  QTest::mouseClick(third, Qt::RightButton, {}, {4, 4});
  QCOMPARE(pages.currentIndex(), 0);
  QTest::mouseClick(third, Qt::LeftButton, {}, {4, 4});
  QCOMPARE(pages.currentIndex(), 2);
  // A new offset takes effect at the next resize.
  pages.setBtnNextPageOffset(QPoint(50, 0));
  QCOMPARE(pages.nextPageButton()->x(), 400 - 48 - 30);
  pages.resize(500, 300);
  QTRY_COMPARE_WITH_TIMEOUT(pages.nextPageButton()->x(), 500 - 48 - 50, hangGuardMs(2000));
  QCOMPARE(pages.getBtnNextPageOffset(), QPoint(50, 0));
}

void LayoutsTest::tabReversesMidAnimation() {
  QMultiplePagesWidget_tab tab;
  QCOMPARE(tab.size(), QSize(8, 8));
  tab.setActive(true);
  QTRY_VERIFY_WITH_TIMEOUT(tab.width() > 8, hangGuardMs(2000));
  if (tab.sizeAnimation().state() != QAbstractAnimation::Running) {
    QSKIP("the growth finished before it could be reversed (machine under load)");
  }
  const int reached = tab.width();
  tab.setActive(false);
  QCOMPARE(tab.sizeAnimation().direction(), QAbstractAnimation::Backward);
  QVERIFY(tab.width() >= reached - 1 && tab.width() < 24);  // no jump
  QTRY_COMPARE_WITH_TIMEOUT(tab.size(), QSize(8, 8), hangGuardMs(2000));
  tab.setActive(true);
  QTRY_COMPARE_WITH_TIMEOUT(tab.size(), QSize(24, 8), hangGuardMs(2000));
}

QTEST_MAIN(LayoutsTest)
#include "layouts_test.moc"
