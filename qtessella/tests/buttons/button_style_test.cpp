// Button styles: which status a state paints, which strip cell a status shows, where icons
// go, and the colours the presets and link styles carry.
#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include "qtessella/QPushButtonSc.h"
#include "support/sprite_fixture.h"

using qtessella_test::cellColour;
using qtessella_test::colourBox;
using qtessella_test::rendered;
using qtessella_test::sameColour;
using qtessella_test::solidSprite;
using Status = QProxyStyleBaseButton::QButtonStatus;

namespace {

// Paints a push button option in `state` with `style` and returns the picture.
QImage paintWith(const QProxyStyleBaseButton &style, QStyle::State state, const QString &text,
                 QSize size = {60, 30}) {
  QImage canvas(size, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  QFont font = painter.font();
  font.setPixelSize(18);
  font.setBold(true);
  painter.setFont(font);
  QStyleOptionButton option;
  option.state = state;
  option.rect = canvas.rect();
  option.text = text;
  style.drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
  return canvas;
}

QString writeSprite(QTemporaryDir &folder, const QString &name, int rows, int columns,
                    QSize cell) {
  const QString path = folder.filePath(name);
  solidSprite(rows, columns, cell).save(path, "PNG");
  return path;
}

}  // namespace

class ButtonStyleTest : public QObject {
  Q_OBJECT

 private slots:
  void statusFromState_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("checkedNotPressed");
    QTest::addColumn<int>("status");
    const int on = QStyle::State_Enabled;
    QTest::newRow("plain") << on << false << int(Status::StatusNormal);
    QTest::newRow("hover") << (on | QStyle::State_MouseOver) << false << int(Status::StatusHover);
    QTest::newRow("sunken") << (on | QStyle::State_Sunken) << false
                            << int(Status::StatusPressed);
    QTest::newRow("checked") << (on | QStyle::State_On) << false << int(Status::StatusPressed);
    QTest::newRow("checked, drawn by the subclass")
        << (on | QStyle::State_On) << true << int(Status::StatusNormal);
    QTest::newRow("focus") << (on | QStyle::State_HasFocus) << false << int(Status::StatusFocus);
    QTest::newRow("hover beats focus") << (on | QStyle::State_HasFocus | QStyle::State_MouseOver)
                                       << false << int(Status::StatusHover);
    QTest::newRow("disabled beats everything")
        << int(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver) << false
        << int(Status::StatusDisabled);
  }
  void statusFromState() {
    QFETCH(int, state);
    QFETCH(bool, checkedNotPressed);
    QFETCH(int, status);
    QStyleImageButton style;
    style.checkedNotPressed = checkedNotPressed;
    QCOMPARE(int(style.statusFor(QStyle::State(state))), status);
  }

