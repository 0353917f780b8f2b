// The virtual camera page: the extension button for each state and its actions, and the
// picture options.
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/virtual_camera_settings_view.h"
#include "camera_extension/camera_extension.h"
#include "camera_extension/virtual_cam.h"
#include "config/settings.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/combo_box_ex.h"
#include "settings_dialog_fixture.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"

using settings_v2::VirtualCameraSettingsView;

namespace {

// The extension as the test scripts it: a query takes `found` as the state.
struct ScriptedExtension : camera_extension::CameraExtension {
  struct Script {
    int found = 2;
    int current = 2;
    bool fromApplications = true;
    int queries = 0;
    int activations = 0;
    int deactivations = 0;
  };
  explicit ScriptedExtension(std::shared_ptr<Script> script) : script(std::move(script)) {}
  void query() override {
    ++script->queries;
    script->current = script->found;
  }
  int state() const override { return script->current; }
  bool runsFromApplications() const override { return script->fromApplications; }
  void requestActivation() override {
    ++script->activations;
    script->current = 4;
  }
  void requestDeactivation() override {
    ++script->deactivations;
    script->current = 6;
  }
  std::shared_ptr<Script> script;
};

}  // namespace

class VirtualCameraPageTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::SettingsSandbox sandbox;
  zeph::testing::TestDeployment deployment;  // every service on 127.0.0.1:9
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<CDialogSettingsV2> dialog;
  std::shared_ptr<ScriptedExtension::Script> script;

  VirtualCameraSettingsView *openPage() {
    dialog = std::make_unique<CDialogSettingsV2>(mainWindow.get(),
                                                 CDialogSettingsV2::VirtualCameraPage, QString());
    return qobject_cast<VirtualCameraSettingsView *>(
        dialog->pageView(CDialogSettingsV2::VirtualCameraPage));
  }
  static std::vector<int> codesOf(const QSignalSpy &spy) {
    std::vector<int> codes;
    for (const QList<QVariant> &call : spy) codes.push_back(call.at(0).toInt());
    return codes;
  }
  static QStringList keysOf(const QSignalSpy &spy) {
    QStringList keys;
    for (const QList<QVariant> &call : spy) keys << call.at(0).toString();
    return keys;
  }

 private slots:
  void init() {
    mainWindow = std::make_unique<MainWindow>();
    script = std::make_shared<ScriptedExtension::Script>();
    camera_extension::installCameraExtension(std::make_unique<ScriptedExtension>(script));
    Settings *settings = Settings::instance();
    settings->setCastscreenSettingScreenColorSpace(1);
    settings->setCastscreenSettingScreenColorRange(1);
    settings->setCastscreenSettingVirtualCamFramerateLevel(0);
    settings->setCastscreenSettingVirtualCameraSizeLevel(2);
  }
  void cleanup() {
    dialog.reset();
    mainWindow.reset();
    camera_extension::installCameraExtension(nullptr);
  }

  void buttonFollowsTheState_data();
  void buttonFollowsTheState();
  void stateChangeShowsAtTheNextPoll();
  void activationOfTheApplicationQueriesAgain();
  void actionOfEachState_data();
  void actionOfEachState();
  void enablingOutsideApplicationsIsRefused();
  void cardsStoreTheirValueAndSizeItsOwn();
  void buildingWritesThePictureOptionsBack();
  void unmatchedSizeShowsTheFirstEntryWithoutStoring();
};

void VirtualCameraPageTest::buttonFollowsTheState_data() {
  QTest::addColumn<int>("state");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("enabled");
  const std::pair<const char *, bool> table[] = {
      {"检测扩展状态", true},   {"正在检测...", false},   {"启用扩展", true},
      {"正在启用...", false},   {"等待系统授权", false},  {"停用扩展", true},
      {"正在停用...", false},   {"重启后生效", false},    {"当前系统不支持", false},
      {"启用失败，重试", true}, {"停用失败，重试", true},
  };
  for (int state = 0; state <= 10; ++state) {
    QTest::addRow("state %d", state)
        << state << QString::fromUtf8(table[state].first) << table[state].second;
  }
  QTest::newRow("unknown") << 42 << QStringLiteral("检测扩展状态") << true;
  QTest::newRow("negative") << -1 << QStringLiteral("检测扩展状态") << true;
}

