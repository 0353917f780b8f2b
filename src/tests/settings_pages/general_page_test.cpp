// The general page: the computer name, start at login, update and close modes, screenshots.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/folder_chooser.h"
#include "UI/settings/general_settings_view.h"
#include "common/start_at_login.h"
#include "config/settings.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/zeph_line_edit_ex.h"
#include "settings_dialog_fixture.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"

using settings_v2::GeneralSettingsView;

class GeneralPageTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::SettingsSandbox sandbox;
  zeph::testing::TestDeployment deployment;  // every service on 127.0.0.1:9
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<CDialogSettingsV2> dialog;

  GeneralSettingsView *openPage() {
    dialog = std::make_unique<CDialogSettingsV2>(mainWindow.get(), CDialogSettingsV2::GeneralPage,
                                                 QString());
    return qobject_cast<GeneralSettingsView *>(dialog->pageView(CDialogSettingsV2::GeneralPage));
  }

  static std::vector<int> families(const QSignalSpy &spy) {
    std::vector<int> codes;
    for (const QList<QVariant> &call : spy) codes.push_back(call.at(0).toInt());
    return codes;
  }

 private slots:
  void init() {
    mainWindow = std::make_unique<MainWindow>();
    Settings::instance()->setBaseSettingMachineName(QString());
  }
  void cleanup() {
    dialog.reset();
    mainWindow.reset();
    settings_v2::setFolderChooser({});
  }

  void editButtonTogglesTheTwoStates();
  void blankNameStoresEmptyAndShowsTheDefault();
  void controlCharactersNeverReachTheStore_data();
  void controlCharactersNeverReachTheStore();
  void wideNameIsElidedWithTheFullTip();
  void cancelStoresNothing();
  void startCardWritesAndRemovesTheAutostartFile();
  void openingWritesUpdateAndCloseModeOnly();
  void folderChangeAndOpen();
};

void GeneralPageTest::editButtonTogglesTheTwoStates() {
  Settings::instance()->setBaseSettingMachineName(QStringLiteral("Studio"));
  GeneralSettingsView *page = openPage();
  QVERIFY(page);
  QVERIFY(!page->machineNameEdit()->isEnabled());
  QVERIFY(page->machineNameSaveButton()->isHidden());
  QCOMPARE(page->machineNameEditButton()->text(), QStringLiteral("设置备注"));
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->machineNameEditButton(), Qt::LeftButton);
  QVERIFY(page->machineNameEdit()->isEnabled());
  QVERIFY(!page->machineNameSaveButton()->isHidden());
  QCOMPARE(page->machineNameEditButton()->text(), QStringLiteral("取消"));
  QCOMPARE(page->machineNameEdit()->text(), QStringLiteral("Studio"));
  QCOMPARE(usage.ids(), (std::vector<int>{11901}));
}

void GeneralPageTest::blankNameStoresEmptyAndShowsTheDefault() {
  Settings::instance()->setBaseSettingMachineName(QStringLiteral("Studio"));
  GeneralSettingsView *page = openPage();
  QTest::mouseClick(page->machineNameEditButton(), Qt::LeftButton);
  page->machineNameEdit()->setText(QStringLiteral("   "));
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  QTest::mouseClick(page->machineNameSaveButton(), Qt::LeftButton);
  QCOMPARE(Settings::instance()->getBaseSettingMachineName(), QString());
  QCOMPARE(page->machineNameEdit()->text(), GeneralSettingsView::defaultMachineName());
  QVERIFY(!page->machineNameEdit()->isEnabled());
  QVERIFY(page->machineNameSaveButton()->isHidden());
  QCOMPARE(page->machineNameEditButton()->text(), QStringLiteral("设置备注"));
  QVERIFY(!keys.isEmpty());
  QCOMPARE(keys.last().at(0).toString(), QStringLiteral("PcHostRemark"));
  QCOMPARE(families(codes), (std::vector<int>{4}));
}

void GeneralPageTest::controlCharactersNeverReachTheStore_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::newRow("line break") << QStringLiteral(" Living\nRoom ") << QStringLiteral("LivingRoom");
  QTest::newRow("tab and nul") << QStringLiteral("A\tB") + QChar(0) + QStringLiteral("C")
                               << QStringLiteral("ABC");
  QTest::newRow("escape and delete") << QStringLiteral("\x1b[31mX\x7f") << QStringLiteral("[31mX");
  QTest::newRow("only controls") << QStringLiteral("\r\n") << QString();
  QTest::newRow("wide text kept") << QStringLiteral("客厅 电脑") << QStringLiteral("客厅 电脑");
}

void GeneralPageTest::controlCharactersNeverReachTheStore() {
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  GeneralSettingsView *page = openPage();
  QTest::mouseClick(page->machineNameEditButton(), Qt::LeftButton);
  page->machineNameEdit()->setText(typed);
  QTest::mouseClick(page->machineNameSaveButton(), Qt::LeftButton);
  QCOMPARE(Settings::instance()->getBaseSettingMachineName(), stored);
}

