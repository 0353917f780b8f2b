// The drawn window buttons and the frameless dialog base that carries them: hit tests, clicks,
// auto actions, the drag band, and the wheel-less scroll area.
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "controlUI/mac_traffic_lights.h"
#include "controlUI/scroll_area_ex.h"
#include "controlUI/shadow_dialog.h"
#include "popup_fixture.h"

namespace {

class ClosingSubclass : public QShadowDialog {
 public:
  using QShadowDialog::QShadowDialog;
  int closeRequests = 0;
  void setBandHeight(int h) { dragRect.setHeight(h); }

 public:
  void slot_btn_closed() override { ++closeRequests; }
};

void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint local) {
  const QPointF global = target->mapToGlobal(QPointF(local));
  QMouseEvent event(type, QPointF(local), global, button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

class ShadowDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(popups_test::installApplicationStyleSheet()); }
  void sizesAndPlacesFollowTheMask_data();
  void sizesAndPlacesFollowTheMask();
  void sizeAndSpacingHaveFloors();
  void clickNeedsPressAndReleaseOnTheSameButton();
  void disabledButtonsDrawGreyAndIgnoreClicks();
  void autoActionTogglesFullScreen();
  void autoActionClosesTheWindow();
  void bandDragsTheWindow();
  void pressesOutsideTheBandDoNotDrag();
  void closeButtonRunsTheDialogsCloseSlot();
  void bandFollowsResizes();
  void scrollAreaWheel();
};

void ShadowDialogTest::sizesAndPlacesFollowTheMask_data() {
  QTest::addColumn<int>("mask");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("zoomX");  // -1: hidden
  QTest::newRow("close only") << 1 << QSize(12, 12) << -1;
  QTest::newRow("all three") << 7 << QSize(52, 12) << 40;
  QTest::newRow("close and zoom") << 5 << QSize(32, 12) << 20;
  QTest::newRow("none") << 0 << QSize(0, 0) << -1;
  QTest::newRow("extra bits masked off") << 0xF1 << QSize(12, 12) << -1;
}

void ShadowDialogTest::sizesAndPlacesFollowTheMask() {
  QFETCH(int, mask);
  QFETCH(QSize, size);
  QFETCH(int, zoomX);
  QMacTrafficLights lights(nullptr, mask);
  QCOMPARE(lights.sizeHint(), size);
  QCOMPARE(lights.size(), size);
  QCOMPARE(lights.buttonRect(2).isValid(), zoomX >= 0);
  if (zoomX >= 0) QCOMPARE(lights.buttonRect(2), QRect(zoomX, 0, 12, 12));
  QCOMPARE(lights.visualIndexFor(3), -1);
  QCOMPARE(lights.isIndexVisible(-1), false);
}

void ShadowDialogTest::sizeAndSpacingHaveFloors() {
  QMacTrafficLights lights(nullptr, 7);
  lights.setButtonSize(0);
  QCOMPARE(lights.buttonSize(), 1);
  lights.setSpacing(-3);
  QCOMPARE(lights.spacing(), 0);
  QCOMPARE(lights.size(), QSize(3, 1));
  lights.setButtonSize(20);
  lights.setSpacing(4);
  QCOMPARE(lights.size(), QSize(68, 20));
  lights.setButtonVisible(QMacTrafficLights::MinButton, false);
  QCOMPARE(lights.size(), QSize(44, 20));
}

