// The shadow frame: its geometry over the parent, its pages and buttons, the empty states.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QTest>

#include "qtessella/QShadowSc.h"

class ShadowFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void coversTheParentBelowItsOffset() {
    QWidget parent;
    parent.resize(800, 600);
    QShadowSc frame(&parent, 0, false);
    frame.setTopOffeset(40);
    frame.setBottomOffeset(0.25);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    frame.showShadow(QShadowSc::SW_LOADING);
    QCOMPARE(frame.geometry(), QRect(0, 40, 800, 560));
    QCOMPARE(frame.stack()->widget(0)->layout()->contentsMargins().bottom(), 140);
    QCOMPARE(frame.stack()->widget(1)->layout()->contentsMargins().bottom(), 140);
    QVERIFY(frame.getLoading()->isTurning());

    frame.setManualResizeModel();
    parent.resize(900, 840);
    QCOMPARE(frame.size(), QSize(800, 560));
    QCOMPARE(frame.stack()->widget(0)->layout()->contentsMargins().bottom(), 210);

    frame.showShadow(QShadowSc::SW_HIDE);
    QVERIFY(!frame.isVisible());
    QVERIFY(!frame.getLoading()->isTurning());
  }

  void buttonsAndTheGapAboveThem() {
    QWidget parent;
    QShadowSc frame(&parent, 0, true);
    frame.hideButton(true, 0);
    frame.hideButton(true, 1);
    const auto gaps = frame.stack()->widget(1)->findChildren<QWidget *>();
    const auto buttonGap = std::find_if(gaps.begin(), gaps.end(), [](QWidget *w) {
      return w->property("HEIGHT").toInt() == 32;
    });
    QVERIFY(buttonGap != gaps.end());
    QCOMPARE((*buttonGap)->height(), 1);
    frame.hideButton(false, 1);
    QCOMPARE((*buttonGap)->height(), 32);
    QVERIFY(frame.getButton(2)->property("HIDE").toBool() == false);
  }

  void textConstructorIgnoresEveryType() {
    QWidget parent;
    QShadowSc frame(&parent, QString());
    for (int type = 0; type <= 4; ++type) {
      frame.showShadow(QShadowSc::SW_TYPE(type));
      QVERIFY(!frame.isVisible());
    }
    frame.hideButton(true, 0);
    QVERIFY(frame.getLoading() == nullptr);
    int index = -1;
    frame.addWidget(new QWidget, &index);
    QCOMPARE(index, 0);
    frame.showCustom(5);
    QVERIFY(!frame.isShowPending());
    frame.showCustom(0);
    QVERIFY(frame.isShowPending());
  }

  void emptyStates() {
    QWidget parent;
    QShadow frame(&parent, 0, false);
    frame.showShadow(QShadowSc::SW_NODATA, QShadow::ICON_NO_AUDIO_FILE, QString(), QString());
    QCOMPARE(frame.failureCell(), QPoint(7, 1));
    QCOMPARE(frame.failedLabel()->text(), QStringLiteral("无音频文件"));
    QCOMPARE(frame.getButtonText(), QStringLiteral("去下载"));
    QCOMPARE(frame.stack()->currentIndex(), 1);
    frame.showShadow(QShadowSc::SW_NOPATCH, QString(), QString());
    QCOMPARE(frame.failureCell(), QPoint(7, 1));
    QCOMPARE(frame.getButtonText(), QStringLiteral("安装Afc2补丁"));
    frame.showShadow(QShadowSc::SW_FAILED, QString(), QString());
    QCOMPARE(frame.failureCell(), QPoint(0, 0));
    QCOMPARE(frame.getButtonText(), QStringLiteral("重试"));
  }

  void pendingShowFollowsTheParent() {
    QWidget parent;
    parent.resize(300, 200);
    QShadowSc frame(&parent, 10, false);
    frame.showShadow(QShadowSc::SW_FAILED);
    QVERIFY(frame.isShowPending());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(frame.isVisible());
    QVERIFY(!frame.isShowPending());
    QCOMPARE(frame.size(), QSize(300, 200));
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  ShadowFrameTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shadow_frame_test.moc"
