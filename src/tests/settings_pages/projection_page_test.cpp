// The cast settings page: every control's key, usage id and family; the debug-bridge
// confirmations; the watermark modes and the style dialog; the section anchors.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/child_dialogs.h"
#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/projection_settings_view.h"
#include "UI/watermark/dialog_watermark.h"
#include "config/settings.h"
#include "config/watermark_setting.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/combo_box_ex.h"
#include "controlUI/switch_button.h"
#include "settings_dialog_fixture.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"

using settings_v2::ProjectionSettingsView;

class ProjectionPageTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::SettingsSandbox sandbox;
  zeph::testing::TestDeployment deployment;  // every service on 127.0.0.1:9
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<CDialogSettingsV2> dialog;

  ProjectionSettingsView *openPage(const QString &anchor = QString()) {
    dialog = std::make_unique<CDialogSettingsV2>(mainWindow.get(),
                                                 CDialogSettingsV2::ProjectionPage, anchor);
    return qobject_cast<ProjectionSettingsView *>(
        dialog->pageView(CDialogSettingsV2::ProjectionPage));
  }

  static QStringList keysOf(const QSignalSpy &spy) {
    QStringList keys;
    for (const QList<QVariant> &call : spy) keys << call.at(0).toString();
    return keys;
  }
  static std::vector<int> codesOf(const QSignalSpy &spy) {
    std::vector<int> codes;
    for (const QList<QVariant> &call : spy) codes.push_back(call.at(0).toInt());
    return codes;
  }

 private slots:
  void init() {
    mainWindow = std::make_unique<MainWindow>();
    resetStore();
  }
  void cleanup() {
    dialog.reset();
    mainWindow.reset();
    settings_v2::setChildDialogFactory({});
  }

  void everyControlStoresItsKeyAndEmitsFamilyOne();
  void openingWritesTheWindowModeBackOnce();
  void adbCardAsksBeforeTurningOn();
  void adbCardTurnsOffOnlyOnConfirm();
  void defaultWatermarkResetsEveryFieldThenRefreshes();
  void otherWatermarkModesKeepTheFields();
  void styleDialogLeavesTheStoredModeShownWithoutWriting();
  void anchorsScrollToTheirSection_data();
  void anchorsScrollToTheirSection();

 private:
  static void resetStore() {
    Settings *settings = Settings::instance();
    settings->setCastscreenSettingWindowsMode(0);
    settings->setCastscreenSettingHardCode(true);
    settings->setCastscreenSettingHardDecode(true);
    settings->setCastscreenSettingPreventSleepMode(false);
    settings->setCastscreenSettingSoundSource(0);
    settings->setCastscreenSettingShowSystemTime(false);
    settings->setAndroidAdbEnabled(false);
    settings->resetWatermarkSetting(WatermarkSetting());
  }
};

void ProjectionPageTest::everyControlStoresItsKeyAndEmitsFamilyOne() {
  struct Case {
    const char *control;
    std::function<void(ProjectionSettingsView *)> act;
    QString key;
    int usage;
  };
  const std::vector<Case> cases = {
      {"multi-window card",
       [](ProjectionSettingsView *p) {
         QTest::mouseClick(p->windowModeGroup()->findChildren<QCardCheckBox *>().at(1),
                           Qt::LeftButton);
       },
       QStringLiteral("screenProjectionWinMode"), 11759},
      {"hardware encoding",
       [](ProjectionSettingsView *p) { QTest::mouseClick(p->hardEncodeSwitch(), Qt::LeftButton); },
       QStringLiteral("hardCode"), 11760},
      {"hardware decoding",
       [](ProjectionSettingsView *p) { QTest::mouseClick(p->hardDecodeSwitch(), Qt::LeftButton); },
       QStringLiteral("hardDecode"), 11761},
      {"sound",
       [](ProjectionSettingsView *p) { p->soundBox()->setCurrentIndex(1); },
       QStringLiteral("soundSource"), 11762},
      {"system time",
       [](ProjectionSettingsView *p) { QTest::mouseClick(p->systemTimeCard(), Qt::LeftButton); },
       QStringLiteral("showSystemTime"), 11765},
      {"keep awake",
       [](ProjectionSettingsView *p) { QTest::mouseClick(p->preventSleepCard(), Qt::LeftButton); },
       QStringLiteral("preventSleepMode"), 11773},
  };
  for (const Case &c : cases) {
    dialog.reset();
    resetStore();
    ProjectionSettingsView *page = openPage();
    QVERIFY(page);
    QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
    QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
    zeph::testing::UsageIdSink usage;
    c.act(page);
    QVERIFY2(keysOf(keys) == QStringList{c.key}, c.control);
    QVERIFY2(codesOf(codes) == std::vector<int>{1}, c.control);
    QVERIFY2(usage.ids() == std::vector<int>{c.usage}, c.control);
  }
  Settings *settings = Settings::instance();
  QCOMPARE(settings->getCastscreenSettingPreventSleepMode(), true);
}

