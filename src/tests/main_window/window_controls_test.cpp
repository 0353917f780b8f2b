// The main window's own controls: the tray icon and its menu, the toast and the counting
// text edit.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "controlUI/mtext_text_edit_ex.h"
#include "controlUI/system_tray_ex.h"
#include "controlUI/toast.h"
#include "testsupport/deadline.h"

using namespace std::chrono_literals;

namespace {

const int kWait = static_cast<int>(zeph::testing::allowed(10s).count());

// Stands in for the main window: counts the tray's commands.
class CommandTarget : public QWidget {
  Q_OBJECT

 public:
  int activations = 0, settings = 0, feedback = 0, about = 0, quits = 0;

 public slots:
  void slotTrayIconActivated(QSystemTrayIcon::ActivationReason) { ++activations; }
  void slotShowSettingDialog() { ++settings; }
  void slotFeedBack() { ++feedback; }
  void slotAbout() { ++about; }
  void slotQuitApp(bool = true) { ++quits; }
};

}  // namespace

class WindowControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void trayRebuildLeavesOneMenuAndOneConnection();
  void trayEntriesRunAfterTheMenuCloses();
  void trayMenuPlacement_data();
  void trayMenuPlacement();
  void toastOverTheMainWindowWhenGivenNoHost();
  void toastFollowsItsHostAndOffset();
  void shortToastTurnsRoundAndDeletesItself();
  void counterEdit_data();
  void counterEdit();
  void counterEditKeepsMarkupAsText();
};

void WindowControlsTest::trayRebuildLeavesOneMenuAndOneConnection() {
  CommandTarget window;
  QSystemTrayEx tray(&window);
  tray.createTrayMenu();
  tray.createTrayMenu();
  QCOMPARE(window.findChildren<QMenuSc*>(Qt::FindDirectChildrenOnly).size(), 1);
  QCOMPARE(tray.contextMenu(), tray.menu());
  QStringList texts;
  for (QAction* action : tray.menu()->actions()) texts << action->text();
  QCOMPARE(texts, QStringList({"设置", "意见反馈", "关于", "退出投屏"}));
  QVERIFY(!tray.menu()->actions().first()->icon().isNull());
  QCOMPARE(tray.menu()->property("traymenu").toBool(), true);
  emit tray.activated(QSystemTrayIcon::DoubleClick);
  QCOMPARE(window.activations, 1);
}

void WindowControlsTest::trayEntriesRunAfterTheMenuCloses() {
  CommandTarget window;
  QSystemTrayEx tray(&window);
  tray.createTrayMenu();
  tray.settingsAction()->trigger();
  tray.feedbackAction()->trigger();
  tray.aboutAction()->trigger();
  tray.quitAction()->trigger();
  QCOMPARE(window.settings + window.feedback + window.about + window.quits, 0);
  QTRY_COMPARE_WITH_TIMEOUT(window.quits, 1, kWait);
  QCOMPARE(window.settings, 1);
  QCOMPARE(window.feedback, 1);
  QCOMPARE(window.about, 1);
}

void WindowControlsTest::trayMenuPlacement_data() {
  QTest::addColumn<QRect>("icon");
  QTest::addColumn<QPoint>("cursor");
  QTest::addColumn<QPoint>("position");
  const QPoint cursor(500, 300);
  // Available area 0..1919 × 0..1039 (inclusive right and bottom); menu 120 × 160.
  QTest::newRow("above the icon's centre") << QRect(100, 1045, 20, 20) << cursor << QPoint(109, 1054 - 160);
  QTest::newRow("near the right edge") << QRect(1900, 1045, 20, 20) << cursor << QPoint(1919 - 120, 1054 - 160);
  QTest::newRow("below a top bar icon") << QRect(600, 2, 20, 20) << cursor << QPoint(609, 11);
  QTest::newRow("left of the area") << QRect(-40, 600, 20, 20) << cursor << QPoint(0, 609 - 160);
  QTest::newRow("no icon geometry: at the cursor") << QRect() << cursor << QPoint(500, 140);
  QTest::newRow("no icon geometry, cursor at the top right") << QRect() << QPoint(1910, 5) << QPoint(1919 - 120, 5);
}

void WindowControlsTest::trayMenuPlacement() {
  QFETCH(QRect, icon);
  QFETCH(QPoint, cursor);
  QFETCH(QPoint, position);
  const QRect available(0, 0, 1920, 1040);
  const QPoint anchor = QSystemTrayEx::menuAnchor(icon, cursor);
  QCOMPARE(QSystemTrayEx::menuPosition(anchor, available, QSize(120, 160)), position);
}

