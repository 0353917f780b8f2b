// The area selection rectangle, the message tip and the custom menu row.
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "control_fixture.h"
#include "controlUI/action_custom.h"
#include "controlUI/custom_rect_widget.h"
#include "controlUI/menu_custom.h"
#include "controlUI/message_tip.h"

using namespace controlui_test;

namespace {

// Sends one mouse event; only the global position's steps matter to the selector.
void mouse(QWidget *widget, QEvent::Type type, QPoint local, QPoint global,
           Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                   : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(local), QPointF(global),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

struct Selector {
  QWidget parent;
  QCustomRectWidget *rect;
  Selector() : rect(new QCustomRectWidget(QRect(100, 50, 800, 450), &parent)) {
    parent.resize(1000, 600);
    parent.show();
  }
};

}  // namespace

class AreaTipMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void selectorPlacedAtHalfTheLimit();
  void selectorNeverNarrowerThan51();
  void selectorSlidesAlongEdges();
  void selectorSizeLabelAndValues();
  void selectorProportionalMove();
  void selectorFinishOnRelease();
  void tipWidthAndTimer();
  void tipLinkRunsCallbackOnce();
  void tipLinkTakesTheBlueLinkRules();
  void rowWithoutMenu();
  void rowElisionAndToolTip();
  void rowCheckMark();
  void rowChildMenus();
  void separatorInDarkMenu();
};

void AreaTipMenuTest::selectorPlacedAtHalfTheLimit() {
  Selector s;  // shown with its parent
  QCOMPARE(s.rect->geometry(), QRect(300, 162, 400, 225));
  s.rect->hide();
  s.rect->move(0, 0);
  QSignalSpy changed(s.rect, &QCustomRectWidget::signalRectChanged);
  s.rect->show();  // placed again
  QCOMPARE(s.rect->geometry(), QRect(300, 162, 400, 225));
  QCOMPARE(changed.count(), 1);
  QCustomRectWidget orphan(QRect(), nullptr);
  orphan.move(7, 9);
  orphan.resetPos();
  QCOMPARE(orphan.geometry(), QRect(7, 9, 100, 50));
}

void AreaTipMenuTest::selectorNeverNarrowerThan51() {
  Selector s;
  s.rect->show();
  QSignalSpy changed(s.rect, &QCustomRectWidget::signalRectChanged);
  // Right handle: (2a, b) with a = 196, b = 108.
  QCOMPARE(s.rect->getMouseControlTypeByPos({394, 110}), int(QCustomRectWidget::ControlRight));
  mouse(s.rect, QEvent::MouseButtonPress, {394, 110}, {1000, 1000});
  mouse(s.rect, QEvent::MouseMove, {394, 110}, {651, 1000});  // width 400 - 349 = 51: taken
  QCOMPARE(s.rect->width(), 51);
  mouse(s.rect, QEvent::MouseMove, {44, 110}, {650, 1000});  // 50: refused
  QCOMPARE(s.rect->width(), 51);
  QCOMPARE(changed.count(), 1);
  // Bottom handle: a refused height still lets a corner drag change the width.
  mouse(s.rect, QEvent::MouseButtonRelease, {0, 0}, {650, 1000});
  s.rect->resetPos();
  const int a = s.rect->width() / 2 - 4, b = s.rect->height() / 2 - 4;
  mouse(s.rect, QEvent::MouseButtonPress, {2 * a + 1, 2 * b + 1}, {0, 0});
  mouse(s.rect, QEvent::MouseMove, {2 * a + 1, 2 * b + 1}, {20, -200});
  QCOMPARE(s.rect->size(), QSize(420, 225));
}

void AreaTipMenuTest::selectorSlidesAlongEdges() {
  Selector s;
  s.rect->show();
  mouse(s.rect, QEvent::MouseButtonPress, {200, 100}, {500, 500});
  mouse(s.rect, QEvent::MouseMove, {200, 100}, {500 - 200, 500 - 500});  // far up-left
  QCOMPARE(s.rect->pos(), QPoint(100, 162));  // x reached the edge; y step refused
  mouse(s.rect, QEvent::MouseMove, {200, 100}, {300 - 10, 0 - 112});
  QCOMPARE(s.rect->pos(), QPoint(100, 50));  // still at the left edge, slid up
  mouse(s.rect, QEvent::MouseMove, {200, 100}, {290 + 50, -112 + 10});
  QCOMPARE(s.rect->pos(), QPoint(150, 60));
}