void ProjectionPageTest::openingWritesTheWindowModeBackOnce() {
  Settings::instance()->setCastscreenSettingWindowsMode(1);
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  ProjectionSettingsView *page = openPage();
  QCOMPARE(page->windowModeGroup()->getCheckedIndex(), 1);
  QCOMPARE(keysOf(keys), QStringList{QStringLiteral("screenProjectionWinMode")});
  QCOMPARE(codesOf(codes), std::vector<int>{1});
  QCOMPARE(Settings::instance()->getCastscreenSettingWindowsMode(), 1);
}

void ProjectionPageTest::adbCardAsksBeforeTurningOn() {
  ProjectionSettingsView *page = openPage();
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  {
    settings_test::BoxAnswerer answerer(QStringLiteral("取消"), false);
    QTest::mouseClick(page->adbCard(), Qt::LeftButton);
    QCOMPARE(answerer.boxesSeen(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("开启ADB连接"));
  }
  QVERIFY(!page->adbCard()->isChecked());
  QVERIFY(!Settings::instance()->getAndroidAdbEnabled());
  {
    settings_test::BoxAnswerer answerer(QStringLiteral("好的"), false);
    QTest::mouseClick(page->adbCard(), Qt::LeftButton);
    QCOMPARE(answerer.boxesSeen(), 1);
  }
  QVERIFY(page->adbCard()->isChecked());
  QVERIFY(Settings::instance()->getAndroidAdbEnabled());
  QCOMPARE(codes.count(), 0);
}

void ProjectionPageTest::adbCardTurnsOffOnlyOnConfirm() {
  Settings::instance()->setAndroidAdbEnabled(true);
  ProjectionSettingsView *page = openPage();
  QVERIFY(page->adbCard()->isChecked());
  {
    settings_test::BoxAnswerer answerer(QStringLiteral("取消"), false);
    QTest::mouseClick(page->adbCard(), Qt::LeftButton);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("关闭ADB连接"));
  }
  QVERIFY(page->adbCard()->isChecked());
  QVERIFY(Settings::instance()->getAndroidAdbEnabled());
  {
    settings_test::BoxAnswerer answerer(QStringLiteral("确定"), false);
    QTest::mouseClick(page->adbCard(), Qt::LeftButton);
    QCOMPARE(answerer.boxesSeen(), 1);
  }
  QVERIFY(!page->adbCard()->isChecked());
  QVERIFY(!Settings::instance()->getAndroidAdbEnabled());
}

void ProjectionPageTest::defaultWatermarkResetsEveryFieldThenRefreshes() {
  Settings *settings = Settings::instance();
  settings->setWatermarkSettingMode(1);
  settings->setWatermarkSettingWatermarkText(QStringLiteral("Mine"));
  settings->setWatermarkSettingAlphaValue(40);
  ProjectionSettingsView *page = openPage();
  QCOMPARE(page->watermarkGroup()->getCheckedIndex(), 1);
  QStringList seenAtRefresh;
  QObject listener;  // ends the connection with this test
  connect(settings, &Settings::signalWatermarkUpdate, &listener,
          [&] { seenAtRefresh << settings->getWatermarkSettingWatermarkText(); });
  QSignalSpy codes(settings, &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->watermarkCard(0), Qt::LeftButton);
  const WatermarkSetting defaults;
  QCOMPARE(settings->getWatermarkSettingMode(), 0);
  QCOMPARE(settings->getWatermarkSettingWatermarkText(), defaults.watermarkText);
  QCOMPARE(settings->getWatermarkSettingAlphaValue(), defaults.alphaValue);
  QCOMPARE(seenAtRefresh, QStringList{defaults.watermarkText});
  QCOMPARE(codesOf(codes), std::vector<int>{1});
  QCOMPARE(usage.ids(), std::vector<int>{11766});
}