void ShadowDialogTest::clickNeedsPressAndReleaseOnTheSameButton() {
  QWidget window;
  QMacTrafficLights lights(&window, 7);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QSignalSpy closeSpy(&lights, &QMacTrafficLights::signalCloseClicked);
  QSignalSpy minSpy(&lights, &QMacTrafficLights::signalMinClicked);
  QSignalSpy zoomSpy(&lights, &QMacTrafficLights::signalFullScreenClicked);
  // Press on close, move away, release outside: nothing.
  QTest::mousePress(&lights, Qt::LeftButton, {}, QPoint(6, 6));
  QCOMPARE(lights.cellFor(0), QPoint(0, 2));  // pressed picture
  QTest::mouseRelease(&lights, Qt::LeftButton, {}, QPoint(26, 6));
  QCOMPARE(closeSpy.count() + minSpy.count(), 0);
  // Press on close, release on minimise: nothing either.
  QTest::mousePress(&lights, Qt::LeftButton, {}, QPoint(6, 6));
  QTest::mouseRelease(&lights, Qt::LeftButton, {}, QPoint(26, 6));
  QCOMPARE(closeSpy.count() + minSpy.count(), 0);
  // Each button's own click.
  QTest::mouseClick(&lights, Qt::LeftButton, {}, QPoint(6, 6));
  QTest::mouseClick(&lights, Qt::LeftButton, {}, QPoint(26, 6));
  QTest::mouseClick(&lights, Qt::LeftButton, {}, QPoint(46, 6));
  QTest::mouseClick(&lights, Qt::RightButton, {}, QPoint(6, 6));
  QCOMPARE(closeSpy.count(), 1);
  QCOMPARE(minSpy.count(), 1);
  QCOMPARE(zoomSpy.count(), 1);
  QVERIFY(window.isVisible());  // no auto action
  // The gap between buttons hits nothing.
  QCOMPARE(lights.hitTest(QPoint(15, 6)), -1);
}

void ShadowDialogTest::disabledButtonsDrawGreyAndIgnoreClicks() {
  QWidget window;
  QMacTrafficLights lights(&window, 7);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  lights.setButtonEnabled(QMacTrafficLights::CloseButton, false);
  QSignalSpy closeSpy(&lights, &QMacTrafficLights::signalCloseClicked);
  QTest::mouseClick(&lights, Qt::LeftButton, {}, QPoint(6, 6));
  QCOMPARE(closeSpy.count(), 0);
  QCOMPARE(lights.hitTest(QPoint(6, 6)), -1);
  QCOMPARE(lights.cellFor(0), QPoint(0, 3));
  const QImage image = lights.grab().toImage();
  QCOMPARE(image.pixelColor(6, 6), QColor("#E2E2E2"));
  QCOMPARE(image.pixelColor(26, 9), QColor("#F3BE4E"));  // minimise stays yellow
  lights.setEnabled(false);
  QCOMPARE(lights.cellFor(1), QPoint(1, 3));
}

void ShadowDialogTest::autoActionTogglesFullScreen() {
  QWidget window;
  QMacTrafficLights lights(&window, 7);
  lights.setAutoActionEnabled(true);
  window.showFullScreen();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  lights.repaint();
  QCOMPARE(lights.cellFor(2).x(), 3);
  QTest::mouseClick(&lights, Qt::LeftButton, {}, QPoint(46, 6));
  QVERIFY(!window.isFullScreen());
  QCOMPARE(lights.cellFor(2).x(), 2);
  QTest::mouseClick(&lights, Qt::LeftButton, {}, QPoint(46, 6));
  QVERIFY(window.isFullScreen());
  QCOMPARE(lights.cellFor(2).x(), 3);
}

void ShadowDialogTest::autoActionClosesTheWindow() {
  QWidget window;
  QMacTrafficLights lights(&window, 1);
  lights.setAutoActionEnabled(true);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(&lights, Qt::LeftButton, {}, QPoint(6, 6));
  QVERIFY(!window.isVisible());
}

