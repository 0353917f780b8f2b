// The loading box's count-down and close codes, and the colour dialog's texts, buttons,
// close button and title dragging.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "controlUI/image_button.h"
#include "controlUI/load_dialog.h"
#include "controlUI/mac_traffic_lights.h"
#include "controlUI/zeph_color_dialog.h"
#include "qtessella/QSvgLabelSc.h"
#include "testsupport/deadline.h"

namespace {
int waitMs() { return zeph::testing::allowed(std::chrono::milliseconds(10000)).count(); }
}  // namespace

class LoadingColourTest : public QObject {
  Q_OBJECT

 private slots:
  void countdownFromZeroClosesAfterOneInterval();
  void countdownShowsEachStep();
  void hidingStopsTheCountdown();
  void closeButtonAndCloseCodes();
  void colourDialogSpeaksChinese();
  void colourDialogCloseButtonRejects();
  void colourDialogDragsByItsTitleOnly();
};

void LoadingColourTest::countdownFromZeroClosesAfterOneInterval() {
  QWidget window;
  window.resize(600, 400);
  window.show();
  auto *box = new QLoadDialog(QStringLiteral("连接中"), &window);
  QSignalSpy closed(box, &QLoadDialog::sig_close);
  box->setTimerStart(20, 0, QStringLiteral("等待接收设备同意本机投屏（%1s）"));
  QVERIFY(box->isVisible());
  QCOMPARE(box->messageLabel()->text(), QStringLiteral("等待接收设备同意本机投屏（0s）"));
  QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, waitMs());
  QCOMPARE(closed.at(0).at(0).toInt(), QLoadDialog::kCountdownExpired);
  QVERIFY(!box->isVisible());
  // The box covers its window and only the dark box shows.
  QCOMPARE(box->geometry(), QRect(QPoint(0, 0), window.size()));
}

void LoadingColourTest::countdownShowsEachStep() {
  QWidget window;
  window.resize(600, 400);
  window.show();
  QLoadDialog box(QStringLiteral("连接中"), &window);
  QSignalSpy closed(&box, &QLoadDialog::sig_close);
  box.setTimerStart(30, 2, QStringLiteral("%1s"));
  QCOMPARE(box.messageLabel()->text(), QStringLiteral("2s"));
  QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, waitMs());
  QCOMPARE(closed.at(0).at(0).toInt(), QLoadDialog::kCountdownExpired);
  QCOMPARE(box.messageLabel()->text(), QStringLiteral("0s"));  // the last step before closing
}

void LoadingColourTest::hidingStopsTheCountdown() {
  QWidget window;
  window.resize(600, 400);
  window.show();
  QLoadDialog box(QStringLiteral("连接中"), &window);
  box.setTimerStart(20, 50, QStringLiteral("%1s"));
  QVERIFY(box.isCounting());
  QVERIFY(box.spinner()->isTurning());
  box.hide();
  QVERIFY(!box.isCounting());
  QVERIFY(!box.spinner()->isTurning());
  box.show();
  QVERIFY(!box.isCounting());  // showing again does not restart it
  QVERIFY(box.spinner()->isTurning());
  QCOMPARE(box.spinner()->timerInterval(), 30);
}

void LoadingColourTest::closeButtonAndCloseCodes() {
  QWidget window;
  window.resize(600, 400);
  window.show();
  QLoadDialog box(QStringLiteral("连接中"), &window);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(box.closeButton()->isVisible());
  QCOMPARE(box.closeButton()->pos(), QPoint(160 - 30, 10));
  QCOMPARE(box.loadBox()->size(), QSize(160, 120));
  QSignalSpy closed(&box, &QLoadDialog::sig_close);
  QTest::mouseClick(box.closeButton(), Qt::LeftButton);
  QCOMPARE(closed.count(), 1);
  QCOMPARE(closed.at(0).at(0).toInt(), QLoadDialog::kClosedByButton);
  QVERIFY(!box.isVisible());
  box.show();
  box.closeDlg(7);
  QCOMPARE(closed.at(1).at(0).toInt(), 7);
  box.setCloseEnabled(false);
  box.show();
  QVERIFY(!box.closeButton()->isVisible());
}

void LoadingColourTest::colourDialogSpeaksChinese() {
  QZephColorDialog dialog(QColor("#FF5152"), nullptr);
  dialog.setWindowTitle(QStringLiteral("选择字体颜色"));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const QStringList labels = {"labBasiColor",    "labCustomColor", "labHue",   "labSat",
                              "labVal",          "labRed",         "labGreen", "labBlue",
                              "labAlphaChannel", "labHtml"};
  // Alpha is only offered with the alpha option; every other label is found.
  for (const QString &name : labels) {
    auto *label = dialog.findChild<QLabel *>(name);
    if (name == QLatin1String("labAlphaChannel") && label == nullptr) continue;
    QVERIFY2(label != nullptr, qPrintable(name));
  }
  QCOMPARE(dialog.findChild<QLabel *>("labHue")->text(), QStringLiteral("色调:"));
  QCOMPARE(dialog.findChild<QLabel *>("labBasiColor")->text(), QStringLiteral("基本颜色"));
  for (const char *name : {"btnOK", "btnCancel"}) {
    auto *button = dialog.findChild<QPushButton *>(name);
    QVERIFY(button != nullptr);
    QCOMPARE(button->size(), QSize(68, 24));
  }
  QCOMPARE(dialog.findChild<QPushButton *>("btnOK")->text(), QStringLiteral("确定"));
  QCOMPARE(dialog.findChild<QPushButton *>("btnPickScreenColor")->text(),
           QStringLiteral("选择屏幕颜色"));
  QCOMPARE(dialog.findChild<QPushButton *>("btnAddCustomColor")->text(),
           QStringLiteral("添加到自定义颜色"));
  // The caller's title does not reach the visible title.
  QCOMPARE(dialog.titleLabel()->text(), QStringLiteral("选择颜色"));
  QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
  for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
    QCOMPARE(edit->contextMenuPolicy(), Qt::NoContextMenu);
  }
}

void LoadingColourTest::colourDialogCloseButtonRejects() {
  QZephColorDialog dialog(QColor("#07C160"), nullptr);
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.setCurrentColor(QColor("#000000"));
    QTest::mouseClick(dialog.windowButtons(), Qt::LeftButton, {}, QPoint(6, 6));
  });
  QCOMPARE(dialog.exec(), int(QDialog::Rejected));
  QCOMPARE(dialog.windowButtons()->pos(), QPoint(12, 12));
}

void LoadingColourTest::colourDialogDragsByItsTitleOnly() {
  QZephColorDialog dialog(QColor("#347BF6"), nullptr);
  dialog.move(100, 100);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const QPoint start = dialog.pos();
  QWidget *bar = dialog.titleBar();
  QTest::mousePress(bar, Qt::RightButton, {}, QPoint(100, 10));
  QTest::mouseMove(bar, QPoint(150, 40));
  QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(150, 40));
  QCOMPARE(dialog.pos(), start);
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(100, 10));
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 30), bar->mapToGlobal(QPointF(130, 30)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(130, 30));
  QCOMPARE(dialog.pos(), start + QPoint(30, 20));
}

QTEST_MAIN(LoadingColourTest)
#include "loading_colour_test.moc"
