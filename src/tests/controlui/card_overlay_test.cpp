// Card check boxes and their group, the combo box popup, the count-down and the mask.
#include <QAbstractItemView>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>

#include "control_fixture.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/combo_box_ex.h"
#include "controlUI/count_down_widget.h"
#include "controlUI/mask_base.h"

using namespace controlui_test;

class CardOverlayTest : public QObject {
  Q_OBJECT

 private slots:
  void groupSizeAndSingleChoice();
  void setCheckedAndSetClicked();
  void pressFilterReportsOtherCards();
  void cardLooks();
  void comboPopupCentredUnderBox();
  void countDownFinishesOnceThenCloses();
  void maskCoversParent();
};

namespace {
QCardCheckBox *card(QSize size) {
  auto *c = new QCardCheckBox(nullptr, QCardCheckBox::BoxRadio);
  c->setFixedSize(size);
  return c;
}
}  // namespace

void CardOverlayTest::groupSizeAndSingleChoice() {
  QCardCheckBoxGroup group(nullptr, 8);
  QCOMPARE(group.addCardCheckBox(card({400, 74}), -1, false), 0);
  QCOMPARE(group.addCardCheckBox(card({400, 52}), -1, false), 1);
  QCardCheckBox *third = card({400, 74});
  QCOMPARE(group.addCardCheckBox(third, -1, false), 2);
  QCOMPARE(group.addCardCheckBox(nullptr, 7, false), -1);
  QCOMPARE(group.size(), QSize(400, 216));
  group.show();
  QVERIFY(QTest::qWaitForWindowExposed(&group));

  QList<QString> order;
  connect(&group, &QCardCheckBoxGroup::cardClicked, this,
          [&order](int id, QCardCheckBox *) { order << QStringLiteral("clicked %1").arg(id); });
  connect(&group, &QCardCheckBoxGroup::sig_checkChanged, this,
          [&order](int id) { order << QStringLiteral("changed %1").arg(id); });
  QTest::mouseClick(third, Qt::LeftButton, {}, {200, 37});
  QTest::mouseClick(third, Qt::LeftButton, {}, {200, 37});  // again: stays checked, reports again
  QCOMPARE(order, (QList<QString>{"clicked 2", "changed 2", "clicked 2", "changed 2"}));
  QVERIFY(third->isChecked());
  QCOMPARE(group.getCheckedIndex(), 2);
  int checkedCount = 0;
  for (auto *c : group.findChildren<QCardCheckBox *>()) checkedCount += c->isChecked();
  QCOMPARE(checkedCount, 1);
  QCOMPARE(group.positionOfId(2), 2);
  QCOMPARE(group.idAtPosition(5), -1);
  QCOMPARE(group.idAtPosition(-1), -1);

  QCardCheckBoxGroup row(QBoxLayout::LeftToRight, nullptr, 10);
  row.addCardCheckBox(card({100, 16}), 4, false);
  row.addCardCheckBox(card({60, 20}), 9, false);
  QCOMPARE(row.size(), QSize(170, 20));
}

void CardOverlayTest::setCheckedAndSetClicked() {
  QCardCheckBoxGroup group(nullptr, 8);
  group.addCardCheckBox(card({400, 74}), 10, false);
  group.addCardCheckBox(card({400, 74}), 20, false);
  QSignalSpy clicked(&group, &QCardCheckBoxGroup::cardClicked);
  QSignalSpy changed(&group, &QCardCheckBoxGroup::sig_checkChanged);
  group.setChecked(20);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(clicked.count(), 0);
  group.setChecked(20);  // already checked: nothing
  QCOMPARE(changed.count(), 1);
  group.setClicked(20);  // still reports the click
  QCOMPARE(clicked.count(), 1);
  group.setClicked(33);  // unknown id: nothing
  group.setChecked(33);
  QCOMPARE(clicked.count(), 1);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(group.getCheckedIndex(), 20);
}

