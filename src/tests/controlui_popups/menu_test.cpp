// The drawn popup menu: heights, scrolling with arrow strips, placement at the screen's edges,
// child menus, closing rules and the local event loop.
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "controlUI/action_custom.h"
#include "controlUI/menu_custom.h"
#include "testsupport/deadline.h"

namespace {

constexpr QMargins kShadow{14, 14, 14, 14};

QMenuCustom *menuWithRows(int rows, QWidget *parent = nullptr) {
  auto *menu = new QMenuCustom(parent, 14, kShadow);
  menu->setItemWidth(160);
  for (int i = 0; i < rows; ++i) menu->addAction(QStringLiteral("Row %1").arg(i));
  return menu;
}

// Places the menu's frame at `at`, shows it and waits until it is on screen.
bool showAt(QMenuCustom *menu, QPoint at) {
  menu->move(at);
  menu->show();
  return QTest::qWaitForWindowExposed(menu);
}

// Opens the row's child menu and waits until it is on screen.
bool openChild(QActionCustom *row) {
  row->showChildMenu();
  return row->menu() != nullptr && QTest::qWaitForWindowExposed(row->menu());
}

QRect availableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QRect globalRect(const QWidget *widget) {
  return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

}  // namespace

class MenuTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void heights_data();
  void heights();
  void spacingAppearsAtFirstShow();
  void scrollingWithArrowStrips();
  void rowsAddedAfterShowChangeTheGeometry();
  void placementAtTheEdges_data();
  void placementAtTheEdges();
  void showsAtTheCursorOfConstruction();
  void childMenuFlipsLeftAtTheRightEdge();
  void thirdLevelTriggerClosesTheChain();
  void childMenuClosedOnItsOwnIsForgotten();
  void childMenuHidesWhenThePointerLeavesItsRow();
  void keepShownRefusesToClose();
  void execWaitsForTheClose();
  void autoHideOnDeactivation();
  void themeReachesChildMenus();

 private:
  QPointer<QWidget> anchor;
};

// The screen-edge rule works against the screen of the active window.
void MenuTest::init() {
  anchor = new QWidget;
  anchor->setGeometry(100, 100, 200, 150);
  anchor->show();
  anchor->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(anchor));
}

void MenuTest::cleanup() {
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMenuCustom *>(widget) != nullptr) {
      auto *menu = static_cast<QMenuCustom *>(widget);
      menu->slot_keep_show(false);
      menu->close();
    }
  }
  delete anchor.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MenuTest::heights_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("separators");
  QTest::addColumn<QMargins>("inside");
  QTest::addColumn<int>("frameHeight");
  QTest::newRow("three rows") << 3 << 0 << QMargins(0, 4, 0, 6) << 3 * 36 + 10;
  QTest::newRow("separators count 9 px") << 3 << 2 << QMargins() << 3 * 36 + 2 * 9;
  QTest::newRow("nine rows still fit") << 9 << 0 << QMargins() << 9 * 36;
}

void MenuTest::heights() {
  QFETCH(int, rows);
  QFETCH(int, separators);
  QFETCH(QMargins, inside);
  QFETCH(int, frameHeight);
  auto *menu = new QMenuCustom(nullptr, 14, kShadow);
  menu->setInsideMargins(inside);
  menu->setItemWidth(160);
  for (int i = 0; i < rows; ++i) {
    menu->addAction(QStringLiteral("Row %1").arg(i));
    if (i < separators) menu->addSeparator();
  }
  menu->setItemHeight(36);  // any size update takes the separators in
  QVERIFY(!menu->hasVBar());
  QCOMPARE(menu->frameWidget()->height(), frameHeight);
  QCOMPARE(menu->QWidget::height(), frameHeight + 28);
  QCOMPARE(menu->QWidget::width(), 160 + inside.left() + inside.right() + 28);
  QVERIFY(menu->upStrip() == nullptr);
  delete menu;
}