void GeneralPageTest::wideNameIsElidedWithTheFullTip() {
  const QString wide = QStringLiteral("A-very-wide-computer-name-that-never-fits-224-pixels-W");
  Settings::instance()->setBaseSettingMachineName(wide.left(50));
  GeneralSettingsView *page = openPage();
  const QString shown = page->machineNameEdit()->text();
  QVERIFY(shown.endsWith(QChar(0x2026)));
  QCOMPARE(page->machineNameEdit()->toolTip(), wide.left(50));
  QTest::mouseClick(page->machineNameEditButton(), Qt::LeftButton);
  QCOMPARE(page->machineNameEdit()->text(), wide.left(50));
}

void GeneralPageTest::cancelStoresNothing() {
  Settings::instance()->setBaseSettingMachineName(QStringLiteral("Studio"));
  GeneralSettingsView *page = openPage();
  QTest::mouseClick(page->machineNameEditButton(), Qt::LeftButton);
  page->machineNameEdit()->setText(QStringLiteral("Kitchen"));
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  QTest::mouseClick(page->machineNameEditButton(), Qt::LeftButton);
  QCOMPARE(page->machineNameEdit()->text(), QStringLiteral("Studio"));
  QVERIFY(!page->machineNameEdit()->isEnabled());
  QCOMPARE(Settings::instance()->getBaseSettingMachineName(), QStringLiteral("Studio"));
  QCOMPARE(keys.count(), 0);
  QCOMPARE(codes.count(), 0);
}

void GeneralPageTest::startCardWritesAndRemovesTheAutostartFile() {
  Settings::instance()->setBaseSettingAutoStart(false);
  const QString file = start_at_login::autostartFilePath();
  QFile::remove(file);
  QVERIFY(file.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
  GeneralSettingsView *page = openPage();
  QVERIFY(!page->autoStartCard()->isChecked());
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->autoStartCard(), Qt::LeftButton);
  QVERIFY(Settings::instance()->getBaseSettingAutoStart());
  QVERIFY(QFile::exists(file));
  QTest::mouseClick(page->autoStartCard(), Qt::LeftButton);
  QVERIFY(!Settings::instance()->getBaseSettingAutoStart());
  QVERIFY(!QFile::exists(file));
  QCOMPARE(usage.ids(), (std::vector<int>{11902, 11903}));
  QCOMPARE(families(codes), (std::vector<int>{4, 4}));
}

void GeneralPageTest::openingWritesUpdateAndCloseModeOnly() {
  Settings::instance()->setBaseSettingUpgradeMode(1);
  Settings::instance()->setBaseSettingMainwindowCloseMode(1);
  Settings::instance()->setScreenshotSaveType(1);
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  GeneralSettingsView *page = openPage();
  QCOMPARE(page->upgradeGroup()->getCheckedIndex(), 1);
  QCOMPARE(page->closeGroup()->getCheckedIndex(), 1);
  QCOMPARE(page->screenshotSaveGroup()->getCheckedIndex(), 1);
  QStringList written;
  for (const QList<QVariant> &call : keys) written << call.at(0).toString();
  QCOMPARE(written, (QStringList{QStringLiteral("upgradeMode"), QStringLiteral("mainWindowCloseMode")}));
  QCOMPARE(families(codes), (std::vector<int>{4, 4}));
  QCOMPARE(usage.ids(), (std::vector<int>{11900}));  // the page's own row only
}

void GeneralPageTest::folderChangeAndOpen() {
  QTemporaryDir root;
  const QString chosen = root.filePath(QStringLiteral("shots #1?%"));
  QVERIFY(QDir().mkpath(chosen));
  settings_v2::setFolderChooser([&](QWidget *parent, const QString &title, const QString &) {
    return parent == dialog.get() && title == QStringLiteral("请选择截图的保存目录") ? chosen
                                                                                  : QString();
  });
  GeneralSettingsView *page = openPage();
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  settings_test::UrlCatcher catcher;
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->changeFolderButton(), Qt::LeftButton);
  QCOMPARE(Settings::instance()->getRecordSettingScreenshotPath(), QDir::toNativeSeparators(chosen));
  QVERIFY(chosen.startsWith(page->screenshotPathLabel()->text().remove(QChar(0x2026))));
  QCOMPARE(families(codes), (std::vector<int>{4}));
  QTest::mouseClick(page->openFolderButton(), Qt::LeftButton);
  QCOMPARE(catcher.urls.size(), 1);
  QVERIFY(catcher.urls.at(0).isLocalFile());
  QCOMPARE(catcher.urls.at(0).toLocalFile(), chosen);
  QCOMPARE(usage.ids(), (std::vector<int>{11864, 11865}));

  settings_v2::setFolderChooser([](QWidget *, const QString &, const QString &) { return QString(); });
  QTest::mouseClick(page->changeFolderButton(), Qt::LeftButton);
  QCOMPARE(Settings::instance()->getRecordSettingScreenshotPath(), QDir::toNativeSeparators(chosen));
  QCOMPARE(codes.count(), 1);
}

QTEST_MAIN(GeneralPageTest)
#include "general_page_test.moc"