void CardOverlayTest::pressFilterReportsOtherCards() {
  QCardCheckBoxGroup group(nullptr, 8);
  QCardCheckBox *first = card({200, 50});
  QCardCheckBox *second = card({200, 50});
  group.addCardCheckBox(first, -1, true);
  group.addCardCheckBox(second, -1, true);
  group.show();
  QVERIFY(QTest::qWaitForWindowExposed(&group));
  QSignalSpy filtered(&group, &QCardCheckBoxGroup::eventFiltered);
  QTest::mouseClick(second, Qt::LeftButton, {}, {100, 25});
  QCOMPARE(filtered.count(), 1);
  QTest::mouseClick(second, Qt::LeftButton, {}, {100, 25});  // now current: not reported
  QCOMPARE(filtered.count(), 1);
  QTest::mouseClick(first, Qt::LeftButton, {}, {100, 25});
  QCOMPARE(filtered.count(), 2);
  QCOMPARE(filtered.last().at(0).toInt(), 0);
}

void CardOverlayTest::cardLooks() {
  QCardCheckBox box(nullptr, QCardCheckBox::BoxSquare);
  box.resize(200, 60);
  box.setTitleText(QStringLiteral("Smooth"));
  box.setChecked(true);
  // A checked card without custom colours has no fill when idle; the border is there.
  QImage image = rendered(box);
  QCOMPARE(image.pixelColor(100, 30).alpha(), 0);
  QVERIFY(image.pixelColor(100, 0).alpha() > 0);
  box.setBackGroundColor(QColor("#E1F0FF"), QCardCheckBox::StateHover);
  QVERIFY(sameColour(rendered(box).pixelColor(100, 30), QColor("#C3C8D5")));
  // The checked square icon: column 1 of the default strip, blue at its centre.
  QVERIFY(sameColour(rendered(box).pixelColor(8 + 8, 8 + 4), QColor("#1277FF"), 8));
  box.setSimpleStyle();
  image = rendered(box);
  QCOMPARE(image.pixelColor(100, 30).alpha(), 0);  // no tile
  QCOMPARE(image.pixelColor(100, 0).alpha(), 0);   // no border
  QVERIFY(box.hitButton({199, 59}));
  QVERIFY(!box.hitButton({200, 30}));
}

void CardOverlayTest::comboPopupCentredUnderBox() {
  QWidget window;
  window.resize(800, 600);
  QComboBoxEx box(&window);
  box.setGeometry(350, 100, 100, 30);
  box.addItem(QStringLiteral("Built-in microphone"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QWidget *container = box.view()->parentWidget();
  const int shadow = box.getShadowSize();
  container->setFixedWidth(box.width() + 100 + 2 * shadow);
  box.showPopup();
  QVERIFY(container->isVisible());
  // The list part is centred under the box: 50 px further left than the box's own left edge.
  QCOMPARE(container->x() + shadow, box.mapToGlobal(QPoint(0, 0)).x() - 50);
  box.hidePopup();
  QVERIFY(container->windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(box.view()->graphicsEffect() != nullptr);  // the shadow, installed at polish
}

void CardOverlayTest::countDownFinishesOnceThenCloses() {
  QPointer<QCountDownWidget> countDown = new QCountDownWidget(nullptr);
  QSignalSpy finished(countDown.data(), &QCountDownWidget::signalFinish);
  QCOMPARE(countDown->size(), QSize(232, 232));
  countDown->show();
  QCOMPARE(countDown->shownDigit(), 1);
  QTRY_VERIFY_WITH_TIMEOUT(countDown.isNull(), 20000);  // closed and deleted after 3, 2, 1
  QCOMPARE(finished.count(), 1);
  QCOMPARE(finished.first().at(0).toBool(), true);
}

void CardOverlayTest::maskCoversParent() {
  QWidget parent;
  parent.resize(300, 200);
  QMaskBase mask(&parent);
  QCOMPARE(mask.geometry(), QRect(0, 0, 300, 200));
  mask.setShowAnimationDuration(-5);
  QCOMPARE(mask.fadeIn()->duration(), 0);
  parent.resize(320, 240);
  mask.syncToParentGeometry();
  QCOMPARE(mask.geometry(), QRect(0, 0, 320, 240));
  mask.setGraphicsEffect(nullptr);  // paint without the fade for the pixel check
  const QImage image = rendered(mask);
  QVERIFY(sameColour(image.pixelColor(160, 120), QColor(0, 0, 0, 0x66)));
  QCOMPARE(image.pixelColor(0, 0).alpha(), 0);  // rounded corner
}

QTEST_MAIN(CardOverlayTest)
#include "card_overlay_test.moc"
