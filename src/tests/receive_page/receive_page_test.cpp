// The receive page: its tabs with their saved selection and the guide sections' expand states.

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <memory>

#include "UI/page_receivecast/page_receive_cast.h"
#include "config/settings.h"
#include "controlUI/tab_switch_button.h"
#include "controlUI/text_button_with_right_icon.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/usage_id_sink.h"

using namespace zeph::testing;
using Page = CPageReceiveCast;

namespace {

bool expanded(const Page& page, Page::Section section) {
  const Page::GuideSection& widgets = page.guideSection(section);
  return widgets.stack->currentIndex() == 1 && widgets.frame->height() == 320 &&
         widgets.expandButton->text() == QStringLiteral("收起");
}

bool collapsed(const Page& page, Page::Section section) {
  const Page::GuideSection& widgets = page.guideSection(section);
  return widgets.stack->currentIndex() == 0 && widgets.frame->height() == 108 &&
         widgets.expandButton->text() == QStringLiteral("展开");
}

}  // namespace

class ReceivePageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  // Runs first, on the sandbox's empty settings.
  void firstStartSelectsIosWithTheFirstSectionsExpanded();
  void expandingCollapsesTheSiblingsAndSaves();
  void collapsingTheOnlyExpandedSectionLeavesAllCollapsed();
  void twoSavedExpandedSectionsRestoreOne();
  void tabClicksLogSaveAndScrollToTop_data();
  void tabClicksLogSaveAndScrollToTop();
  void savedTabOutsideTheBarSelectsNone();
  void tabAndSectionsSurviveARebuiltPage();

 private:
  std::unique_ptr<SettingsSandbox> sandbox;
};

void ReceivePageTest::initTestCase() { sandbox = std::make_unique<SettingsSandbox>(); }

void ReceivePageTest::firstStartSelectsIosWithTheFirstSectionsExpanded() {
  UsageIdSink logs;
  Page page;
  QCOMPARE(page.tabStack()->currentIndex(), int(Page::TabIos));
  QVERIFY(page.tabButton(Page::TabIos)->isChecked());
  QCOMPARE(logs.ids(), std::vector<int>{10400});
  for (Page::Section section : {Page::IosNet, Page::AndroidNet, Page::WindowsNet, Page::HarmonyNet}) {
    QVERIFY2(expanded(page, section), qPrintable(QString::number(section)));
  }
  for (Page::Section section :
       {Page::IosMirror, Page::IosUsb, Page::IosDlna, Page::AndroidUsb, Page::AndroidDlna, Page::HarmonyDlna}) {
    QVERIFY2(collapsed(page, section), qPrintable(QString::number(section)));
  }
  QCOMPARE(page.guideSection(Page::IosNet).frame->styleSheet(),
           QStringLiteral("QWidget#iOSNetFrame{border-image:url(:/Img/res/bk_ios_cast_introduce_504x320_2x.png);}"));
  QCOMPARE(page.guideSection(Page::IosMirror).frame->styleSheet(),
           QStringLiteral("QWidget#iOSWifiFrame{image:url(:/Img/res/bk_cast_receive_net_504x108_2x.png);}"));
}

void ReceivePageTest::expandingCollapsesTheSiblingsAndSaves() {
  Page page;
  UsageIdSink logs;
  QScrollBar* bar = page.tabScrollArea()->verticalScrollBar();
  bar->setValue(bar->maximum());
  const int scrolled = bar->value();
  page.guideSection(Page::IosUsb).expandButton->click();
  QCOMPARE(logs.ids(), std::vector<int>{10402});
  QVERIFY(expanded(page, Page::IosUsb));
  for (Page::Section section : {Page::IosNet, Page::IosMirror, Page::IosDlna}) QVERIFY(collapsed(page, section));
  Settings* settings = Settings::instance();
  QVERIFY(settings->getReceiveCastiOSExpand(1));
  QVERIFY(!settings->getReceiveCastiOSExpand(0));
  QVERIFY(!settings->getReceiveCastiOSExpand(2));
  QVERIFY(!settings->getReceiveCastiOSExpand(3));
  QCOMPARE(bar->value(), std::min(scrolled, bar->maximum()));  // an expand does not scroll to the top
  QVERIFY(expanded(page, Page::AndroidNet));                    // other tabs keep theirs
  page.slot_ios_net_connect_expand_btn_clicked(true);
}