void MenuTest::spacingAppearsAtFirstShow() {
  QMenuCustom *menu = menuWithRows(5);
  menu->setItemSpacing(4);
  QCOMPARE(menu->scrollArea()->widget()->height(), 5 * 36 + 16);
  QVERIFY(showAt(menu, QPoint(150, 150)));
  const QList<QActionCustom *> rows = menu->actions();
  for (int i = 1; i < rows.size(); ++i) {
    QCOMPARE(rows.at(i)->y() - (rows.at(i - 1)->y() + rows.at(i - 1)->QWidget::height()), 4);
  }
}

void MenuTest::scrollingWithArrowStrips() {
  QMenuCustom *menu = menuWithRows(12);
  QVERIFY(menu->hasVBar());
  QCOMPARE(menu->scrollArea()->height(), 9 * 36);
  QVERIFY(menu->upStrip() != nullptr && menu->downStrip() != nullptr);
  QCOMPARE(menu->upStrip()->objectName(), QStringLiteral("UpWidget"));
  QCOMPARE(menu->frameWidget()->height(), 9 * 36 + 2 * 36);
  QVERIFY(showAt(menu, QPoint(150, 60)));
  QScrollBar *bar = menu->scrollArea()->verticalScrollBar();
  QCOMPARE(bar->maximum(), 3 * 36);
  QTest::keyClick(menu, Qt::Key_Down);
  QCOMPARE(bar->value(), 108);
  QTest::keyClick(menu, Qt::Key_Down);  // bounded by the maximum
  QCOMPARE(bar->value(), 108);
  QTest::keyClick(menu, Qt::Key_Up);
  QCOMPARE(bar->value(), 0);
  QTest::mouseClick(menu->downStrip(), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(bar->value(), 108);
  QTest::mouseClick(menu->upStrip(), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(bar->value(), 0);
  QTest::keyClick(menu, Qt::Key_PageDown);
  QCOMPARE(bar->value(), 108);
  QTest::keyClick(menu, Qt::Key_PageUp);
  QCOMPARE(bar->value(), 0);
}

void MenuTest::rowsAddedAfterShowChangeTheGeometry() {
  QMenuCustom *menu = menuWithRows(2);
  QVERIFY(showAt(menu, QPoint(150, 150)));
  QCOMPARE(menu->QWidget::height(), 2 * 36 + 28);
  menu->addAction(QStringLiteral("Late"));
  QCOMPARE(menu->QWidget::height(), 3 * 36 + 28);
}

void MenuTest::placementAtTheEdges_data() {
  QTest::addColumn<QPoint>("offsetFromBottomRight");  // where the frame is asked to go
  QTest::addColumn<bool>("rightCorrected");
  QTest::addColumn<bool>("opensUpward");
  QTest::newRow("right edge") << QPoint(-50, -400) << true << false;
  QTest::newRow("bottom edge") << QPoint(-400, -20) << false << true;
  QTest::newRow("bottom right corner") << QPoint(-50, -20) << true << true;
  QTest::newRow("room enough") << QPoint(-400, -400) << false << false;
}

void MenuTest::placementAtTheEdges() {
  QFETCH(QPoint, offsetFromBottomRight);
  QFETCH(bool, rightCorrected);
  QFETCH(bool, opensUpward);
  const QRect screen = availableArea();
  const QPoint point = screen.bottomRight() + offsetFromBottomRight;
  QMenuCustom *menu = menuWithRows(3);
  const QSize size = menu->QWidget::size();
  QVERIFY(showAt(menu, point));
  const QRect window = menu->geometry();
  QCOMPARE(window.size(), size);
  QCOMPARE(window.x(), rightCorrected ? screen.right() - size.width() : point.x() - 14);
  if (opensUpward) {
    QCOMPARE(window.y() + window.height(), point.y() - 14);
  } else {
    QCOMPARE(window.y(), point.y() - 14);
  }
}

void MenuTest::showsAtTheCursorOfConstruction() {
  QCursor::setPos(QPoint(220, 180));
  QMenuCustom *menu = menuWithRows(3);
  QCursor::setPos(QPoint(20, 20));
  menu->show();
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QCOMPARE(menu->pos(), QPoint(220 - 14, 180 - 14));
}

void MenuTest::childMenuFlipsLeftAtTheRightEdge() {
  const QRect screen = availableArea();
  QMenuCustom *menu = menuWithRows(1);
  QMenuCustom *child = menu->addMenu(QStringLiteral("More"));
  child->addAction(QStringLiteral("Inside"));
  // Room on the right: the child opens there, 1 px after the parent's frame.
  QVERIFY(showAt(menu, QPoint(100, 100)));
  QActionCustom *row = menu->actions().at(1);
  QVERIFY(openChild(row));
  QVERIFY(globalRect(child->frameWidget()).left() > globalRect(menu->frameWidget()).right());
  child->hide();
  menu->hide();
  // At the right edge it flips to the left of its parent.
  QVERIFY(showAt(menu, QPoint(screen.right() - 200, 100)));
  QVERIFY(openChild(row));
  const QRect parentFrame = globalRect(menu->frameWidget());
  const QRect childFrame = globalRect(child->frameWidget());
  QVERIFY2(childFrame.right() < parentFrame.left(),
           qPrintable(QStringLiteral("child %1..%2, parent %3..%4")
                          .arg(childFrame.left())
                          .arg(childFrame.right())
                          .arg(parentFrame.left())
                          .arg(parentFrame.right())));
  QVERIFY(parentFrame.left() - childFrame.right() <= 4);
  QCOMPARE(childFrame.top(), globalRect(row).top());
}

void MenuTest::thirdLevelTriggerClosesTheChain() {
  QPointer<QMenuCustom> top = menuWithRows(1);
  QPointer<QMenuCustom> second = top->addMenu(QStringLiteral("Second"));
  QPointer<QMenuCustom> third = second->addMenu(QStringLiteral("Third"));
  QActionCustom *leaf = third->addAction(QStringLiteral("Leaf"));
  QSignalSpy closing(top.data(), &QMenuCustom::signalWillClose);
  QVERIFY(showAt(top, QPoint(60, 60)));
  top->actions().at(1)->showChildMenu();
  QVERIFY(QTest::qWaitForWindowExposed(second));
  second->actions().at(0)->showChildMenu();
  QVERIFY(QTest::qWaitForWindowExposed(third));
  QTest::mouseClick(leaf, Qt::LeftButton, {}, QPoint(20, 10));
  QVERIFY(!third->isVisible());
  QVERIFY(!second->isVisible());
  QVERIFY(!top->isVisible());
  QCOMPARE(closing.count(), 1);
  QCOMPARE(third->currentAction(), leaf);
  QTRY_VERIFY(top.isNull());  // delete on close
}

void MenuTest::childMenuClosedOnItsOwnIsForgotten() {
  QMenuCustom *menu = menuWithRows(1);
  QPointer<QMenuCustom> child = menu->addMenu(QStringLiteral("More"));
  child->addAction(QStringLiteral("Inside"));
  QVERIFY(showAt(menu, QPoint(100, 100)));
  QActionCustom *row = menu->actions().at(1);
  QVERIFY(openChild(row));
  // A press outside the child (on its parent menu) closes the child alone; it deletes itself.
  QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(-200, 10));
  QTRY_VERIFY(child.isNull());
  QCOMPARE(row->menu(), nullptr);
  row->showChildMenu();  // nothing left to open
  QHoverEvent hover(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(row, &hover);
  QVERIFY(menu->isVisible());
}

void MenuTest::childMenuHidesWhenThePointerLeavesItsRow() {
  QMenuCustom *menu = menuWithRows(2);
  QMenuCustom *child = menu->addMenu(QStringLiteral("More"));
  child->addAction(QStringLiteral("Inside"));
  QVERIFY(showAt(menu, QPoint(100, 100)));
  QActionCustom *row = menu->actions().at(2);
  QVERIFY(openChild(row));
  const auto moveTo = [child](QPoint global) {
    QCursor::setPos(global);
    QMouseEvent move(QEvent::MouseMove, QPointF(child->mapFromGlobal(global)), QPointF(global),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(child, &move);
  };
  // Over its own row the child stays; a press there leaves it open too.
  const QPoint onRow = row->mapToGlobal(QPoint(20, 10));
  moveTo(onRow);
  QVERIFY(child->isVisible());
  QTest::mousePress(child, Qt::LeftButton, {}, child->mapFromGlobal(onRow));
  QVERIFY(child->isVisible());
  QTest::mouseRelease(child, Qt::LeftButton, {}, child->mapFromGlobal(onRow));
  // Over another row of the parent it hides, and the row drops its highlight.
  moveTo(menu->actions().at(0)->mapToGlobal(QPoint(20, 10)));
  QVERIFY(!child->isVisible());
  QCOMPARE(row->styleState(), 0);
  QVERIFY(menu->isVisible());
}

void MenuTest::keepShownRefusesToClose() {
  QMenuCustom *menu = menuWithRows(2);
  menu->slot_keep_show(true);
  QVERIFY(showAt(menu, QPoint(150, 150)));
  QTest::mouseClick(menu->actions().at(0), Qt::LeftButton, {}, QPoint(20, 10));
  QVERIFY(menu->isVisible());
  QVERIFY(!menu->close());
  QVERIFY(menu->isVisible());
}

void MenuTest::execWaitsForTheClose() {
  QPointer<QMenuCustom> menu = menuWithRows(2);
  QSignalSpy closing(menu.data(), &QMenuCustom::signalWillClose);
  QTimer::singleShot(0, menu, [menu] {
    QVERIFY(menu->isVisible());
    QTest::mouseClick(menu->actions().at(1), Qt::LeftButton, {}, QPoint(20, 10));
  });
  QTimer guard;  // a menu that never closes must not hang the test
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, menu, &QWidget::close);
  guard.start(zeph::testing::allowed(std::chrono::milliseconds(10000)));
  QCOMPARE(menu->exec(QPoint(150, 150)), 0);
  QVERIFY(guard.isActive());
  QCOMPARE(closing.count(), 1);
  QCOMPARE(menu->currentAction(), menu->actions().at(1));
}

void MenuTest::autoHideOnDeactivation() {
  QMenuCustom *menu = menuWithRows(3);
  menu->setAutoHideOnLostFocus(true);
  QVERIFY(showAt(menu, QPoint(150, 150)));
  QEvent deactivate(QEvent::WindowDeactivate);
  // The pointer has not been inside yet: the deactivation is swallowed.
  QCursor::setPos(QPoint(10, 10));
  QApplication::sendEvent(menu, &deactivate);
  QVERIFY(menu->isVisible());
  // The pointer comes in and leaves again: now it closes.
  const QPoint inside = globalRect(menu->frameWidget()).center();
  QCursor::setPos(inside);
  QHoverEvent move(QEvent::HoverMove, QPointF(menu->mapFromGlobal(inside)), QPointF(inside),
                   QPointF(menu->mapFromGlobal(inside)));
  QApplication::sendEvent(menu, &move);
  QCursor::setPos(QPoint(10, 10));
  QApplication::sendEvent(menu, &deactivate);
  QVERIFY(!menu->isVisible());

  // Without auto hide a deactivation closes at once.
  QMenuCustom *plain = menuWithRows(1);
  QVERIFY(showAt(plain, QPoint(150, 150)));
  QApplication::sendEvent(plain, &deactivate);
  QVERIFY(!plain->isVisible());
}

void MenuTest::themeReachesChildMenus() {
  QMenuCustom *menu = menuWithRows(1);
  QMenuCustom *child = menu->addMenu(QStringLiteral("More"));
  menu->setTheme(QMenuCustom::ThemeDark);
  QCOMPARE(child->theme(), int(QMenuCustom::ThemeDark));
  QCOMPARE(child->backgroundColor(QMenuCustom::StateNormal), QColor("#212121"));
  QVERIFY(menu->frameWidget()->styleSheet().contains(QStringLiteral("#212121")));
  menu->setTheme(static_cast<QMenuCustom::MenuTheme>(5));  // unknown: nothing changes
  QCOMPARE(menu->theme(), int(QMenuCustom::ThemeDark));
  delete menu;
}

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