void ProjectionPageTest::otherWatermarkModesKeepTheFields() {
  Settings *settings = Settings::instance();
  settings->setWatermarkSettingWatermarkText(QStringLiteral("Mine"));
  ProjectionSettingsView *page = openPage();
  QSignalSpy refreshed(settings, &Settings::signalWatermarkUpdate);
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->watermarkCard(1), Qt::LeftButton);
  QCOMPARE(settings->getWatermarkSettingMode(), 1);
  QTest::mouseClick(page->watermarkCard(2), Qt::LeftButton);
  QCOMPARE(settings->getWatermarkSettingMode(), 2);
  QCOMPARE(settings->getWatermarkSettingWatermarkText(), QStringLiteral("Mine"));
  QCOMPARE(refreshed.count(), 2);
  QCOMPARE(usage.ids(), (std::vector<int>{11767, 11768}));
}

void ProjectionPageTest::styleDialogLeavesTheStoredModeShownWithoutWriting() {
  std::vector<settings_v2::ChildDialogRequest> requests;
  settings_v2::setChildDialogFactory([&](const settings_v2::ChildDialogRequest &request) {
    requests.push_back(request);
    auto styleDialog = std::make_unique<CDialogWatermark>(request.parent, QString(), QString());
    // What the user does in it: hides the watermark, then closes the dialog.
    QTimer::singleShot(0, styleDialog.get(), [dialog = styleDialog.get()] {
      Settings::instance()->setWatermarkSettingMode(CDialogWatermark::NoneWatermark);
      emit dialog->signalUpdateWatermarkType(CDialogWatermark::NoneWatermark,
                                             CDialogWatermark::TextWatermark);
      dialog->reject();
    });
    return styleDialog;
  });
  ProjectionSettingsView *page = openPage();
  QCOMPARE(page->watermarkGroup()->getCheckedIndex(), 0);
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  QTest::mouseClick(page->watermarkStyleButton(), Qt::LeftButton);
  QCOMPARE(requests.size(), 1U);
  QCOMPARE(requests.at(0).kind, settings_v2::ChildDialog::Watermark);
  QCOMPARE(requests.at(0).parent, dialog.get());
  QCOMPARE(page->watermarkGroup()->getCheckedIndex(), 2);
  QVERIFY(page->watermarkCard(2)->isChecked());
  QCOMPARE(keysOf(keys), QStringList{QStringLiteral("mode")});  // the dialog's own write only
  QCOMPARE(codes.count(), 0);
}

void ProjectionPageTest::anchorsScrollToTheirSection_data() {
  QTest::addColumn<QString>("anchor");
  QTest::addColumn<int>("section");  // 0 cast window, 1 codec, 2 debug bridge, -1 none
  QTest::newRow("cast window") << "castWindowSetting" << 0;
  QTest::newRow("codecs") << "codeDecodeSetting" << 1;
  QTest::newRow("debug bridge") << "androidAdbSetting" << 2;
  QTest::newRow("schedule priority moves nothing") << "schedulePrioritySetting" << -1;
}

void ProjectionPageTest::anchorsScrollToTheirSection() {
  QFETCH(QString, anchor);
  QFETCH(int, section);
  ProjectionSettingsView *page = openPage(anchor);
  auto *area = dialog->pageStack()->currentWidget()->findChild<QScrollArea *>();
  QVERIFY(area);
  const int value = area->verticalScrollBar()->value();
  if (section < 0) {
    QCOMPARE(value, 0);
    return;
  }
  QWidget *targets[] = {page->castWindowTitle(), page->codecTitle(), page->adbTitle()};
  const int target = targets[section]->mapTo(page, QPoint(0, 0)).y();
  QCOMPARE(value, qMin(target, area->verticalScrollBar()->maximum()));
  if (section > 0) QVERIFY(value > 0);
}

QTEST_MAIN(ProjectionPageTest)
#include "projection_page_test.moc"
