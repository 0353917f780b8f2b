// Help buttons and bubbles, the two menu row bodies inside real menus, and the tour cards.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include "controlUI/action_custom.h"
#include "controlUI/helper_push_button.h"
#include "controlUI/helper_tips_widget.h"
#include "controlUI/helper_tool_tips.h"
#include "controlUI/helper_tool_tips2.h"
#include "controlUI/menu_custom.h"
#include "controlUI/tip_wizard_widget.h"
#include "controlUI/widget_check_action_custom.h"
#include "controlUI/widget_check_record_action_custom.h"
#include "controlUI/wizard_common_info_widget.h"
#include "controlUI/wizard_information_widget.h"

namespace {

void sendEnter(QWidget *widget) {
  QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)));
  QApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

void sendMove(QWidget *widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// A step picture of the given pixel size written into `dir`.
QString stepPicture(const QTemporaryDir &dir, const QString &name, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(QColor("#2B3A5C"));
  const QString path = dir.filePath(name);
  image.save(path);
  return path;
}

}  // namespace

class TipsRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void bubbleHeights_data();
  void bubbleHeights();
  void bubbleWidthRecountsLines();
  void secondBubbleHeights();
  void tipsBarHeights();
  void helpButtonShowsItsBubbleOnHover();
  void helpButtonRows_data();
  void helpButtonRows();
  void checkRowLinkDoesNotTriggerTheMenuRow();
  void disabledCheckRowSwallowsClicks();
  void checkRowPrimaryTextAndColours();
  void recordRowCheckAndSubText();
  void recordRowHelpHotSpot();
  void tourSteps();
  void singleTipShowsOnlyTheAcknowledgement();
  void tourPicturesAndPositions();
  void pageStackPanel();
};

void TipsRowsTest::bubbleHeights_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("height");
  QTest::newRow("three short lines") << QStringLiteral("一\r\n二\r\n三") << 3 * 18 + 28;
  QTest::newRow("an empty line counts") << QStringLiteral("一\r\n\r\n三") << 3 * 18 + 28;
  QTest::newRow("one line") << QStringLiteral("帮助") << 18 + 28;
  QTest::newRow("a long line wraps") << QString(60, QChar(0x5E2E)) << 4 * 18 + 28;
}

void TipsRowsTest::bubbleHeights() {
  QFETCH(QString, text);
  QFETCH(int, height);
  QHelperToolTips bubble(nullptr, text);
  // 60 twelve-pixel glyphs make 720 px: four lines of 216 px.
  QCOMPARE(bubble.height(), height);
  QCOMPARE(bubble.width(), 240);
  QCOMPARE(bubble.textLabel()->height(), height - 28);
  QVERIFY(bubble.textLabel()->text().startsWith(QStringLiteral("<p style=\"line-height:18px\">")));
}

void TipsRowsTest::bubbleWidthRecountsLines() {
  QHelperToolTips empty(nullptr, QString());
  QCOMPARE(empty.height(), 46);
  QVERIFY(empty.textLabel()->text().isEmpty());
  QHelperToolTips bubble(nullptr, QString(30, QChar(0x5E2E)));
  const int wide = bubble.height();
  bubble.setWidth(144, 122);
  QCOMPARE(bubble.width(), 144);
  QVERIFY(bubble.height() > wide);
  const QString before = bubble.textLabel()->text();
  bubble.setToolTipText(QString(30, QChar(0x5E2E)));  // same text: nothing re-measured
  QCOMPARE(bubble.textLabel()->text(), before);
  bubble.setWidth(240, 0);
  QCOMPARE(bubble.textLabel()->width(), 216);
}

void TipsRowsTest::secondBubbleHeights() {
  const QString picture = QStringLiteral(":/Img/res/image_setting_help_tooltip_bk_240x84@2x.png");
  CHelperToolTips2 empty(picture, QString(), nullptr, QString());
  QCOMPARE(empty.size(), QSize(240, 28));
  CHelperToolTips2 warned(picture, QStringLiteral("画质越高越清晰"), nullptr,
                          QStringLiteral("硬件性能不足"));
  QCOMPARE(warned.height(), (16 + 2) + 28 + 16 + 4);
  QVERIFY(!warned.warningLabel()->isHidden());
  QSignalSpy hidden(&warned, &CHelperToolTips2::signalHide);
  warned.show();
  warned.hide();
  QCOMPARE(hidden.count(), 1);
  warned.setHtml(QStringLiteral("a\nb"), 32);
  QCOMPARE(warned.textLabel()->text(), QStringLiteral("a<br>b"));
  QCOMPARE(warned.height(), 34 + 28);
}

