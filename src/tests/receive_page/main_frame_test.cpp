// The main window's frame: navigation and page stack, caption, bottom status bar.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

#include "UI/mainWindow/main_window.h"
#include "UI/mainWindow/main_window_bottom_status.h"
#include "UI/mainWindow/main_window_content.h"
#include "UI/mainWindow/main_window_left_nav.h"
#include "UI/mainWindow/main_window_top_caption.h"
#include "UI/page_devicemgr/page_device_mgr.h"
#include "config/settings.h"
#include "controlUI/helper_push_button.h"
#include "controlUI/nav_login_button.h"
#include "controlUI/text_button_with_icon2.h"
#include "qtessella/QPushButtonSc.h"
#include "qtessella/QSvgLabelSc.h"
#include "tests/main_window/main_window_fixture.h"

using namespace zeph::testing;

namespace {

QAbstractButton* entryWithText(CWidgetMainWindowLeftNav* nav, const QString& text) {
  for (QAbstractButton* button : nav->findChildren<QAbstractButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

}  // namespace

class MainFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void storedNavigationOpensItsPage_data();
  void storedNavigationOpensItsPage();
  void unknownIdsChangeNothing();
  void tutorialCentreIsShownButNeverStored();
  void pageEntriesSwitchAndStore();
  void linksOnlyEmit();
  void loginManagementShortcutOpensItsTab();

  void nickNameAndPhoneDisplay_data();
  void nickNameAndPhoneDisplay();
  void loginStateAndReset();
  void settingsMenuPointIsBelowTheButton();

  void connectingShowsOnlyWhileAConnectionProblemIsShown();
  void connectedThenLostShowsReconnect();
  void versionNoticesExcludeEachOther();
  void connectionCodeOnlyInDeveloperBuilds();
  void privacyWidthsOfZeroOrLessAreKept();
  void barSignals();

 private:
  std::unique_ptr<MainWindow> makeWindow() { return std::make_unique<MainWindow>(countingEnvironment(counters)); }

  std::unique_ptr<SettingsSandbox> sandbox;
  WindowCounters counters;
};

void MainFrameTest::initTestCase() {
  sandbox = std::make_unique<SettingsSandbox>();
  keepUsageUploadsInMemory();
  Settings::instance()->setFirstRunning(false);
}

void MainFrameTest::storedNavigationOpensItsPage_data() {
  QTest::addColumn<int>("stored");
  QTest::newRow("receive") << 0;
  QTest::newRow("send, whose entry is hidden") << 1;
  QTest::newRow("device manager") << 2;
}

void MainFrameTest::storedNavigationOpensItsPage() {
  QFETCH(int, stored);
  Settings::instance()->setMainNavSelectedIndex(stored);
  auto window = makeWindow();
  QCOMPARE(window->leftNav()->buttonGroup()->checkedId(), stored);
  QCOMPARE(window->content()->currentIndex(), stored);
  Settings::instance()->setMainNavSelectedIndex(0);
}

void MainFrameTest::unknownIdsChangeNothing() {
  Settings::instance()->setMainNavSelectedIndex(2);
  auto window = makeWindow();
  window->leftNav()->setCurrentNavigation(4);
  window->content()->setCurrentIndex(4);
  window->content()->setCurrentIndex(-1);
  QCOMPARE(window->leftNav()->buttonGroup()->checkedId(), 2);
  QCOMPARE(window->content()->currentIndex(), 2);
  Settings::instance()->setMainNavSelectedIndex(0);
}

void MainFrameTest::tutorialCentreIsShownButNeverStored() {
  Settings::instance()->setMainNavSelectedIndex(2);
  auto window = makeWindow();
  CWidgetMainWindowLeftNav* nav = window->leftNav();
  QSignalSpy tutorial(nav, &CWidgetMainWindowLeftNav::signalTutorialCenterClicked);
  QSignalSpy navigation(nav, &CWidgetMainWindowLeftNav::signalNavigationClicked);
  entryWithText(nav, QStringLiteral("常见问题"))->click();
  QCOMPARE(tutorial.size(), 1);
  QCOMPARE(navigation.size(), 1);
  QCOMPARE(navigation.at(0).at(0).toInt(), 3);
  QCOMPARE(window->content()->currentIndex(), 3);
  QCOMPARE(nav->buttonGroup()->checkedId(), 3);
  QCOMPARE(Settings::instance()->getMainNavSelectedIndex(), 2);
  Settings::instance()->setMainNavSelectedIndex(0);
}

void MainFrameTest::pageEntriesSwitchAndStore() {
  Settings::instance()->setMainNavSelectedIndex(0);
  auto window = makeWindow();
  CWidgetMainWindowLeftNav* nav = window->leftNav();
  QAbstractButton* devices = entryWithText(nav, QStringLiteral("投屏设备管理"));
  QVERIFY(devices != nullptr);
  QVERIFY(!devices->isHidden());
  QVERIFY(entryWithText(nav, QStringLiteral("投出本机画面"))->isHidden());
  devices->click();
  QCOMPARE(window->content()->currentIndex(), 2);
  QCOMPARE(Settings::instance()->getMainNavSelectedIndex(), 2);
  entryWithText(nav, QStringLiteral("接收投屏画面"))->click();
  QCOMPARE(window->content()->currentIndex(), 0);
  QCOMPARE(nav->buttonGroup()->checkedId(), 0);
  QCOMPARE(Settings::instance()->getMainNavSelectedIndex(), 0);
  // Any code may switch pages through the window's signal.
  emit window->setLeftNavigation(1);
  QCOMPARE(nav->buttonGroup()->checkedId(), 1);
  QCOMPARE(window->content()->currentIndex(), 1);
}

void MainFrameTest::linksOnlyEmit() {
  auto window = makeWindow();
  CWidgetMainWindowLeftNav* nav = window->leftNav();
  QSignalSpy download(nav, &CWidgetMainWindowLeftNav::signalAppDownloadClicked);
  QSignalSpy userCentre(nav, &CWidgetMainWindowLeftNav::signalUserCenterClicked);
  QSignalSpy navigation(nav, &CWidgetMainWindowLeftNav::signalNavigationClicked);
  const int before = window->content()->currentIndex();
  entryWithText(nav, QStringLiteral("App下载"))->click();
  entryWithText(nav, QStringLiteral("个人中心"))->click();
  QCOMPARE(download.size(), 1);
  QCOMPARE(userCentre.size(), 1);
  QCOMPARE(navigation.size(), 0);
  QCOMPARE(window->content()->currentIndex(), before);
}

void MainFrameTest::loginManagementShortcutOpensItsTab() {
  auto window = makeWindow();
  window->content()->openLoginDeviceManagementPage();
  QCOMPARE(window->leftNav()->buttonGroup()->checkedId(), 2);
  QCOMPARE(window->content()->currentIndex(), 2);
  QCOMPARE(window->content()->deviceMgrPage()->currentTab(), 1);
}

void MainFrameTest::nickNameAndPhoneDisplay_data() {
  QTest::addColumn<QString>("nickName");
  QTest::addColumn<QString>("phone");
  QTest::addColumn<QString>("shown");  // "*" marks an elided nick name
  QTest::addColumn<int>("width");      // -1: the text's own width
  QTest::newRow("short nick name") << QStringLiteral("Mia") << QStringLiteral("13800001234") << QStringLiteral("Mia")
                                   << -1;
  QTest::newRow("long nick name") << QStringLiteral("A very long nick name that does not fit") << QString()
                                  << QStringLiteral("*") << 100;
  QTest::newRow("phone") << QString() << QStringLiteral("13800001234") << QStringLiteral("138****1234") << 72;
  QTest::newRow("short phone") << QString() << QStringLiteral("12") << QStringLiteral("12****12") << 72;
  QTest::newRow("nothing") << QString() << QString() << QString() << 72;
}

void MainFrameTest::nickNameAndPhoneDisplay() {
  QFETCH(QString, nickName);
  QFETCH(QString, phone);
  QFETCH(QString, shown);
  QFETCH(int, width);
  QWidget host;
  CWidgetMainWindowTopCaption caption(&host);
  User user;
  UserAccount account;
  account.m_strNickName = nickName;
  user.setAccount(account);
  user.setPhone(phone);
  caption.updateUserInfoDisplay(user);
  QPushButton* name = caption.userNickNameButton();
  const QFontMetrics metrics(name->font());
  if (shown == QStringLiteral("*")) {
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QVERIFY(metrics.horizontalAdvance(name->text()) <= 100);
  } else {
    QCOMPARE(name->text(), shown);
  }
  QCOMPARE(name->width(), width < 0 ? metrics.horizontalAdvance(shown) : width);
  QCOMPARE(caption.userStack()->currentIndex(), 0);  // the window switches pages itself
}

void MainFrameTest::loginStateAndReset() {
  QWidget host;
  CWidgetMainWindowTopCaption caption(&host);
  QVERIFY(host.windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(caption.size(), QSize(800, 44));
  caption.setLoginState(true);
  QCOMPARE(caption.userStack()->currentIndex(), 1);
  User user;
  user.setPhone(QStringLiteral("13800001234"));
  caption.updateUserInfoDisplay(user);
  caption.resetUserInfoDisplay();
  QCOMPARE(caption.userStack()->currentIndex(), 0);
  QCOMPARE(caption.userNickNameButton()->text(), QString());
  QVERIFY(caption.isUserButtonObject(caption.userHeadButton()));
  QVERIFY(!caption.isUserButtonObject(caption.userNickNameButton()));
  QSignalSpy login(&caption, &CWidgetMainWindowTopCaption::signalLoginClicked);
  QSignalSpy more(&caption, &CWidgetMainWindowTopCaption::signalMoreClicked);
  caption.loginButton()->click();
  caption.moreButton()->click();
  QCOMPARE(login.size(), 1);
  QCOMPARE(more.size(), 1);
}

void MainFrameTest::settingsMenuPointIsBelowTheButton() {
  auto window = makeWindow();
  window->show();
  CWidgetMainWindowTopCaption* caption = window->topCaption();
  QWidget* more = caption->moreButton();
  QCOMPARE(caption->moreButtonHeight(), 20);
  QCOMPARE(caption->mapMoreButtonToGlobal(QPoint(0, caption->moreButtonHeight())),
           more->mapToGlobal(QPoint(0, 0)) + QPoint(0, 20));
}

void MainFrameTest::connectingShowsOnlyWhileAConnectionProblemIsShown() {
  CWidgetMainWindowBottomStatus bar;
  bar.showMqttConnectingStatus(QStringLiteral("正在连接服务器"));
  QVERIFY(!bar.privacyWidget()->isHidden());
  QVERIFY(bar.mqttWidget()->isHidden());
  bar.showMqttDisconnectedStatus(QStringLiteral("连接服务器失败，请重连"));
  bar.showMqttConnectingStatus(QStringLiteral("正在重新连接服务器"));
  QVERIFY(bar.privacyWidget()->isHidden());
  QVERIFY(!bar.mqttWidget()->isHidden());
  QCOMPARE(bar.mqttStatusLabel()->text(), QStringLiteral("正在重新连接服务器"));
  QVERIFY(!bar.loadingIcon()->isHidden());
  QVERIFY(bar.loadingIcon()->isTurning());
  QVERIFY(bar.reconnectButton()->isHidden());
}

void MainFrameTest::connectedThenLostShowsReconnect() {
  CWidgetMainWindowBottomStatus bar;
  bar.showMqttConnectionErrorStatus(QStringLiteral("连接服务器失败(0x06000005)"));
  bar.showMqttConnectedStatus();
  QVERIFY(!bar.privacyWidget()->isHidden());
  QVERIFY(bar.mqttWidget()->isHidden());
  QCOMPARE(bar.mqttStatusLabel()->text(), QString());
  QVERIFY(!bar.loadingIcon()->isTurning());
  bar.showMqttDisconnectedStatus(QStringLiteral("连接服务器失败，请重连"));
  QVERIFY(bar.privacyWidget()->isHidden());
  QVERIFY(!bar.mqttWidget()->isHidden());
  QVERIFY(!bar.reconnectButton()->isHidden());
  QVERIFY(bar.loadingIcon()->isHidden());
}

void MainFrameTest::versionNoticesExcludeEachOther() {
  CWidgetMainWindowBottomStatus bar;
  QVERIFY(bar.stopTooltip()->isHidden());
  QVERIFY(bar.warningTooltip()->isHidden());
  bar.showClientVerifyWarningTooltip(QStringLiteral("请更新"));
  QCOMPARE(bar.warningTooltipLabel()->text(), QStringLiteral("请更新"));
  bar.showClientVerifyStopTooltip(QString());
  QVERIFY(!bar.stopTooltip()->isHidden());
  QVERIFY(bar.warningTooltip()->isHidden());
  QCOMPARE(bar.stopTooltipLabel()->text(), QStringLiteral("当前投屏版本暂时无法使用，请及时更新！"));
  bar.showClientVerifyWarningTooltip(QString());
  QVERIFY(bar.stopTooltip()->isHidden());
  QCOMPARE(bar.warningTooltipLabel()->text(), QStringLiteral("请更新"));
  bar.hideClientVerifyTooltips();
  QVERIFY(bar.warningTooltip()->isHidden());
}

void MainFrameTest::connectionCodeOnlyInDeveloperBuilds() {
  CWidgetMainWindowBottomStatus bar;
  QCOMPARE(bar.connectionCodeLabel()->isHidden(), !Settings::instance()->isDevelopBuild());
  bar.setConnectionCode(QStringLiteral("482913570"));
  QCOMPARE(bar.connectionCodeLabel()->text(),
           Settings::instance()->isDevelopBuild() ? QStringLiteral("482913570") : QString());
  QVERIFY(bar.newVersionIcon()->isHidden());
  bar.setNewVersionVisible(true);
  QVERIFY(!bar.newVersionIcon()->isHidden());
  QCOMPARE(bar.newVersionIcon()->geometry().topLeft(), QPoint(969, 6));
}

void MainFrameTest::privacyWidthsOfZeroOrLessAreKept() {
  CWidgetMainWindowBottomStatus bar;
  bar.setCastPrivacyModeDisplay(QStringLiteral("mode"), QStringLiteral("help"), 120, 240);
  bar.setCastPrivacyModeDisplay(QStringLiteral("mode 2"), QStringLiteral("help 2"), 0, -1);
  QCOMPARE(bar.privacyModeButton()->minimumWidth(), 120);
  QCOMPARE(bar.privacyModeButton()->maximumWidth(), 120);
  QCOMPARE(bar.privacyWidget()->maximumWidth(), 240);
  QCOMPARE(bar.privacyModeButton()->text(), QStringLiteral("mode 2"));
  QCOMPARE(bar.privacyHelpButton()->toolTipText(), QStringLiteral("help 2"));
}

void MainFrameTest::barSignals() {
  CWidgetMainWindowBottomStatus bar;
  QSignalSpy privacy(&bar, &CWidgetMainWindowBottomStatus::signalPrivacySettingClicked);
  QSignalSpy update(&bar, &CWidgetMainWindowBottomStatus::signalCheckUpdateClicked);
  QSignalSpy tooltipUpdate(&bar, &CWidgetMainWindowBottomStatus::signalTooltipUpdateClicked);
  QSignalSpy contact(&bar, &CWidgetMainWindowBottomStatus::signalContactUsClicked);
  QSignalSpy accounts(&bar, &CWidgetMainWindowBottomStatus::signalOfficialAccountClicked);
  bar.privacyModeButton()->click();
  bar.checkUpdateButton()->click();
  for (QPushButton* button : bar.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("立即更新")) button->click();
    if (button->text() == QStringLiteral("联系我们")) button->click();
    if (button->text() == QStringLiteral("公众号&&小红书")) button->click();
  }
  QCOMPARE(privacy.size(), 1);
  QCOMPARE(update.size(), 1);
  QCOMPARE(tooltipUpdate.size(), 2);
  QCOMPARE(contact.size(), 1);
  QCOMPARE(accounts.size(), 1);
}

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