void ShadowDialogTest::bandDragsTheWindow() {
  QShadowDialog dialog(nullptr);
  dialog.setFixedSize(360, 240);
  dialog.move(200, 150);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const QPoint start = dialog.frameGeometry().topLeft();
  sendMouse(&dialog, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(100, 10));
  QVERIFY(dialog.isDragging());
  QCOMPARE(QWidget::mouseGrabber(), &dialog);
  // Far outside the window: it still follows 1:1.
  sendMouse(&dialog, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(500, 410));
  QCOMPARE(dialog.frameGeometry().topLeft(), start + QPoint(400, 400));
  // The right button's release does not end the drag; the left one does.
  sendMouse(&dialog, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, QPoint(100, 10));
  QVERIFY(dialog.isDragging());
  sendMouse(&dialog, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(100, 10));
  QVERIFY(!dialog.isDragging());
  QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void ShadowDialogTest::pressesOutsideTheBandDoNotDrag() {
  QShadowDialog dialog(nullptr);
  dialog.setFixedSize(360, 240);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const QPoint start = dialog.pos();
  struct Case {
    Qt::MouseButton button;
    QPoint at;
  };
  const Case cases[] = {{Qt::LeftButton, {100, 60}},
                        {Qt::LeftButton, {100, 120}},
                        {Qt::RightButton, {100, 10}},
                        {Qt::LeftButton, {18, 18}}};  // the close button
  for (const Case &c : cases) {
    sendMouse(&dialog, QEvent::MouseButtonPress, c.button, c.button, c.at);
    QVERIFY(!dialog.isDragging());
    sendMouse(&dialog, QEvent::MouseMove, Qt::NoButton, c.button, c.at + QPoint(50, 50));
    sendMouse(&dialog, QEvent::MouseButtonRelease, c.button, Qt::NoButton, c.at);
    QCOMPARE(dialog.pos(), start);
  }
}

void ShadowDialogTest::closeButtonRunsTheDialogsCloseSlot() {
  QShadowDialog plain(nullptr);
  plain.setFixedSize(300, 200);
  plain.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plain));
  QCOMPARE(plain.windowButtons()->pos(), QPoint(12, 12));
  QCOMPARE(plain.windowButtons()->size(), QSize(12, 12));
  QVERIFY(plain.windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(!plain.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
  QVERIFY(plain.findChild<QWidget *>(QStringLiteral("CenterWidgetRound")) != nullptr);
  QTest::mouseClick(plain.windowButtons(), Qt::LeftButton, {}, QPoint(6, 6));
  QVERIFY(!plain.isVisible());

  ClosingSubclass custom(nullptr);
  custom.setFixedSize(300, 200);
  custom.show();
  QVERIFY(QTest::qWaitForWindowExposed(&custom));
  QTest::mouseClick(custom.windowButtons(), Qt::LeftButton, {}, QPoint(6, 6));
  QCOMPARE(custom.closeRequests, 1);
  QVERIFY(custom.isVisible());
}

void ShadowDialogTest::bandFollowsResizes() {
  ClosingSubclass dialog(nullptr);
  dialog.resize(360, 240);
  dialog.setBandHeight(60);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  dialog.resize(480, 240);
  QCOMPARE(dialog.dragBand(), QRect(0, 0, 480, 60));
  QCOMPARE(dialog.windowButtons()->pos(), QPoint(12, 12));
  sendMouse(&dialog, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(470, 30));
  QVERIFY(dialog.isDragging());
  sendMouse(&dialog, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(470, 30));
}

void ShadowDialogTest::scrollAreaWheel() {
  QScrollAreaEx area(nullptr);
  area.resize(180, 150);
  auto *content = new QWidget;
  content->setFixedSize(160, 1000);
  area.setWidget(content);
  area.show();
  QVERIFY(QTest::qWaitForWindowExposed(&area));
  // Returns whether the area kept the event; an ignored one travels on to the parent.
  auto wheel = [&area] {
    const QPoint at(50, 50);
    QWheelEvent event(QPointF(at), QPointF(area.viewport()->mapToGlobal(at)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area.viewport(), &event);
    return event.isAccepted();
  };
  QVERIFY(!wheel());
  QCOMPARE(area.verticalScrollBar()->value(), 0);
  area.setEnableWheel(true);
  QVERIFY(wheel());
  QVERIFY(area.verticalScrollBar()->value() > 0);
}

QTEST_MAIN(ShadowDialogTest)
#include "shadow_dialog_test.moc"