void TipsRowsTest::tipsBarHeights() {
  QHelperTipsWidget empty;
  QCOMPARE(empty.height(), 10);
  QWidget holder;
  holder.resize(300, 100);
  QHelperTipsWidget bar(&holder, QString());
  bar.resize(225, 10);
  bar.setTipsText(QString(40, QChar(0x5E2E)));
  QVERIFY(bar.height() >= 2 * 18 + 10);
  QCOMPARE((bar.height() - 10) % 18, 0);
}

void TipsRowsTest::helpButtonShowsItsBubbleOnHover() {
  QWidget window;
  window.resize(300, 200);
  QHelperPushButton silent(&window, QString(), QString(), 3, 1, 0);
  QHelperPushButton helpful(&window, QStringLiteral("开启后，投屏画面会自动录制"), QString(), 3, 1,
                            0);
  helpful.move(100, 50);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(silent.size(), QSize(14, 14));
  QSignalSpy entered(&silent, &QHelperPushButton::sig_enter);
  sendEnter(&silent);
  QCOMPARE(entered.count(), 1);
  QVERIFY(!silent.toolTipIsVisible());
  QCOMPARE(silent.toolTipText(), QString());
  silent.setToolTipText(QStringLiteral("帮助"));
  sendEnter(&silent);
  QVERIFY(silent.toolTipIsVisible());
  QCOMPARE(entered.count(), 2);
  sendLeave(&silent);
  QVERIFY(!silent.toolTipIsVisible());

  sendEnter(&helpful);
  QVERIFY(helpful.toolTipIsVisible());
  QCOMPARE(helpful.bubble()->pos(), helpful.mapToGlobal(QPoint(-22, 14 + 2)));
  sendEnter(helpful.bubble());  // the pointer reaching the bubble hides it
  QVERIFY(!helpful.toolTipIsVisible());
}

void TipsRowsTest::helpButtonRows_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("status");
  QTest::addColumn<int>("row");
  QTest::newRow("normal") << 4 << 0 << 0;
  QTest::newRow("hover") << 4 << 1 << 1;
  QTest::newRow("pressed") << 4 << 2 << 2;
  QTest::newRow("disabled") << 4 << 3 << 3;
  QTest::newRow("focused looks hovered") << 4 << 4 << 1;
  QTest::newRow("disabled on a 3-row strip") << 3 << 3 << 2;
}

void TipsRowsTest::helpButtonRows() {
  QFETCH(int, rows);
  QFETCH(int, status);
  QFETCH(int, row);
  QHelperPushButton button(nullptr, QString(), QString(), 3, 1, 0);
  if (rows != 4) button.setImage(QStringLiteral(":/Img/res/btn_help_14x14.svg"), rows, 1, 0);
  QCOMPARE(button.imageStyle()->rowFor(status), row);
}

void TipsRowsTest::checkRowLinkDoesNotTriggerTheMenuRow() {
  auto *menu = new QMenuCustom(nullptr, 14, QMargins(14, 14, 14, 14));
  auto *body = new QWidgetCheckActionCustom(nullptr, QString(), QString());
  body->setText(QStringLiteral("虚拟摄像头"));
  body->addLinkText(QRect(120, 8, 50, 20), QStringLiteral("设置"));
  QActionCustom *row = menu->appendWidgetForAction(body, 36);
  QSignalSpy triggered(row, &QActionCustom::triggered);
  QSignalSpy linked(body, &QWidgetCheckActionCustom::signalLinkTextClicked);
  menu->slot_keep_show(true);
  menu->move(100, 100);
  menu->show();
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(140, 18));
  QCOMPARE(linked.count(), 1);
  QCOMPARE(triggered.count(), 0);
  QCOMPARE(body->linkState(), 3);
  QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(30, 18));
  QCOMPARE(triggered.count(), 1);
  QCOMPARE(linked.count(), 1);
  menu->slot_keep_show(false);
  menu->close();
}

void TipsRowsTest::disabledCheckRowSwallowsClicks() {
  auto *menu = new QMenuCustom(nullptr, 14, QMargins(14, 14, 14, 14));
  auto *body = new QWidgetCheckActionCustom(nullptr, QString(), QString());
  auto *record = new QWidgetCheckRecordActionCustom(nullptr, QString(), QString());
  QActionCustom *row = menu->appendWidgetForAction(body, 36);
  QActionCustom *recordRow = menu->appendWidgetForAction(record, 36);
  body->setEnabled(false);
  record->setEnabled(false);
  QSignalSpy triggered(row, &QActionCustom::triggered);
  QSignalSpy recordTriggered(recordRow, &QActionCustom::triggered);
  menu->move(100, 100);
  menu->show();
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(30, 18));
  QTest::mouseClick(record, Qt::LeftButton, {}, QPoint(30, 18));
  QCOMPARE(triggered.count(), 0);
  QCOMPARE(recordTriggered.count(), 0);
  QVERIFY(menu->isVisible());
  // Disabled text is drawn at alpha 76, over no background.
  body->setText(QStringLiteral("█"));
  QImage image(body->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  body->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  QCOMPARE(image.pixelColor(15, 14).alpha(), 76);
  menu->close();
}

