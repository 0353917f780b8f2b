// The slider's mouse-to-value mapping and drag value, the tab widths with counts and limits.
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include "qtessella/QSliderSc.h"
#include "support/sprite_fixture.h"

class SliderTabTest : public QObject {
  Q_OBJECT

 private slots:
  void pressSetsTheValueUnderTheMouse_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("value");
    QTest::newRow("middle") << int(Qt::Horizontal) << 0 << 100 << QPoint(50, 5) << 25;
    QTest::newRow("left of the slider") << int(Qt::Horizontal) << 0 << 100 << QPoint(-10, 5) << 0;
    QTest::newRow("right of the slider") << int(Qt::Horizontal) << 0 << 100 << QPoint(250, 5)
                                         << 100;
    QTest::newRow("vertical") << int(Qt::Vertical) << 0 << 10 << QPoint(5, 25) << 7;
    QTest::newRow("range from a minimum") << int(Qt::Horizontal) << 100 << 200 << QPoint(100, 5)
                                          << 150;
  }
  void pressSetsTheValueUnderTheMouse() {
    QFETCH(int, orientation);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QPoint, at);
    QFETCH(int, value);
    QSliderSc slider(Qt::Orientation(orientation), nullptr);
    slider.setRange(minimum, maximum);
    if (orientation == Qt::Horizontal) {
      slider.setFixedWidth(200);
    } else {
      slider.setFixedHeight(100);
    }
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QCOMPARE(slider.calcCurrentPosVal(at), value);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(slider.value(), value);
    QCOMPARE(slider.sliderStyle()->dragValue, value);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(slider.sliderStyle()->dragValue, -1);
  }

  void disabledSliderIgnoresPressesAndTurnsGrey() {
    QSliderSc slider(nullptr);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.setFixedWidth(200);
    slider.setEnabled(false);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QCOMPARE(slider.value(), 50);
    const QImage image = qtessella_test::rendered(slider);
    QVERIFY(!qtessella_test::colourBox(image, QColor(0xF0, 0xF4, 0xF8)).isNull());
    QVERIFY(qtessella_test::colourBox(image, QColor(0x27, 0x85, 0xFF)).isNull());
  }

  void tabsWidenForTheirCountsUpToTheLimit() {
    QTabWidgetSc tabs(nullptr, TabStyleUnderline, 36);
    tabs.addTab(new QLabel, QStringLiteral("Devices"));
    tabs.addTab(new QLabel, QStringLiteral("Devices"));
    tabs.resize(800, 200);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QTabBar *bar = tabs.tabBar();
    const int plain = bar->tabRect(1).width();
    QCOMPARE(bar->tabRect(1).height(), 36);
    const std::pair<int, int> counts[] = {{5, 27}, {150, 32}, {1000, 40}};
    for (const auto &[number, extra] : counts) {
      tabs.setNumber(1, number);
      QCOMPARE(bar->tabRect(1).width(), plain + extra);
    }
    tabs.setTabMaxWidth(120);
    tabs.setNumber(1, 5);
    QVERIFY(bar->tabRect(0).width() <= 120);
    QVERIFY(bar->tabRect(1).width() <= 120);
    QVERIFY(getGlobalStylesheet().contains(QStringLiteral("QSuspendedScrollBar")));
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  SliderTabTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "slider_tab_test.moc"