void AreaTipMenuTest::selectorSizeLabelAndValues() {
  QWidget parent;
  parent.resize(1200, 800);
  QCustomRectWidget rect(QRect(0, 0, 960, 540), &parent);
  rect.setShowRectSize(true, QSize(1920, 1080));
  parent.show();
  rect.show();
  QCOMPARE(rect.size(), QSize(480, 270));
  QCOMPARE(rect.sizeLabelText(), QStringLiteral("960*540"));
  rect.move(600, 0);
  rect.slot_width_value_changed(1920);  // 960 widget pixels, cut at the limit's right edge
  QCOMPARE(rect.width(), 360);
  rect.move(0, 0);
  rect.slot_width_value_changed(1920);
  QCOMPARE(rect.width(), 960);
  rect.slot_height_value_changed(540);
  QCOMPARE(rect.height(), 270);
  QCustomRectWidget plain(QRect(0, 0, 400, 300), &parent);
  plain.show();
  QCOMPARE(plain.sizeLabelText(), QStringLiteral("200*150"));
}

void AreaTipMenuTest::selectorProportionalMove() {
  Selector s;
  s.rect->setPreserveSelection(true);
  s.rect->show();
  s.rect->move(200, 100);
  s.rect->slot_limit_rect_changed(QRect(200, 100, 1600, 900));
  QCOMPARE(s.rect->geometry(), QRect(400, 200, 800, 450));
  s.rect->slot_limit_rect_changed(QRect(0, 0, 0, 10));  // ignored
  QCOMPARE(s.rect->geometry(), QRect(400, 200, 800, 450));
  Selector fresh;
  fresh.rect->show();
  fresh.rect->slot_limit_rect_changed(QRect(0, 0, 200, 100));
  QCOMPARE(fresh.rect->geometry(), QRect(50, 25, 100, 50));
}

void AreaTipMenuTest::selectorFinishOnRelease() {
  Selector s;
  s.rect->show();
  QSignalSpy finished(s.rect, &QCustomRectWidget::signalRectChangedFinish);
  mouse(s.rect, QEvent::MouseButtonRelease, {10, 10}, {0, 0});
  QCOMPARE(finished.count(), 0);  // no drag in progress
  mouse(s.rect, QEvent::MouseButtonPress, {200, 100}, {0, 0});
  mouse(s.rect, QEvent::MouseMove, {200, 100}, {10, 10});
  mouse(s.rect, QEvent::MouseButtonRelease, {200, 100}, {10, 10}, Qt::RightButton);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(finished.first().at(0).toRect(), QRect(310, 172, 400, 225));
}

void AreaTipMenuTest::tipWidthAndTimer() {
  QWidget parent;
  parent.resize(600, 400);
  parent.show();
  MessageTip::showMessage(QStringLiteral("Shortcut already taken"), QString(), 0, {}, &parent,
                          false);
  QPointer<MessageTip> tip = parent.findChild<MessageTip *>();
  QVERIFY(tip);
  auto *label = tip->findChild<QLabel *>();
  QCOMPARE(tip->width(), 16 + label->width() + 16);
  QCOMPARE(tip->height(), 40);
  QCOMPARE(tip->pos(), QPoint((600 - tip->width()) / 2, (400 - 40) / 2));
  QVERIFY(tip->findChild<QPushButton *>() == nullptr);
  QTRY_VERIFY(tip.isNull());  // duration 0: gone on the next turn of the loop
}

void AreaTipMenuTest::tipLinkRunsCallbackOnce() {
  QWidget parent;
  parent.resize(600, 400);
  parent.show();
  int calls = 0;
  MessageTip::showMessage(QStringLiteral("Recording saved"), QStringLiteral("Open folder"),
                          60000, [&calls] { ++calls; }, &parent, false);
  QPointer<MessageTip> tip = parent.findChild<MessageTip *>();
  auto *link = tip->findChild<QPushButton *>(QStringLiteral("BlueTextLink"));
  QVERIFY(link != nullptr);
  link->click();
  QCOMPARE(calls, 1);
  QTRY_VERIFY(tip.isNull());
  // Without a callback the link does nothing; the timer closes the tip.
  MessageTip::showMessage(QStringLiteral("Saved"), QStringLiteral("Open"), 50, {}, &parent,
                          false);
  tip = parent.findChild<MessageTip *>();
  tip->findChild<QPushButton *>(QStringLiteral("BlueTextLink"))->click();
  QVERIFY(!tip.isNull());
  QTRY_VERIFY(tip.isNull());
}

void AreaTipMenuTest::tipLinkTakesTheBlueLinkRules() {
  QFile css(QStringLiteral(":/qss/res/qss/default.css"));
  QVERIFY(css.open(QIODevice::ReadOnly));
  qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
  QWidget parent;
  parent.resize(600, 400);
  parent.show();
  MessageTip::showMessage(QStringLiteral("Frame rate too high"), QStringLiteral("Lower it"),
                          60000, [] {}, &parent, false);
  auto *tip = parent.findChild<MessageTip *>();
  auto *link = tip->findChild<QPushButton *>(QStringLiteral("BlueTextLink"));
  QVERIFY(inkBox(rendered(*link), QColor("#1277FF")).isValid());
  qApp->setStyleSheet(QString());
  tip->close();
}

