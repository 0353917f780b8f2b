// The recording page: the automatic-recording card and the recordings folder.
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/folder_chooser.h"
#include "UI/settings/record_settings_view.h"
#include "config/settings.h"
#include "controlUI/card_check_box.h"
#include "network/msg_forward_center.h"
#include "settings_dialog_fixture.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"

using settings_v2::RecordSettingsView;

class RecordPageTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::SettingsSandbox sandbox;
  zeph::testing::TestDeployment deployment;  // every service on 127.0.0.1:9
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<CDialogSettingsV2> dialog;

  RecordSettingsView *openPage() {
    dialog = std::make_unique<CDialogSettingsV2>(mainWindow.get(), CDialogSettingsV2::RecordPage,
                                                 QStringLiteral("recordSetting"));
    return qobject_cast<RecordSettingsView *>(dialog->pageView(CDialogSettingsV2::RecordPage));
  }

 private slots:
  void init() {
    mainWindow = std::make_unique<MainWindow>();
    Settings::instance()->setCastscreenAutoStartRecording(false);
  }
  void cleanup() {
    dialog.reset();
    mainWindow.reset();
    settings_v2::setFolderChooser({});
  }

  void openedOnTheRecordingRow();
  void cardClickStoresAndTellsOthers();
  void choiceFromElsewhereOnlyMovesTheCard();
  void chosenFolderIsStoredAndShownElided();
  void cancelledChoiceChangesNothing();
  void openPassesTheFolderIntact();
};

void RecordPageTest::openedOnTheRecordingRow() {
  zeph::testing::UsageIdSink usage;
  RecordSettingsView *page = openPage();
  QVERIFY(page);
  QCOMPARE(dialog->pageList()->currentRow(), 3);
  QCOMPARE(usage.ids(), (std::vector<int>{11850}));
  QVERIFY(!page->autoRecordCard()->isChecked());
}

void RecordPageTest::cardClickStoresAndTellsOthers() {
  RecordSettingsView *page = openPage();
  QSignalSpy told(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalSetAutoStartRecord);
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->autoRecordCard(), Qt::LeftButton);
  QVERIFY(page->autoRecordCard()->isChecked());
  QVERIFY(Settings::instance()->getCastscreenAutoStartRecording());
  QCOMPARE(usage.ids(), (std::vector<int>{11774}));
  QCOMPARE(told.count(), 1);
  QCOMPARE(told.at(0).at(0).toBool(), true);
}

void RecordPageTest::choiceFromElsewhereOnlyMovesTheCard() {
  Settings::instance()->setCastscreenAutoStartRecording(true);
  RecordSettingsView *page = openPage();
  QVERIFY(page->autoRecordCard()->isChecked());
  QSignalSpy written(Settings::instance(), &Settings::settingChanged);
  emit CMsgForwardCenter::instance()->signalSetAutoStartRecord(false);
  QVERIFY(!page->autoRecordCard()->isChecked());
  QCOMPARE(written.count(), 0);
  QVERIFY(Settings::instance()->getCastscreenAutoStartRecording());
}

void RecordPageTest::chosenFolderIsStoredAndShownElided() {
  const QString chosen =
      QStringLiteral("/tmp/recordings/a-folder-name-long-enough-to-be-cut-at-the-right/"
                     "and-one-more-level-of-it/and-another-one-to-be-sure");
  QList<QString> startFolders;
  settings_v2::setFolderChooser([&](QWidget *parent, const QString &title, const QString &start) {
    startFolders << start;
    return parent == dialog.get() && title == QStringLiteral("请选择录制的保存目录") ? chosen
                                                                                  : QString();
  });
  const QString before = Settings::instance()->getRecordSettingRecordFileSavepath();
  RecordSettingsView *page = openPage();
  QSignalSpy families(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->changeFolderButton(), Qt::LeftButton);
  QCOMPARE(startFolders, QList<QString>{before});
  QCOMPARE(Settings::instance()->getRecordSettingRecordFileSavepath(),
           QDir::toNativeSeparators(chosen));
  const QString shown = page->savePathLabel()->text();
  QVERIFY(shown.endsWith(QChar(0x2026)));
  QVERIFY(chosen.startsWith(shown.chopped(1)));
  // The elided text fits the box around it, so the ellipsis can be seen.
  QLabel *label = page->savePathLabel();
  QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
  QVERIFY(label->width() <= label->parentWidget()->width() - 16);
  QCOMPARE(families.count(), 1);
  QCOMPARE(families.at(0).at(0).toInt(), 3);
  QCOMPARE(usage.ids(), (std::vector<int>{11860}));
}

void RecordPageTest::cancelledChoiceChangesNothing() {
  settings_v2::setFolderChooser([](QWidget *, const QString &, const QString &) {
    return QString();
  });
  const QString before = Settings::instance()->getRecordSettingRecordFileSavepath();
  RecordSettingsView *page = openPage();
  const QString shownBefore = page->savePathLabel()->text();
  QSignalSpy written(Settings::instance(), &Settings::settingChanged);
  QSignalSpy families(Settings::instance(), &Settings::signalSettingChanged);
  QTest::mouseClick(page->changeFolderButton(), Qt::LeftButton);
  QCOMPARE(Settings::instance()->getRecordSettingRecordFileSavepath(), before);
  QCOMPARE(page->savePathLabel()->text(), shownBefore);
  QCOMPARE(written.count(), 0);
  QCOMPARE(families.count(), 0);
}

void RecordPageTest::openPassesTheFolderIntact() {
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("a#b%c?"));
  QVERIFY(QDir().mkpath(folder));
  Settings::instance()->setRecordSettingRecordFileSavepath(folder);
  settings_test::UrlCatcher catcher;
  zeph::testing::UsageIdSink usage;
  RecordSettingsView *page = openPage();
  usage.clear();
  QTest::mouseClick(page->openFolderButton(), Qt::LeftButton);
  QCOMPARE(catcher.urls.size(), 1);
  QVERIFY(catcher.urls.at(0).isLocalFile());
  QCOMPARE(catcher.urls.at(0).toLocalFile(), folder);
  QCOMPARE(usage.ids(), (std::vector<int>{11861}));
}

QTEST_MAIN(RecordPageTest)
#include "record_page_test.moc"
