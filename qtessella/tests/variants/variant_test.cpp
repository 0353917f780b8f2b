// The check box cell of the table rows, the class-name variants and the log view's colours.
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTextBlock>

#include "qtessella/QCheckBoxEx.h"
#include "support/sprite_fixture.h"

namespace {

QColor colourAt(QTextEdit &view, int position) {
  QTextCursor cursor(view.document());
  cursor.setPosition(position + 1);
  return cursor.charFormat().foreground().color();
}

}  // namespace

class VariantTest : public QObject {
  Q_OBJECT

 private slots:
  void checkBoxCellsAndPlacement() {
    QCOMPARE(ZephCheckBox::cellFor(9), QPoint(1, 5));
    QCOMPARE(ZephCheckBox::cellFor(2), QPoint(2, 1));
    QCOMPARE(ZephCheckBox::cellFor(17), QPoint(1, 0));
    QCOMPARE(ZephCheckBox::cellFor(20), QPoint(-1, -1));
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    ZephCheckBox box;
    box.state = 9;
    {
      QPainter painter(&image);
      box.paint(&painter, QRect(0, 0, 20, 20), 0, 12);
    }
    QRect painted;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        if (qAlpha(image.pixel(x, y)) > 0) painted |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(!painted.isNull());
    QVERIFY(QRect(4, 4, 12, 12).contains(painted));
    box.state = 25;
    QImage untouched(20, 20, QImage::Format_ARGB32);
    untouched.fill(Qt::transparent);
    QPainter painter(&untouched);
    box.paint(&painter, QRect(0, 0, 20, 20), 0, 12);
    painter.end();
    QCOMPARE(qtessella_test::colourBox(untouched, Qt::transparent), QRect(0, 0, 20, 20));
  }

  void variantsCarryTheirOwnClassNames() {
    QCOMPARE(QZephLineEdit().metaObject()->className(), "QZephLineEdit");
    QCOMPARE(QTextEditEx().metaObject()->className(), "QTextEditEx");
    QCOMPARE(QZephSearchEdit().metaObject()->className(), "QZephSearchEdit");
    QCOMPARE(QCheckBoxEx().metaObject()->className(), "QCheckBoxEx");
  }

  void logColoursTheLastTextUntilTheNextArrives() {
    QTextEditFlashLog log;
    const auto skin = QTextEditFlashLog::skinFor(QTextEditFlashLog::SkinGreen);
    log.insertPlainTextEx(QStringLiteral("first line\n"));
    QCOMPARE(colourAt(log, 0), skin.lastText);
    log.insertPlainTextEx(QStringLiteral("second line\n"));
    QCOMPARE(colourAt(log, 0), skin.finishedText);
    QCOMPARE(colourAt(log, 12), skin.lastText);
    QCOMPARE(log.finishedLineCount(), 2);

    // Same length: nothing is recoloured.
    log.setTextCursorColor(Qt::magenta);
    QTextCursor cursor(log.document());
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("F"));
    QCOMPARE(colourAt(log, 12), QColor(Qt::magenta));
  }

  void failureLineTurnsRedAndStopsCounting() {
    QTextEditFlashLog log;
    log.insertPlainTextEx(QStringLiteral("step one\n"));
    log.insertPlainTextEx(QStringLiteral("刷机失败: device lost\n"));
    log.insertPlainTextEx(QStringLiteral("after\n"));
    QCOMPARE(log.finishedLineCount(), 1);
    const QTextBlock failed = log.document()->findBlockByNumber(1);
    QCOMPARE(colourAt(log, failed.position() + 3), QColor(0xff, 0x50, 0x50));
  }

  void nextLineColourFollowsLaterChanges() {
    QTextEditFlashLog log;
    log.setNextLineColor(Qt::green);  // nothing written yet: nothing recorded
    for (int line = 0; line < 5; ++line) log.insertPlainTextEx(QStringLiteral("line\n"));
    log.setNextLineColor(QColor(0x00, 0xaa, 0x00));
    log.insertPlainTextEx(QStringLiteral("coloured\n"));
    log.insertPlainTextEx(QStringLiteral("later\n"));
    const QTextBlock fifth = log.document()->findBlockByNumber(5);
    QCOMPARE(fifth.text(), QStringLiteral("coloured"));
    QCOMPARE(colourAt(log, fifth.position()), QColor(0x00, 0xaa, 0x00));
    QCOMPARE(colourAt(log, 0), QColor(0x44, 0x44, 0x44));
  }

  void skinChangeRecoloursFinishedLines() {
    QTextEditFlashLog log;
    log.resize(400, 300);
    for (int line = 0; line < 3; ++line) log.insertPlainTextEx(QStringLiteral("line\n"));
    log.setSkinType(QTextEditFlashLog::SkinDark);
    QCOMPARE(colourAt(log, 0), QColor(0x97, 0xa3, 0xba));
    QVERIFY(log.styleSheet().startsWith(QStringLiteral("QTextEditEx#flashlog_editlog{")));
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  VariantTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "variant_test.moc"