  // Strip rows are statuses; a strip with fewer rows falls back to row 0.
  void stripRowFollowsTheStatus_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("expectedRow");
    const int on = QStyle::State_Enabled;
    QTest::newRow("5 rows, hover") << 5 << (on | QStyle::State_MouseOver) << 1;
    QTest::newRow("5 rows, pressed") << 5 << (on | QStyle::State_Sunken) << 2;
    QTest::newRow("5 rows, disabled") << 5 << 0 << 3;
    QTest::newRow("5 rows, focus") << 5 << (on | QStyle::State_HasFocus) << 4;
    QTest::newRow("3 rows, disabled") << 3 << 0 << 0;
    QTest::newRow("3 rows, focus") << 3 << (on | QStyle::State_HasFocus) << 0;
  }
  void stripRowFollowsTheStatus() {
    QFETCH(int, rows);
    QFETCH(int, state);
    QFETCH(int, expectedRow);
    QStyleImageButton style(solidSprite(rows, 2, {30, 15}), rows, 2, 1);
    const QImage picture = paintWith(style, QStyle::State(state), QString());
    QVERIFY(sameColour(picture.pixelColor(30, 15), cellColour(expectedRow, 1)));
    QVERIFY(sameColour(picture.pixelColor(1, 1), cellColour(expectedRow, 1)));
  }

  void realButtonsPaintTheirStatusCell() {
    QTemporaryDir folder;
    const QString strip = writeSprite(folder, "strip.png", 4, 1, {40, 20});
    QPushButtonSc button(strip, 4, 1, 0, nullptr);
    button.resize(40, 20);
    QVERIFY(sameColour(rendered(button).pixelColor(20, 10), cellColour(0, 0)));
    button.setCheckable(true);
    button.setChecked(true);
    QVERIFY(sameColour(rendered(button).pixelColor(20, 10), cellColour(2, 0)));
    button.setEnabled(false);
    QVERIFY(sameColour(rendered(button).pixelColor(20, 10), cellColour(3, 0)));
  }

  void iconRowPinnedOrFollowingTheStatus() {
    QTemporaryDir folder;
    const QString icon = writeSprite(folder, "icon.png", 4, 1, {10, 10});
    for (const auto &[pinnedRow, expectedRow] : {std::pair{1, 1}, std::pair{4, 2}}) {
      QStyleImageButton style;
      style.setIcon(icon, {10, 10}, QStyleImageButton::IconLeftOfText, 4, 1, pinnedRow, 0, 5);
      const QImage picture = paintWith(style, QStyle::State_Enabled | QStyle::State_Sunken, {});
      QVERIFY2(colourBox(picture, cellColour(expectedRow, 0)).width() >= 8,
               qPrintable(QString("pinned row %1").arg(pinnedRow)));
    }
  }

  // Icon and text are placed as a group once the text has been measured.
  void iconLayoutsPlaceTheIconAroundTheText_data() {
    QTest::addColumn<int>("layout");
    QTest::newRow("left of text") << int(QStyleImageButton::IconLeftOfText);
    QTest::newRow("above text") << int(QStyleImageButton::IconAboveText);
    QTest::newRow("right of text") << int(QStyleImageButton::IconRightOfText);
    QTest::newRow("below text") << int(QStyleImageButton::IconBelowText);
  }
  void iconLayoutsPlaceTheIconAroundTheText() {
    QFETCH(int, layout);
    QTemporaryDir folder;
    const QString icon = writeSprite(folder, "icon.png", 1, 1, {12, 12});
    QStyleImageButton style;
    style.setIcon(icon, {12, 12}, QStyleImageButton::IconTextlayout(layout), 1, 1, -1, 0, 6);
    style.setTextColor(QColor(Qt::black));
    const QSize size(160, 90);
    paintWith(style, QStyle::State_Enabled, QStringLiteral("Mirror"), size);  // measures
    const QImage picture = paintWith(style, QStyle::State_Enabled, QStringLiteral("Mirror"), size);
    const QRect iconBox = colourBox(picture, cellColour(0, 0));
    const QRect textBox = colourBox(picture, Qt::black);
    QCOMPARE(iconBox.size(), QSize(12, 12));
    QVERIFY(textBox.isValid());
    switch (layout) {
      case QStyleImageButton::IconLeftOfText:
        QVERIFY(iconBox.right() < textBox.left());
        QVERIFY(qAbs(iconBox.center().y() - size.height() / 2) <= 1);
        break;
      case QStyleImageButton::IconAboveText:
        QVERIFY(iconBox.bottom() < textBox.top());
        QVERIFY(qAbs(iconBox.center().x() - size.width() / 2) <= 1);
        break;
      case QStyleImageButton::IconRightOfText:
        QVERIFY(iconBox.left() > textBox.right());
        break;
      case QStyleImageButton::IconBelowText:
        QVERIFY(iconBox.top() > textBox.bottom());
        break;
    }
    // Centred as a group with the measured text: the style's own arithmetic.
    const int tw = style.textSize.width();
    const int th = style.textSize.height();
    const int w = size.width();
    const int h = size.height();
    switch (layout) {
      case QStyleImageButton::IconLeftOfText:
        QCOMPARE(iconBox.left(), (w - tw - 6 - 12) / 2);
        break;
      case QStyleImageButton::IconAboveText:
        QCOMPARE(iconBox.top(), (h - th - 6 - 12) / 2);
        break;
      case QStyleImageButton::IconRightOfText:
        QCOMPARE(iconBox.left(), (w - 1) - 12 - (w - tw - 6 - 12) / 2);
        break;
      case QStyleImageButton::IconBelowText:
        QCOMPARE(iconBox.top(), (h - 1) - 12 - (h - th - 6 - 12) / 2);
        break;
    }
  }

  void textSizeIsMeasuredOnlyForText() {
    QStyleImageButton style;
    style.setTextColor(QColor(Qt::black));
    paintWith(style, QStyle::State_Enabled, QString());
    QCOMPARE(style.textSize, QSize(-1, -1));
    paintWith(style, QStyle::State_Enabled, QStringLiteral("Go"));
    QVERIFY(style.textSize.width() > 0);
  }

  // A colour never set is a layer not drawn: no text falls back to the painter's black.
  void textInAColourNeverSetIsNotDrawn() {
    const auto hasInk = [](const QImage &picture) {
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          if (picture.pixelColor(x, y) != QColor(Qt::white)) return true;
        }
      }
      return false;
    };
    const QString text = QStringLiteral("Mirror");
    QStyleImageButton image;
    image.setTextColor(Status::StatusHover, QColor(Qt::black));
    QVERIFY(!hasInk(paintWith(image, QStyle::State_Enabled, text)));
    QCOMPARE(image.textSize, QSize(0, 0));
    QVERIFY(hasInk(paintWith(image, QStyle::State_Enabled | QStyle::State_MouseOver, text)));
    QVERIFY(image.textSize.width() > 0);

    QStyleLinkButton unknownLink(QStyleLinkButton::TYPE_LINKBUTTON(7), false);
    QVERIFY(!hasInk(paintWith(unknownLink, QStyle::State_Enabled, text)));
    QStyleLinkButton grayLink(false);
    QVERIFY(hasInk(paintWith(grayLink, QStyle::State_Enabled, text)));
  }

  void rightMarginRightAlignsTheText() {
    QStyleImageButton style;
    style.setTextColor(QColor(Qt::black));
    style.setMargin(0, 0, 8, 0);
    const QImage picture = paintWith(style, QStyle::State_Enabled, QStringLiteral("Go"), {120, 30});
    const QRect text = colourBox(picture, Qt::black);
    QVERIFY(text.right() <= 120 - 8 && text.right() >= 120 - 8 - 3);
  }

  void presetsWriteTheirTextColoursAndSettersOverrideThem() {
    QPushButtonSc button(QPushButtonSc::BackgroundBlue, QStringLiteral("OK"), {80, 30}, nullptr);
    QCOMPARE(button.size(), QSize(80, 30));
    QCOMPARE(button.minimumSize(), button.maximumSize());
    QCOMPARE(button.imageStyle()->textColors[0], QColor("#FFFFFF"));
    button.setTextColor(QColor("#123456"));
    QCOMPARE(button.imageStyle()->textColors[1], QColor("#123456"));
    button.setStyle(QPushButtonSc::BackgroundGrayOutline, QString());
    QCOMPARE(button.text(), QStringLiteral("OK"));
    QCOMPARE(button.imageStyle()->textColors[1], QColor("#2785FF"));
    // Blue fill behind white text.
    const QImage picture = rendered(button);
    button.setStyle(QPushButtonSc::BackgroundBlue, QString());
    QVERIFY(sameColour(rendered(button).pixelColor(5, 15), QColor("#006FFF")));
    QVERIFY(sameColour(picture.pixelColor(5, 15), QColor("#FFFFFF")));

    QPushButtonSc free(QPushButtonSc::BackgroundBlue, QStringLiteral("OK"), {-1, -1}, nullptr);
    QVERIFY(free.minimumSize() != free.maximumSize());
  }

  void blueOutlinePresetDrawsNoFrameWhenHovered() {
    QStyleImageButton style(QPushButtonSc::BackgroundBlueOutline);
    const QImage normal = paintWith(style, QStyle::State_Enabled, {});
    const QImage hover = paintWith(style, QStyle::State_Enabled | QStyle::State_MouseOver, {});
    QVERIFY(sameColour(normal.pixelColor(30, 0), QColor("#CFD5DC"), 40));
    QVERIFY(sameColour(hover.pixelColor(30, 0), QColor("#006FFF"), 40));
    QVERIFY(sameColour(hover.pixelColor(30, 15), QColor("#006FFF")));
  }

  void linkStylesCarryTheirColours() {
    QLinkPushButtonSc gray(nullptr, false);
    QCOMPARE(gray.linkButtonStyle()->linkColors[0], QColor("#8E9AA9"));
    QCOMPARE(gray.linkButtonStyle()->linkColors[1], QColor("#2785FF"));
    QLinkPushButtonSc blue(nullptr, QStyleLinkButton::LinkBlue, true);
    QCOMPARE(blue.linkButtonStyle()->linkColors[2], QColor("#0063E5"));
    QVERIFY(blue.linkButtonStyle()->underline);
    QStyleLinkButton unknown(QStyleLinkButton::TYPE_LINKBUTTON(7), true);
    QVERIFY(!unknown.linkColors[0].isValid());

    gray.setText(QStringLiteral("Help"));
    gray.resize(80, 30);
    gray.showRedDot(true);
    const QImage picture = rendered(gray);
    const QRect dot = colourBox(picture, Qt::red);
    QVERIFY2(dot.width() >= 5 && dot.width() <= 9, qPrintable(QString::number(dot.width())));
    QVERIFY(dot.top() < picture.height() / 2);
  }

  void styleLivesAsLongAsTheButton() {
    auto *button = new QPushButtonSc(QPushButtonSc::BackgroundBlue, QStringLiteral("x"), {40, 20},
                                     nullptr);
    QPointer<QStyleImageButton> style = button->imageStyle();
    QCOMPARE(button->style(), static_cast<QStyle *>(style.data()));
    delete button;
    QVERIFY(style.isNull());
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  ButtonStyleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "button_style_test.moc"
