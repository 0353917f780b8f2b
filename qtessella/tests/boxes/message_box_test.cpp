// Message boxes: answers by button set, icon and check box, the count-down, copying, and a
// progress window only the program can close.
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "qtessella/MessageBoxView.h"
#include "qtessella/QCheckBoxSc.h"
#include "qtessella/QPushButtonSc.h"
#include "support/sprite_fixture.h"

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void answersByButtonSet_data() {
    QTest::addColumn<unsigned>("style");
    QTest::addColumn<bool>("withCheckBox");
    QTest::addColumn<int>("iconCell");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("result");
    QTest::newRow("one button, red") << 0x10u << false << 3 << 1 << 1 << 1;
    QTest::newRow("one button, checked") << 0x10u << true << 3 << 1 << 1 << 13;
    QTest::newRow("three buttons, blue, middle default") << (0x20u | 2u << 28 | 3u) << false << 2
                                                         << 2 << 2 << 7;
    QTest::newRow("three buttons, third default, cancel")
        << (0x100u | 3u) << false << 1 << 3 << 3 << 2;
    QTest::newRow("three buttons, first default, yes checked")
        << (0x30u | 1u << 28 | 3u) << true << 0 << 1 << 1 << 18;
    QTest::newRow("two buttons, second default") << (3u << 28 | 4u) << false << -1 << 2 << 1
                                                 << 6;
    QTest::newRow("two buttons, value 2 keeps the first")
        << (0x90u | 2u << 28 | 4u) << false << 0 << 1 << 2 << 7;
    QTest::newRow("unknown set acts as one button") << 0x7u << false << -1 << 1 << 1 << 1;
  }
  void answersByButtonSet() {
    QFETCH(unsigned, style);
    QFETCH(bool, withCheckBox);
    QFETCH(int, iconCell);
    QFETCH(int, defaultButton);
    QFETCH(int, clicked);
    QFETCH(int, result);
    MessageBoxView box(nullptr, QStringLiteral("Title"), style);
    box.setText(QStringLiteral("OK"), QStringLiteral("No"), QStringLiteral("Cancel"));
    box.showCheckBox(withCheckBox, QStringLiteral("Do not ask again"));
    box.init(QStringLiteral("Something happened."), QString());
    QCOMPARE(box.MessageBoxResult(), 2);
    QCOMPARE(box.iconCell(), iconCell);
    QVERIFY(box.button(defaultButton)->isDefault());
    for (int other = 1; other <= 3; ++other) {
      if (other != defaultButton && box.button(other) != nullptr) {
        QVERIFY(!box.button(other)->isDefault());
      }
    }
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (withCheckBox) box.checkBox()->setChecked(true);
    QTest::mouseClick(box.button(clicked), Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.MessageBoxResult(), result);
  }

  void countDownDisablesItsButtonUntilTheEnd() {
    MessageBoxView box(nullptr, QStringLiteral("Title"), 4u);
    box.setText(QStringLiteral("Yes"), QStringLiteral("No"), QString());
    box.showCounting(true, 1, QStringLiteral("%1 s"), MessageBoxView::CountThirdButton);
    box.init(QStringLiteral("Wait"), QString());
    QCOMPARE(box.countLabel()->text(), QStringLiteral("1 s"));
    QVERIFY(!box.button(2)->isEnabled());
    QVERIFY(box.button(1)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(box.button(2)->isEnabled(), 20000);
    QCOMPARE(box.countLabel()->text(), QString());
  }

  void countDownOfTypeTwoClosesTheBox() {
    MessageBoxView box(nullptr, QStringLiteral("Title"), 0u);
    box.setText(QStringLiteral("OK"), QString(), QString());
    box.showCounting(true, 3, QStringLiteral("closes in %1"), MessageBoxView::CountClose);
    box.init(QStringLiteral("Closing soon"), QString());
    QStringList shown{box.countLabel()->text()};
    QElapsedTimer clock;
    clock.start();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          const QString now = box.countLabel()->text();
          if (!now.isEmpty() && now != shown.last()) shown << now;
          return !box.isVisible();
        }(),
        30000);
    // Timers never fire early by more than a coarse timer's 5 %.
    QVERIFY(clock.elapsed() >= 3800);
    QCOMPARE(shown.first(), QStringLiteral("closes in 3"));
    QVERIFY(shown.contains(QStringLiteral("closes in 0")));
    QCOMPARE(box.MessageBoxResult(), 2);
  }

  void copyKeyCopiesThePlainText() {
    MessageBoxView box(nullptr, QStringLiteral("Title"), 0u);
    box.setText(QStringLiteral("OK"), QString(), QString());
    box.init(QStringLiteral("Line <b>bold</b> &amp; more"), QString());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keySequence(&box, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Line bold & more"));
  }

  void progressWindowRefusesTheSystemCloseButCancelCloses() {
    QPointer<QZephProgressMessageBox> box =
        new QZephProgressMessageBox(nullptr, QStringLiteral("Copying"));
    box->init(false);
    QCOMPARE(box->windowTitle(), QStringLiteral("Copying"));
    QCOMPARE(box->size(), QSize(434, 194));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // What the window system sends for its close button or shortcut.
    QCloseEvent systemClose;
    QApplication::sendEvent(box->windowHandle(), &systemClose);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QSignalSpy cancelled(box.data(), &QZephProgressMessageBox::signalCancelOrCloseBtnClicked);
    QTest::mouseClick(box->getCancelBtn(), Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(cancelled.first().first().toInt(), 0);
    QTRY_VERIFY(box.isNull());
  }

  void progressWindowGrowsForItemProgress() {
    QZephProgressMessageBox box(nullptr, QStringLiteral("Copying"));
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.allowCancel(false, true);
    box.init(false);
    QVERIFY(!box.getCancelBtn()->isEnabled());
    box.updateStatusTextMuti(QStringLiteral("ignored"), QStringLiteral("1/2"));
    box.showMutiProgress();
    QCOMPARE(box.minimumHeight(), 243);
    box.setStatusText(QStringLiteral("Copying "), QStringLiteral("a.txt"),
                      QString(200, QLatin1Char('x')), QStringLiteral("50%"));
    const auto labels = box.findChildren<QLabel *>(QStringLiteral("messageBoxLabelBottom"));
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
      return label->text().endsWith(QChar(0x2026));
    }));
  }

  void memoryGaugeColoursAndWidths() {
    QProgressEx gauge(nullptr, false);
    gauge.resize(200, 10);
    gauge.setMemmoeryProgress(true);
    gauge.setMemoeryValue(800ULL << 20);
    QImage image = qtessella_test::rendered(gauge);
    const QRect bar = qtessella_test::colourBox(image, QColor(0xff, 0x66, 0x00));
    QVERIFY(qAbs(bar.width() - 156) <= 1);
    gauge.setMemoeryValue(2ULL << 30);
    image = qtessella_test::rendered(gauge);
    QCOMPARE(qtessella_test::colourBox(image, QColor(0xff, 0, 0)).width(), 200);
    QCOMPARE(QProgressEx::memoryColour(400ULL << 20), QColor(0x32, 0xb1, 0x6c));
    QCOMPARE(QProgressEx::memoryColour((400ULL << 20) + 1), QColor(0xff, 0xbb, 0x00));
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  MessageBoxTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "message_box_test.moc"
