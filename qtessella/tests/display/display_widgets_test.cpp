// The picture label, the spinner and the progress bar.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "qtessella/QSvgLabelSc.h"
#include "support/sprite_fixture.h"

using qtessella_test::cellColour;
using qtessella_test::rendered;
using qtessella_test::sameColour;
using qtessella_test::solidSprite;

class DisplayWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void labelPaintsTheChosenCellOrFallsBackToItsText() {
    QTemporaryDir folder;
    const QString strip = folder.filePath("strip.png");
    solidSprite(1, 3, {10, 10}).save(strip, "PNG");
    QSvgLabelSc label(nullptr, {30, 30}, strip, 1, 3, 0, 2);
    QCOMPARE(label.size(), QSize(30, 30));
    QVERIFY(sameColour(rendered(label).pixelColor(15, 15), cellColour(0, 2)));
    label.setSvg(0, 1);
    QVERIFY(sameColour(rendered(label).pixelColor(15, 15), cellColour(0, 1)));

    QSvgLabelSc broken(nullptr, {30, 30}, folder.filePath("missing.png"), 1, 1, 0, 0);
    broken.setText(QStringLiteral("plain"));
    broken.setStyleSheet(QStringLiteral("QLabel{background:#00ff00;}"));
    QVERIFY(sameColour(rendered(broken).pixelColor(1, 1), QColor("#00ff00")));
  }

  void spinnerWrapsPastAFullTurn() {
    QRotateCtrlSc spinner;
    spinner.setSpeed(0, 7, false);
    for (int tick = 0; tick < 51; ++tick) spinner.slot_on_timer();
    QCOMPARE(spinner.currentAngle(), 357);
    spinner.slot_on_timer();
    QCOMPARE(spinner.currentAngle(), 4);
  }

  void spinnerSpeedChangesOnlyWhatIsPositive() {
    QRotateCtrlSc spinner;
    spinner.start(40, 5);
    QCOMPARE(spinner.timerInterval(), 40);
    spinner.setSpeed(0, 0, false);
    spinner.slot_on_timer();
    QCOMPARE(spinner.currentAngle(), 5);
    spinner.setSpeed(50, 10, false);
    spinner.slot_on_timer();
    QCOMPARE(spinner.currentAngle(), 15);
    QCOMPARE(spinner.timerInterval(), 40);  // the new interval waits for the next start
    spinner.stop();
    QVERIFY(!spinner.isTurning());
    QCOMPARE(spinner.currentAngle(), 15);
  }

  void spinnerKeepsTheFirstGridOfAPathAndResetsTheAngle() {
    QTemporaryDir folder;
    const QString strip = folder.filePath("strip.png");
    solidSprite(1, 2, {8, 8}).save(strip, "PNG");
    QRotateCtrlSc spinner(nullptr, true, strip, 1, 2, 0, 0);
    QCOMPARE(spinner.size(), QSize(8, 8));
    spinner.slot_on_timer();
    spinner.setImage(strip, true, 1, 1, 0, 0);  // same path: the 1 x 2 grid stays
    QCOMPARE(spinner.size(), QSize(8, 8));
    QCOMPARE(spinner.currentAngle(), 0);
  }

  void spinnerOpacityIsClamped() {
    QTemporaryDir folder;
    const QString strip = folder.filePath("strip.png");
    solidSprite(1, 1, {8, 8}).save(strip, "PNG");
    QRotateCtrlSc spinner(nullptr, true, strip, 1, 1, 0, 0);
    spinner.setAlpha(-5);
    QCOMPARE(rendered(spinner).pixelColor(4, 4).alpha(), 0);
    spinner.setAlpha(300);
    QVERIFY(sameColour(rendered(spinner).pixelColor(4, 4), cellColour(0, 0)));
  }

  void progressFillIsNotClamped() {
    QProgressSc bar(nullptr, false);
    bar.resize(100, 10);
    bar.setValue(50);
    QImage half = rendered(bar);
    QVERIFY(sameColour(half.pixelColor(20, 5), QColor("#2785FF")));
    QVERIFY(sameColour(half.pixelColor(80, 5), QColor("#F0F4F8")));
    bar.setValue(150);  // one and a half times the track: the whole bar is filled
    QImage over = rendered(bar);
    QVERIFY(sameColour(over.pixelColor(97, 5), QColor("#2785FF")));
    QCOMPARE(bar.getValue(), 150);
  }

  void progressTimerAndColours() {
    QProgressSc bar;
    bar.resize(100, 10);
    QVERIFY(!bar.isAnimating());
    bar.setValue(10);
    QVERIFY(bar.isAnimating());
    QCOMPARE(bar.highlightPosition(), -86);
    bar.setValue(0);
    QVERIFY(bar.isAnimating());
    QVERIFY(sameColour(rendered(bar).pixelColor(5, 5), QColor("#F0F4F8")));
    bar.setColors(true, QColor("#ff0000"));
    bar.setColors(true, QColor());
    QCOMPARE(bar.chunkColour(), QColor("#2785FF"));
    bar.setColors(QColor(), QColor("#00ff00"));
    QCOMPARE(bar.chunkColour(), QColor("#00ff00"));
    QCOMPARE(bar.trackColour(), QColor("#F0F4F8"));
  }

  void progressHighlightSweepsOnlyWhileShown() {
    QProgressSc bar;
    bar.resize(200, 10);
    bar.setValue(100);
    const int start = bar.highlightPosition();
    bar.slotUpdateAnimation();
    QCOMPARE(bar.highlightPosition(), start);  // hidden: no work
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const int before = bar.highlightPosition();
    bar.slotUpdateAnimation();
    QCOMPARE(bar.highlightPosition(), before + 8);
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  DisplayWidgetsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "display_widgets_test.moc"
