// The styled check box: indicator cells, mouse states, the click span and its size.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "qtessella/QCheckBoxSc.h"
#include "support/sprite_fixture.h"

namespace {

QCheckBoxSc *shownBox(QWidget &host, const QString &text, QCheckBoxSc::IconType type) {
  auto *box = new QCheckBoxSc(&host, type);
  box->setText(text);
  box->setGeometry(0, 0, 300, 19);
  host.resize(320, 40);
  host.show();
  return box;
}

}  // namespace

class CheckBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void iconTypesPickTheirColumns_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("checkedColumn");
    QTest::addColumn<int>("uncheckedColumn");
    QTest::newRow("square") << 0 << 0 << 1;
    QTest::newRow("round") << 1 << 2 << 3;
    QTest::newRow("radio") << 2 << 4 << 5;
    QTest::newRow("unknown keeps the square's") << 7 << 0 << 1;
  }
  void iconTypesPickTheirColumns() {
    QFETCH(int, type);
    QFETCH(int, checkedColumn);
    QFETCH(int, uncheckedColumn);
    QCheckBoxSc box(nullptr, QCheckBoxSc::IconType(type));
    QCOMPARE(box.currentColumn(), uncheckedColumn);
    box.setChecked(true);
    QCOMPARE(box.currentColumn(), checkedColumn);
  }

  void pressShowsPressedUntilReleaseThenHover() {
    QWidget host;
    QCheckBoxSc *box = shownBox(host, QStringLiteral("Remember"), QCheckBoxSc::IconSquare);
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    box->repaint();
    const QPoint onIcon = box->lastIconRect().center();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, onIcon);
    QCOMPARE(box->currentMouseState(), 2);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, onIcon);
    QCOMPARE(box->currentMouseState(), 1);
    QVERIFY(box->isChecked());
  }

  void clickOnTheTextTogglesOnce() {
    QWidget host;
    QCheckBoxSc *box = shownBox(host, QStringLiteral("Send the report"), QCheckBoxSc::IconSquare);
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    box->repaint();
    QSignalSpy clicked(box, &QCheckBox::clicked);
    const QRect span = box->clickArea();
    QVERIFY(span.width() > box->lastIconRect().width() + 20);
    const QPoint onText(span.right() - 3, span.center().y());
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, onText);
    QVERIFY(box->isChecked());
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->lastIconRect().center());
    QVERIFY(!box->isChecked());
    QCOMPARE(clicked.count(), 2);
  }

  void partiallyCheckedBecomesChecked() {
    QWidget host;
    QCheckBoxSc *box = shownBox(host, QStringLiteral("Some"), QCheckBoxSc::IconSquare);
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    box->repaint();
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    const QRect span = box->clickArea();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(span.right() - 2, span.center().y()));
    QCOMPARE(box->checkState(), Qt::Checked);
  }

  void disablingShowsTheDisabledRow() {
    QCheckBoxSc box(nullptr, QCheckBoxSc::IconRound);
    box.setEnabled(false);
    QCOMPARE(box.currentMouseState(), 3);
    box.setEnabled(true);
    QCOMPARE(box.currentMouseState(), 0);
  }

  void sizeForOneLineAndEmptyText() {
    QCheckBoxSc box(nullptr, QCheckBoxSc::IconSquare);
    box.setText(QStringLiteral("One line"));
    box.resize(200, 19);
    QCOMPARE(box.minimumHeight(), 19);
    QVERIFY(box.sizeHint().width() >= 15 && box.sizeHint().height() >= 15);
    QCheckBoxSc empty(nullptr, QCheckBoxSc::IconSquare);
    empty.resize(100, 19);
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&empty));
    QCOMPARE(empty.minimumHeight(), 19);
  }

  // The row height stays what construction gave, however often a multi-row box resizes.
  void multiRowHeightDoesNotGrowWithResizes() {
    QCheckBoxSc box(nullptr, QCheckBoxSc::IconSquare);
    box.setMaximumWidth(120);
    box.setText(QStringLiteral("first line\nsecond line"));
    box.resize(120, 40);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int height = box.minimumHeight();
    QCOMPARE(height, 2 * 19);
    for (int i = 0; i < 5; ++i) box.resize(120, 40 + i);
    QCOMPARE(box.minimumHeight(), height);
  }

  void textInAColourNeverSetIsNotDrawn() {
    QCheckBoxSc box(nullptr, QCheckBoxSc::IconSquare);
    box.setText(QStringLiteral("Send the report"));
    box.resize(200, 19);
    const auto textInk = [&box] {
      const QImage picture = qtessella_test::rendered(box);
      int ink = 0;
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = box.iconSize().width() + box.spacing; x < picture.width(); ++x) {
          if (picture.pixelColor(x, y).alpha() > 0) ++ink;
        }
      }
      return ink;
    };
    QVERIFY(textInk() > 0);
    box.setTextColor(QColor());
    QCOMPARE(textInk(), 0);
  }

  void rightToLeftPutsTheIconAtTheRight() {
    QWidget host;
    QCheckBoxSc *box = shownBox(host, QStringLiteral("Right"), QCheckBoxSc::IconSquare);
    box->setLayoutDirection(Qt::RightToLeft);
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    box->repaint();
    QCOMPARE(box->lastIconRect().right(), box->contentsRect().right() - 1);
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  CheckBoxTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "checkbox_test.moc"