void WindowControlsTest::toastOverTheMainWindowWhenGivenNoHost() {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 100, 600, 400);
  qApp->setProperty("MainWindow", QVariant::fromValue<QWidget*>(&mainWindow));
  mainWindow.show();
  QPointer<Toast> toast = Toast::showTip(QStringLiteral("已复制"), nullptr, nullptr, 60000);
  QVERIFY(toast != nullptr);
  QCOMPARE(toast->parentWidget(), &mainWindow);
  const QPoint origin = mainWindow.mapToGlobal(QPoint(0, 0));
  QCOMPARE(toast->startPosition(),
           QPoint(origin.x() + (600 - toast->width()) / 2, origin.y() + 400 - toast->height()));
  QCOMPARE(toast->endPosition(), toast->startPosition() - QPoint(0, 42));
  QVERIFY(toast->testAttribute(Qt::WA_DeleteOnClose));
  qApp->setProperty("MainWindow", QVariant());
  delete toast.data();
  // Without a main window there is nothing to show it over.
  QVERIFY(Toast::showTip(QStringLiteral("none")) == nullptr);
}

void WindowControlsTest::toastFollowsItsHostAndOffset() {
  QWidget host;
  host.setGeometry(50, 50, 500, 300);
  host.show();
  Toast* toast = Toast::createToast(&host);
  toast->setOffset(QPoint(10, -5));
  toast->setTip(QStringLiteral("saved"));
  toast->showAnimation(&host, 60000);
  const QPoint start = toast->startPosition();
  const QPoint origin = host.mapToGlobal(QPoint(0, 0));
  QCOMPARE(start, QPoint(origin.x() + (500 - toast->width()) / 2 + 10, origin.y() + 300 - toast->height() - 5));
  QTRY_COMPARE_WITH_TIMEOUT(toast->animationGroup()->state(), QAbstractAnimation::Stopped, kWait);
  QCOMPARE(toast->pos(), toast->endPosition());
  // The host grows while the toast rests: it jumps to its new place at once.
  host.resize(700, 500);
  QCOMPARE(toast->endPosition(), QPoint(origin.x() + (700 - toast->width()) / 2 + 10,
                                        origin.y() + 500 - toast->height() - 5 - 42));
  QCOMPARE(toast->pos(), toast->endPosition());
  delete toast;
}

void WindowControlsTest::shortToastTurnsRoundAndDeletesItself() {
  QWidget host;
  host.resize(400, 300);
  host.show();
  Toast* toast = Toast::createToast(&host);
  QPointer<Toast> watch(toast);
  toast->setTip(QStringLiteral("short"));
  toast->showAnimation(&host, 100);
  QTRY_COMPARE_WITH_TIMEOUT(toast->animationGroup()->direction(), QAbstractAnimation::Backward, kWait);
  QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), kWait);
}

void WindowControlsTest::counterEdit_data() {
  QTest::addColumn<QString>("content");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<QString>("insert");
  QTest::addColumn<int>("limit");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<int>("expectedCursor");
  QTest::addColumn<QString>("counter");
  QTest::newRow("typing into a full edit") << "abcde" << 5 << "f" << 5 << "abcde" << 5 << "5/5";
  QTest::newRow("typing in the middle") << "abcde" << 2 << "X" << 5 << "abcde" << 2 << "5/5";
  QTest::newRow("pasting into the middle cuts its end") << "abcd" << 2 << "WXYZ" << 6 << "abWXcd" << 4 << "6/6";
  QTest::newRow("within the limit") << "ab" << 2 << "c" << 5 << "abc" << 3 << "3/5";
}

void WindowControlsTest::counterEdit() {
  QFETCH(QString, content);
  QFETCH(int, cursor);
  QFETCH(QString, insert);
  QFETCH(int, limit);
  QFETCH(QString, expected);
  QFETCH(int, expectedCursor);
  QFETCH(QString, counter);
  QMtextTextEditEx edit(limit);
  QCOMPARE(edit.size(), QSize(360, 140));
  QCOMPARE(edit.counterLabel()->text(), QStringLiteral("0/%1").arg(limit));
  edit.setPlainText(content);
  QTextCursor textCursor = edit.textCursor();
  textCursor.setPosition(cursor);
  edit.setTextCursor(textCursor);
  edit.insertPlainText(insert);
  QCOMPARE(edit.toPlainText(), expected);
  QCOMPARE(edit.textCursor().position(), expectedCursor);
  QCOMPARE(edit.counterLabel()->text(), counter);
}

void WindowControlsTest::counterEditKeepsMarkupAsText() {
  QMtextTextEditEx edit(10);
  edit.insertPlainText(QStringLiteral("<b>bold</b>"));  // 11 characters
  QCOMPARE(edit.toPlainText(), QStringLiteral("<b>bold</b"));
  QCOMPARE(edit.counterLabel()->text(), QStringLiteral("10/10"));
  // A lower limit acts at the next change, and cuts before the cursor.
  edit.setMaxLength(4);
  QCOMPARE(edit.toPlainText(), QStringLiteral("<b>bold</b"));
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(3);
  edit.setTextCursor(cursor);
  edit.insertPlainText(QStringLiteral("!"));
  QCOMPARE(edit.toPlainText().size(), 4);
  QCOMPARE(edit.counterLabel()->text(), QStringLiteral("4/4"));
}

QTEST_MAIN(WindowControlsTest)
#include "window_controls_test.moc"