void VirtualCameraPageTest::buttonFollowsTheState() {
  QFETCH(int, state);
  QFETCH(QString, text);
  QFETCH(bool, enabled);
  script->found = state;
  VirtualCameraSettingsView *page = openPage();
  QVERIFY(page);
  QCOMPARE(page->extensionButton()->text(), text);
  QCOMPARE(page->extensionButton()->isEnabled(), enabled);
}

void VirtualCameraPageTest::stateChangeShowsAtTheNextPoll() {
  script->found = 4;
  VirtualCameraSettingsView *page = openPage();
  QCOMPARE(page->extensionButton()->text(), QStringLiteral("等待系统授权"));
  QVERIFY(!page->extensionButton()->isEnabled());
  const int queries = script->queries;
  script->current = 5;  // the system approved; the library knows it already
  QVERIFY(settings_test::waitUntil([&] { return page->extensionButton()->isEnabled(); }));
  QCOMPARE(page->extensionButton()->text(), QStringLiteral("停用扩展"));
  QCOMPARE(script->queries, queries);  // the timer only re-reads
}

void VirtualCameraPageTest::activationOfTheApplicationQueriesAgain() {
  VirtualCameraSettingsView *page = openPage();
  QEvent change(QEvent::ApplicationStateChange);
  const int hiddenQueries = script->queries;
  QCoreApplication::sendEvent(qApp, &change);
  QCOMPARE(script->queries, hiddenQueries);  // not while the page is hidden

  dialog->show();
  QVERIFY(settings_test::waitUntil([&] { return page->isVisible(); }));
  script->found = 8;
  const int queries = script->queries;
  QCoreApplication::sendEvent(qApp, &change);
  QCOMPARE(script->queries, queries + 1);
  QCOMPARE(page->extensionButton()->text(), QStringLiteral("当前系统不支持"));
}

void VirtualCameraPageTest::actionOfEachState_data() {
  QTest::addColumn<int>("state");
  QTest::addColumn<QString>("answer");  // the question's button, empty when none is asked
  QTest::addColumn<int>("queries");
  QTest::addColumn<int>("activations");
  QTest::addColumn<int>("deactivations");
  QTest::addColumn<QString>("after");
  QTest::newRow("0 checks again") << 0 << QString() << 1 << 0 << 0 << "启用扩展";
  QTest::newRow("2 enables") << 2 << QString() << 0 << 1 << 0 << "等待系统授权";
  QTest::newRow("9 retries enabling") << 9 << QString() << 0 << 1 << 0 << "等待系统授权";
  QTest::newRow("5 disables on yes") << 5 << "停用" << 0 << 0 << 1 << "正在停用...";
  QTest::newRow("5 cancelled") << 5 << "取消" << 0 << 0 << 0 << "停用扩展";
  QTest::newRow("10 retries disabling") << 10 << "停用" << 0 << 0 << 1 << "正在停用...";
  QTest::newRow("10 cancelled") << 10 << "取消" << 0 << 0 << 0 << "停用失败，重试";
  QTest::newRow("unknown does nothing") << 42 << QString() << 0 << 0 << 0 << "检测扩展状态";
}

void VirtualCameraPageTest::actionOfEachState() {
  QFETCH(int, state);
  QFETCH(QString, answer);
  QFETCH(int, queries);
  QFETCH(int, activations);
  QFETCH(int, deactivations);
  QFETCH(QString, after);
  script->found = state;
  VirtualCameraSettingsView *page = openPage();
  script->found = 2;  // what a new query would find
  const int queriesBefore = script->queries;
  settings_test::BoxAnswerer answerer(answer.isEmpty() ? QStringLiteral("-") : answer, false);
  QTest::mouseClick(page->extensionButton(), Qt::LeftButton);
  QCOMPARE(answerer.boxesSeen(), answer.isEmpty() ? 0 : 1);
  if (!answer.isEmpty()) QCOMPARE(answerer.lastTitle(), QStringLiteral("停用虚拟摄像头扩展"));
  QCOMPARE(script->queries - queriesBefore, queries);
  QCOMPARE(script->activations, activations);
  QCOMPARE(script->deactivations, deactivations);
  QCOMPARE(page->extensionButton()->text(), after);
}

