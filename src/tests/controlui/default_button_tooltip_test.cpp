// The crash report uploader's build of the default buttons shows its help text as the
// standard tool tip and keeps no bubble.
#include <QApplication>
#include <QTest>

#include "controlUI/default_button.h"

class DefaultButtonToolTipTest : public QObject {
  Q_OBJECT

 private slots:
  void helpTextIsTheToolTip() {
    QBluePushButtonRound3 button(nullptr);
    button.setToolTipText(QStringLiteral("Send the report"));
    QCOMPARE(button.toolTip(), QStringLiteral("Send the report"));
    QCOMPARE(button.toolTipText(), QStringLiteral("Send the report"));
    QVERIFY(button.helpBubble() == nullptr);
    QVERIFY(button.findChildren<QWidget *>().isEmpty());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(button.currentStatus(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(button.currentStatus(), 0);
  }
};

QTEST_MAIN(DefaultButtonToolTipTest)
#include "default_button_tooltip_test.moc"