void AreaTipMenuTest::rowWithoutMenu() {
  QActionCustom row(nullptr, ActionNormal, 0);
  QCOMPARE(row.availableTextWidth(), 112);
  row.resize(172, 36);
  row.setText(QStringLiteral("Copy"));
  QCOMPARE(row.toolTip(), QStringLiteral("Copy"));
  QVERIFY(row.minimumWidth() <= 172);
  row.setIcon(QIcon(QPixmap(qtessella_test::solidSprite(1, 1, {14, 14}))));
  rendered(row);
  QCOMPARE(row.lastIconRect(), QRect(8, 18 - 7, 14, 14));
  QCOMPARE(row.lastTextRect().left(), 30);
}

void AreaTipMenuTest::rowElisionAndToolTip() {
  QMenuCustom menu(nullptr, 14, QMargins(14, 14, 14, 14));
  menu.setToolTipVisible(true);
  QActionCustom row(&menu, ActionNormal, 0);
  const QString text = QStringLiteral("A menu entry far too long for the rows of this menu");
  row.setText(text);
  QVERIFY(row.text() != text);
  QVERIFY(row.text().endsWith(QChar(0x2026)));
  QCOMPARE(row.fullText(), text);
  QCOMPARE(row.toolTip(), text);
  QCOMPARE(menu.getMaxTextWidth(), row.availableTextWidth());
}

void AreaTipMenuTest::rowCheckMark() {
  QMenuCustom menu(nullptr, 14, QMargins());
  QActionCustom row(&menu, ActionNormal, 0);
  row.resize(172, 36);
  row.setText(QStringLiteral("Mute"));
  QSignalSpy toggled(&row, &QActionCustom::toggled);
  row.setChecked(true);  // not checkable: nothing
  QCOMPARE(toggled.count(), 0);
  row.setCheckable(true);
  row.setChecked(true);
  QCOMPARE(toggled.count(), 1);
  rendered(row);
  QCOMPARE(row.lastIconCell(), QPoint(0, 0));  // check sprite, state row 0, column 0
  const QRect icon = row.lastIconRect();
  QVERIFY(inkBox(rendered(row).copy(icon), QColor("#2E323D")).isValid());
  row.setChecked(false);
  QCOMPARE(toggled.count(), 2);
  QVERIFY(!inkBox(rendered(row).copy(icon), QColor("#2E323D")).isValid());
  row.setSelected(true);
  QVERIFY(row.isSelected());
  row.setSelected(false);
  QVERIFY(!row.isSelected());
}

void AreaTipMenuTest::rowChildMenus() {
  QMenuCustom menu(nullptr, 14, QMargins());
  QActionCustom fresh(&menu, ActionNormal, 0);
  fresh.resize(172, 36);
  fresh.setText(QStringLiteral("Quality"));
  fresh.setEnabled(false);
  QMenuCustom child(nullptr, 14, QMargins());
  fresh.setMenuNew(&child);
  QCOMPARE(child.parentRow(), &fresh);
  rendered(fresh);
  QCOMPARE(fresh.lastArrowRect().size(), QSize(10, 10));
  // An arrow attached with addMenu has no size of its own: drawn at the icon size.
  QActionCustom more(&menu, ActionNormal, 0);
  more.resize(172, 36);
  more.setText(QStringLiteral("More"));
  QMenuCustom *added = more.addMenu();
  QVERIFY(added != nullptr);
  QCOMPARE(more.addMenu(), added);
  rendered(more);
  QCOMPARE(more.lastArrowRect().size(), QSize(14, 14));
  QCOMPARE(more.lastArrowRect().left(), more.lastTextRect().right() + 1);
}

void AreaTipMenuTest::separatorInDarkMenu() {
  QMenuCustom menu(nullptr, 14, QMargins());
  menu.setTheme(QMenuCustom::ThemeDark);
  QActionCustom separator(&menu, ActionSeparator, 0);
  separator.resize(100, 9);
  QCOMPARE(separator.height(), 9);
  const QImage image = rendered(separator);
  QVERIFY(sameColour(image.pixelColor(50, 4), QColor("#2C2C2C")));
  QVERIFY(sameColour(image.pixelColor(50, 2), QColor("#212121")));
}

QTEST_MAIN(AreaTipMenuTest)
#include "area_tip_menu_test.moc"