void TipsRowsTest::checkRowPrimaryTextAndColours() {
  QWidget window;
  QWidgetCheckActionCustom row(&window, QString(), QStringLiteral("已连接"));
  row.setShowPrimary(true);
  row.setShowRemark(true);
  row.setText(QStringLiteral("显示器 1"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  row.grab();
  QCOMPARE(row.primaryRect(), QRect(QPoint(184 - 1 - 12 - 48, 7), QPoint(184 - 12 - 2, 22)));
  QSignalSpy primary(&row, &QWidgetCheckActionCustom::signalSetPrimaryClicked);
  sendEnter(&row);
  QTest::mouseClick(&row, Qt::LeftButton, {}, row.primaryRect().center());
  QCOMPARE(primary.count(), 1);
  row.setShowPrimary(false);
  QTest::mouseClick(&row, Qt::LeftButton, {}, row.primaryRect().center());
  QCOMPARE(primary.count(), 1);
  // Checked turns the normal text blue; unchecking keeps it.
  sendLeave(&row);
  row.setText(QStringLiteral("█"));
  row.setShowRemark(false);
  row.setChecked(true);
  row.setChecked(false);
  const QImage image = row.grab().toImage();
  QCOMPARE(image.pixelColor(15, 14), QColor("#347BF6"));
  QCOMPARE(row.mouseState(), 0);
}

void TipsRowsTest::recordRowCheckAndSubText() {
  QWidget window;
  QWidgetCheckRecordActionCustom row(&window, QString(),
                                     QStringLiteral("若硬件性能不足，不建议选择"));
  row.setFixedSize(184, 40);
  row.setShowChecked(true);
  row.setLeftSpacing(4);
  row.setText(QStringLiteral("60帧"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  sendLeave(&row);  // wherever the pointer is, the row is drawn at rest
  row.grab();
  QCOMPARE(row.lastTextRect().left(), 4 + 18);
  QCOMPARE(row.lastSubTextRect().top() - row.lastTextRect().top(), 19);
  row.setChecked(true);
  QImage image = row.grab().toImage();
  QCOMPARE(image.pixelColor(3 + 6, 6 + 6).blue() > 200, true);  // the check mark
  row.setChecked(false);
  image = QImage(row.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  QCOMPARE(image.pixelColor(3 + 6, 6 + 6).alpha(), 0);
}

void TipsRowsTest::recordRowHelpHotSpot() {
  QWidget window;
  QWidgetCheckRecordActionCustom row(&window, QStringLiteral("清晰度越高，文件越大"), QString());
  row.setShowHelpBtn(true);
  row.setText(QStringLiteral("超清"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Never painted: no hot spot, no bubble.
  QWidgetCheckRecordActionCustom unpainted(nullptr, QStringLiteral("帮助"), QString());
  sendMove(&unpainted, QPoint(60, 14));
  QVERIFY(unpainted.helpBubble()->isHidden());
  row.grab();
  const QRect spot = row.helpHotSpot();
  QCOMPARE(spot.size(), QSize(16, 16));
  QSignalSpy closeEnabled(&row, &QWidgetCheckRecordActionCustom::signalMenuCloseEnabled);
  sendMove(&row, spot.center());
  QVERIFY(row.helpBubble()->isVisible());
  QCOMPARE(closeEnabled.count(), 1);
  QCOMPARE(closeEnabled.at(0).at(0).toBool(), true);
  sendMove(&row, QPoint(2, 2));
  QVERIFY(!row.helpBubble()->isVisible());
  QCOMPARE(closeEnabled.last().at(0).toBool(), false);
}

void TipsRowsTest::tourSteps() {
  QTemporaryDir dir;
  const QString picture = stepPicture(dir, QStringLiteral("step.png"), QSize(760, 360));
  QList<QString> titles, texts, images;
  QList<QPoint> positions;
  for (int i = 0; i < 5; ++i) {
    titles << QStringLiteral("第%1步").arg(i + 1);
    texts << QStringLiteral("说明 %1").arg(i + 1);
    positions << QPoint(10 * i, 5 * i);
  }
  images << picture;
  QTipWizardWidget card(nullptr, titles, texts, images, positions, 5, QTipWizardWidget::TourType);
  QWizardInformationWidget *panel = card.informationPanel();
  QSignalSpy pages(&card, &QTipWizardWidget::sig_page_changed);
  QCOMPARE(panel->skipButton()->text(), QStringLiteral("跳过（1/5）"));
  QVERIFY(panel->previousButton()->isHidden());
  panel->previousButton()->click();  // on step 0 nothing happens
  QCOMPARE(pages.count(), 0);
  for (int i = 0; i < 4; ++i) panel->nextButton()->click();
  QCOMPARE(pages.count(), 4);
  QCOMPARE(pages.last().at(0).toInt(), 4);
  QCOMPARE(panel->skipButton()->text(), QStringLiteral("跳过（5/5）"));
  QCOMPARE(panel->nextButton()->text(), QStringLiteral("完成"));
  QCOMPARE(panel->titleLabel()->text(), QStringLiteral("第5步"));
  QCOMPARE(panel->pos(), QPoint(40, 20));
  QVERIFY(!panel->previousButton()->isHidden());
  const QSize size = card.size();
  panel->nextButton()->click();  // past the last step: the page count means finished
  QCOMPARE(pages.last().at(0).toInt(), 5);
  QCOMPARE(card.size(), size);
  panel->previousButton()->click();
  QCOMPARE(pages.last().at(0).toInt(), 4);
  panel->previousButton()->click();
  QCOMPARE(pages.last().at(0).toInt(), 3);
  QCOMPARE(panel->nextButton()->text(), QStringLiteral("下一步"));
  QSignalSpy skipped(&card, &QTipWizardWidget::sig_skip_step);
  panel->skipButton()->click();
  QCOMPARE(skipped.count(), 1);
}

void TipsRowsTest::singleTipShowsOnlyTheAcknowledgement() {
  for (auto type : {QTipWizardWidget::SingleTipType, QTipWizardWidget::TourType}) {
    QTipWizardWidget card(nullptr, {QStringLiteral("工具栏")}, {QStringLiteral("在这里截图")}, {},
                          {QPoint(0, 0)}, 1, type);
    QWizardInformationWidget *panel = card.informationPanel();
    card.resize(400, 300);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(panel->okButton()->isVisible());
    QVERIFY(!panel->skipButton()->isVisible());
    QVERIFY(!panel->nextButton()->isVisible());
    QVERIFY(!panel->previousButton()->isVisible());
    QCOMPARE(panel->okButton()->text(), QStringLiteral("我知道了"));
    if (type == QTipWizardWidget::SingleTipType) {
      QCOMPARE(panel->size(), QSize(310, 180));
      QCOMPARE(panel->width() - panel->okButton()->geometry().right() - 1, 50);
    }
    QSignalSpy skipped(&card, &QTipWizardWidget::sig_skip_step);
    panel->okButton()->click();
    QCOMPARE(skipped.count(), 1);
  }
}

void TipsRowsTest::tourPicturesAndPositions() {
  QTemporaryDir dir;
  const QString first = stepPicture(dir, QStringLiteral("a.png"), QSize(760, 360));
  QTipWizardWidget card(nullptr, {"1", "2", "3"}, {"a", "b", "c"}, {first}, {QPoint(12, 34)}, 3,
                        QTipWizardWidget::TourType);
  QCOMPARE(card.size(), QSize(380, 180));
  QCOMPARE(card.informationPanel()->pos(), QPoint(12, 34));
  card.setPage(2);  // no picture and no position for this step: both stay
  QCOMPARE(card.size(), QSize(380, 180));
  QCOMPARE(card.informationPanel()->pos(), QPoint(12, 34));
  card.setPage(-1);
  QCOMPARE(card.currentPage(), 2);
}

void TipsRowsTest::pageStackPanel() {
  QWizardCommonInfoWidget empty(nullptr, 3, 0);
  empty.setPage(1);  // no pages yet: ignored
  QCOMPARE(empty.pageStack()->count(), 0);
  QWizardCommonInfoWidget panel(nullptr, 2, 0);
  for (QSize size : {QSize(300, 120), QSize(260, 90)}) {
    auto *page = new QWidget;
    page->resize(size);
    panel.pageStack()->addWidget(page);
  }
  panel.setPage(0);
  QCOMPARE(panel.pageStack()->size(), QSize(300, 120));
  QCOMPARE(panel.bottomBar()->width(), 300);
  QSignalSpy pages(&panel, &QWizardCommonInfoWidget::sig_page_changed);
  panel.nextButton()->click();
  QCOMPARE(pages.last().at(0).toInt(), 1);
  QCOMPARE(panel.pageStack()->currentIndex(), 1);
  QCOMPARE(panel.nextButton()->text(), QStringLiteral("我知道了"));
  QCOMPARE(panel.pageStack()->size(), QSize(260, 90));
  QVERIFY(!panel.skipButton()->styleSheet().contains(QStringLiteral("font-weight")));
}

QTEST_MAIN(TipsRowsTest)
#include "tips_rows_test.moc"