void VirtualCameraPageTest::enablingOutsideApplicationsIsRefused() {
  script->fromApplications = false;
  VirtualCameraSettingsView *page = openPage();
  settings_test::BoxAnswerer answerer(QStringLiteral("确定"), false);
  QTest::mouseClick(page->extensionButton(), Qt::LeftButton);
  QCOMPARE(answerer.boxesSeen(), 1);
  QCOMPARE(answerer.lastTitle(), QStringLiteral("启用失败"));
  QCOMPARE(script->activations, 0);
}

void VirtualCameraPageTest::cardsStoreTheirValueAndSizeItsOwn() {
  VirtualCameraSettingsView *page = openPage();
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->bt2020Card(), Qt::LeftButton);
  QCOMPARE(Settings::instance()->getCastscreenSettingScreenColorSpace(), 2);
  QTest::mouseClick(page->colorRangeGroup()->findChildren<QCardCheckBox *>().at(1),
                    Qt::LeftButton);
  QCOMPARE(Settings::instance()->getCastscreenSettingScreenColorRange(), 0);
  QTest::mouseClick(page->frameRateGroup()->findChildren<QCardCheckBox *>().at(1),
                    Qt::LeftButton);
  QCOMPARE(Settings::instance()->getCastscreenSettingVirtualCamFramerateLevel(), 1);
  page->resolutionBox()->setCurrentIndex(
      page->resolutionBox()->findText(QStringLiteral("2560x1440")));
  QCOMPARE(Settings::instance()->getCastscreenSettingVirtualCameraSizeLevel(), 3);
  QCOMPARE(keysOf(keys),
           (QStringList{QStringLiteral("screenColorSpace"), QStringLiteral("screenColorRange"),
                        QStringLiteral("virtualCamFramerateLevel"),
                        QStringLiteral("virtualCameraLevel")}));
  QCOMPARE(codesOf(codes), (std::vector<int>{2, 2, 2, 1}));
  QCOMPARE(usage.ids(), (std::vector<int>{11783, 11784, 11788, 11786}));
}

void VirtualCameraPageTest::buildingWritesThePictureOptionsBack() {
  Settings::instance()->setCastscreenSettingScreenColorRange(0);
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  VirtualCameraSettingsView *page = openPage();
  QCOMPARE(page->colorRangeGroup()->getCheckedIndex(), 0);
  QVERIFY(page->colorRangeGroup()->findChildren<QCardCheckBox *>().at(1)->isChecked());
  QCOMPARE(keysOf(keys),
           (QStringList{QStringLiteral("screenColorSpace"), QStringLiteral("screenColorRange"),
                        QStringLiteral("virtualCamFramerateLevel")}));
  QCOMPARE(codesOf(codes), (std::vector<int>{2, 2, 2}));
  QCOMPARE(Settings::instance()->getCastscreenSettingScreenColorRange(), 0);
}

void VirtualCameraPageTest::unmatchedSizeShowsTheFirstEntryWithoutStoring() {
  // The store itself puts an out-of-range level back to 2 when it is read; the page adds no
  // write, no announcement and no usage record of its own.
  Settings::instance()->setCastscreenSettingVirtualCameraSizeLevel(7);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  VirtualCameraSettingsView *page = openPage();
  QCOMPARE(page->resolutionBox()->currentText(), QStringLiteral("1280x720"));
  QCOMPARE(page->resolutionBox()->currentIndex(), 0);
  QCOMPARE(codesOf(codes), (std::vector<int>{2, 2, 2}));
  const std::vector<int> ids = usage.ids();
  QVERIFY(std::find(ids.begin(), ids.end(), 11786) == ids.end());
}

QTEST_MAIN(VirtualCameraPageTest)
#include "virtual_camera_page_test.moc"