void ReceivePageTest::collapsingTheOnlyExpandedSectionLeavesAllCollapsed() {
  Page page;
  page.guideSection(Page::AndroidNet).expandButton->click();
  for (Page::Section section : {Page::AndroidNet, Page::AndroidUsb, Page::AndroidDlna}) {
    QVERIFY(collapsed(page, section));
  }
  QVERIFY(!Settings::instance()->getReceiveCastAndroidExpand(0));
  page.slot_android_wifi_connect_expand_btn_clicked(true);
}

void ReceivePageTest::twoSavedExpandedSectionsRestoreOne() {
  Settings* settings = Settings::instance();
  settings->setReceiveCastiOSExpand(0, true);
  settings->setReceiveCastiOSExpand(1, true);
  Page page;
  QVERIFY(expanded(page, Page::IosNet));
  QVERIFY(collapsed(page, Page::IosUsb));
  QVERIFY(!settings->getReceiveCastiOSExpand(1));
}

void ReceivePageTest::tabClicksLogSaveAndScrollToTop_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<int>("log");
  QTest::newRow("iOS again") << int(Page::TabIos) << 10400;
  QTest::newRow("Android") << int(Page::TabAndroid) << 10430;
  QTest::newRow("Windows") << int(Page::TabWindows) << 10450;
  QTest::newRow("HarmonyOS") << int(Page::TabHarmony) << 10460;
  QTest::newRow("camera") << int(Page::TabCamera) << 10480;
}

void ReceivePageTest::tabClicksLogSaveAndScrollToTop() {
  QFETCH(int, tab);
  QFETCH(int, log);
  Settings::instance()->setReceiveCastTabSelectedIndex(0);
  Page page;
  page.tabScrollArea()->verticalScrollBar()->setValue(page.tabScrollArea()->verticalScrollBar()->maximum());
  UsageIdSink logs;
  page.tabButton(tab)->click();
  QCOMPARE(logs.ids(), std::vector<int>{log});
  QCOMPARE(page.tabStack()->currentIndex(), tab);
  QCOMPARE(Settings::instance()->getReceiveCastTabSelectedIndex(), tab);
  QCOMPARE(page.tabScrollArea()->verticalScrollBar()->value(), 0);
  Settings::instance()->setReceiveCastTabSelectedIndex(0);
}

void ReceivePageTest::savedTabOutsideTheBarSelectsNone() {
  Settings::instance()->setReceiveCastTabSelectedIndex(7);
  UsageIdSink logs;
  Page page;
  QCOMPARE(page.tabStack()->currentIndex(), 0);
  for (int tab = 0; tab < Page::TabCount; ++tab) QVERIFY(!page.tabButton(tab)->isChecked());
  QVERIFY(logs.ids().empty());
  Settings::instance()->setReceiveCastTabSelectedIndex(0);
}

void ReceivePageTest::tabAndSectionsSurviveARebuiltPage() {
  {
    Page page;
    page.tabButton(Page::TabHarmony)->click();
    page.guideSection(Page::HarmonyDlna).expandButton->click();
  }
  Page rebuilt;
  QCOMPARE(rebuilt.tabStack()->currentIndex(), int(Page::TabHarmony));
  QVERIFY(rebuilt.tabButton(Page::TabHarmony)->isChecked());
  QVERIFY(expanded(rebuilt, Page::HarmonyDlna));
  QVERIFY(collapsed(rebuilt, Page::HarmonyNet));
  rebuilt.slot_harmony_wifi_connect_expand_btn_clicked(true);
  Settings::instance()->setReceiveCastTabSelectedIndex(0);
}

QTEST_MAIN(ReceivePageTest)
#include "receive_page_test.moc"
