// Base buttons: the state machine, strips cut into state pictures, painting and the link style.
#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include "qtessella/QBaseButton.h"
#include "support/sprite_fixture.h"

namespace {

QString stripFile(const QTemporaryDir &dir, int cells, QSize cell) {
  const QString path = dir.filePath(QStringLiteral("strip%1x%2.png").arg(cells).arg(cell.height()));
  qtessella_test::solidSprite(cells, 1, cell).save(path);
  return path;
}

QColor centre(const QPixmap &pixmap) {
  return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}

}  // namespace

class BaseButtonTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  void stateFollowsMouseFocusAndEnabling() {
    QWidget host;
    auto *button = new QBaseButton(QStringLiteral("Go"), &host);
    button->setGeometry(10, 10, 80, 30);
    button->setFocusPolicy(Qt::StrongFocus);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(button->buttonState(), int(QBaseButton::Pressed));
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(button->buttonState(), int(QBaseButton::Hover));
    button->setFocus();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QCOMPARE(button->buttonState(), button->hasFocus() ? int(QBaseButton::Focused)
                                                       : int(QBaseButton::Normal));
    button->clearFocus();
    QApplication::sendEvent(button, &leave);
    QCOMPARE(button->buttonState(), int(QBaseButton::Normal));

    button->setEnabled(false);
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(button->buttonState(), int(QBaseButton::Disabled));
    button->setEnabled(true);
    QEvent any(QEvent::ToolTipChange);
    QApplication::sendEvent(button, &any);
    QCOMPARE(button->buttonState(), int(QBaseButton::Normal));
  }

  void stripsCutByTheirForm_data() {
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("asIcon");
    QTest::addColumn<QList<int>>("cellPerState");
    QTest::newRow("four cells, background") << 4 << false << QList<int>{0, 1, 2, 3, 0};
    QTest::newRow("two cells, background: pressed") << 2 << false << QList<int>{0, 0, 1, 0, 0};
    QTest::newRow("two cells, icon: disabled") << 2 << true << QList<int>{0, 0, 0, 1, 0};
    QTest::newRow("five cells, icon") << 5 << true << QList<int>{0, 1, 2, 3, 4};
  }
  void stripsCutByTheirForm() {
    QFETCH(int, cells);
    QFETCH(bool, asIcon);
    QFETCH(QList<int>, cellPerState);
    const QSize cell(30, 30);
    const QString path = stripFile(dir, cells, cell);
    QPushButtonEx button(nullptr, QString(), QSize());
    if (asIcon) {
      button.SetIcon(path, QSize(30, 30 * cells), cell);
    } else {
      button.SetBackGround(path, cell, cells);
    }
    for (int state = 0; state < 5; ++state) {
      const QPixmap picture = asIcon ? button.iconFor(state) : button.backgroundFor(state);
      QVERIFY(qtessella_test::sameColour(centre(picture),
                                         qtessella_test::cellColour(cellPerState.at(state), 0)));
    }
  }

  void unevenStripMarksTheBackgroundSetButCutsNothing() {
    const QString path = dir.filePath(QStringLiteral("uneven.png"));
    qtessella_test::solidSprite(3, 1, QSize(30, 30)).save(path);  // 90 px high
    QPushButtonEx button(nullptr, path, QSize(30, 40));
    button.SetBackGround(path, QSize(30, 40), -1);
    QCOMPARE(button.backgroundKind(), 1);
    QVERIFY(button.backgroundFor(0).isNull());
    button.show();  // the first show loads nothing more
    QVERIFY(button.backgroundFor(0).isNull());
  }

  void textColoursAndRightPadding() {
    QPushButtonEx button(QStringLiteral("Right"), nullptr, QString(), QSize());
    button.SetTextColorAll(Qt::red);
    QCOMPARE(button.textColorFor(3), QColor(0xaa, 0xaa, 0xaa));
    QCOMPARE(button.textColorFor(4), QColor(Qt::red));
    button.SetBackGround(Qt::white, Qt::white, Qt::white, Qt::white, Qt::white);
    button.SetTextAlign(Qt::AlignRight | Qt::AlignVCenter);
    button.SetPadding(10);
    button.SetFontSize(20, 0);
    button.resize(200, 40);
    const QImage image = qtessella_test::rendered(button);
    const QRect text = qtessella_test::colourBox(image, Qt::red);
    QVERIFY(!text.isNull());
    QVERIFY2(qAbs(text.right() - (200 - 1 - 10)) <= 2, qPrintable(QString::number(text.right())));
  }

  void helpLinkColours() {
    QCOMPARE(QHelpLinkButtonStyle::linkColor(QStyle::State_Sunken | QStyle::State_MouseOver |
                                             QStyle::State_Enabled),
             QColor(0x00, 0x66, 0xcc));
    QCOMPARE(QHelpLinkButtonStyle::linkColor(QStyle::State_MouseOver | QStyle::State_Enabled),
             QColor(0x00, 0x7a, 0xff));
    QCOMPARE(QHelpLinkButtonStyle::linkColor(QStyle::State_Enabled), QColor(0x77, 0x77, 0x77));
    QCOMPARE(QHelpLinkButtonStyle::linkColor(QStyle::State_None), QColor(0xdd, 0xdd, 0xdd));

    QHelpLinkButtonStyle style;
    QPushButton button(QStringLiteral("Help"));
    button.setStyle(&style);
    button.setDown(true);
    button.resize(80, 24);
    const QImage image = qtessella_test::rendered(button);
    // Antialiased text: its darkest pixels carry the pressed colour.
    bool pressedColour = false;
    for (int y = 0; y < image.height() && !pressedColour; ++y) {
      for (int x = 0; x < image.width() && !pressedColour; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        pressedColour = pixel.alpha() > 200 &&
                        qtessella_test::sameColour(pixel, QColor(0x00, 0x66, 0xcc), 30);
      }
    }
    QVERIFY(pressedColour);
    button.setStyle(nullptr);
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  BaseButtonTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "base_button_test.moc"
