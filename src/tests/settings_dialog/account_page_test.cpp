// The account security page: the signed-in user's state, the account actions, the cast
// privacy mode with its confirmation, WeChat unbinding and log-out.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/account_security_view.h"
#include "UI/settings/dialog_settings_v2.h"
#include "config/settings.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/message_tip.h"
#include "qtessella/QSvgLabelSc.h"
#include "settings_dialog_fixture.h"
#include "task/get_user_account_info_task.h"
#include "task/user_logout_task.h"
#include "task/user_unbind_wechat_task.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"
#include "user/current_user.h"

using settings_test::waitUntil;
using settings_v2::AccountSecurityView;

namespace {

void signIn(const QString &phone, const QString &wechatId, const QString &wechatNickname) {
  User user(QStringLiteral("1001"), QStringLiteral("token"), QStringLiteral("enc"));
  user.setPhone(phone);
  UserAccount account;
  account.m_strWeixin = wechatId;
  account.m_strWeixinNickname = wechatNickname;
  user.setAccount(account);
  setCurrentUser(user);
}

// Whether the icon shows its coloured cell: the grey cells hold only #C3C8D5.
bool showsColour(QSvgLabelSc *icon) {
  const QImage image = icon->grab().toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 128 && qAbs(c.red() - c.blue()) > 60) return true;
      if (c.alpha() > 128 && qAbs(c.green() - c.red()) > 60) return true;
    }
  }
  return false;
}

// Any self-deleting notice currently shown over the widget.
bool tipShownOver(QWidget *widget) {
  for (QWidget *child : widget->findChildren<QWidget *>()) {
    if (dynamic_cast<MessageTip *>(child) != nullptr) return true;
  }
  return false;
}

}  // namespace

class AccountPageTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::SettingsSandbox sandbox;
  zeph::testing::TestDeployment deployment;  // every service on 127.0.0.1:9
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<CDialogSettingsV2> dialog;

  AccountSecurityView *openPage() {
    dialog = std::make_unique<CDialogSettingsV2>(mainWindow.get(),
                                                 CDialogSettingsV2::AccountSecurityPage, "");
    return qobject_cast<AccountSecurityView *>(
        dialog->pageView(CDialogSettingsV2::AccountSecurityPage));
  }

 private slots:
  void init() {
    setCurrentUser(User());
    mainWindow = std::make_unique<MainWindow>();
    Settings::instance()->setAccountSecurityScreenProjectionMode(0);
    Settings::instance()->setAccountSecuritySwitchModeTip(true);
  }
  void cleanup() {
    dialog.reset();
    mainWindow.reset();
    QTaskUserUnbindWechat::setAccountCall({});
    QTaskUserLogout::setAccountCall({});
    QTaskGetUserAccountInfo::setAccountCall({});
  }

  void userStates_data();
  void userStates();
  void logoutElsewhereDisablesActions();
  void maskPhoneNumber_data();
  void maskPhoneNumber();
  void buildingStoresNothing();
  void cancelKeepsThePrivacyMode();
  void okWithDoNotAskStoresModeAndTurnsTipOff();
  void noQuestion_data();
  void noQuestion();
  void releaseThatDoesNotChooseAsksNothing_data();
  void releaseThatDoesNotChooseAsksNothing();
  void unbindSuccessClearsTheBinding();
  void unbindFailureKeepsTheBinding_data();
  void unbindFailureKeepsTheBinding();
  void logoutResultReachesTheMainWindow();
  void actionsOpenTheirDialogs();
};

void AccountPageTest::userStates_data() {
  QTest::addColumn<bool>("signedIn");
  QTest::addColumn<QString>("wechatId");
  QTest::addColumn<QString>("nickname");
  QTest::addColumn<QString>("phoneValue");
  QTest::addColumn<QString>("phoneButton");
  QTest::addColumn<QString>("wechatValue");
  QTest::addColumn<QString>("wechatButton");
  QTest::addColumn<bool>("wechatButtonShown");
  QTest::addColumn<bool>("wechatColoured");
  QTest::newRow("signed out") << false << "" << "" << "---" << "立即登录" << "---"
                              << "立即绑定" << false << false;
  QTest::newRow("WeChat bound") << true << "wx1" << "小周" << "138****5678" << "更换"
                                << "小周" << "解绑" << true << true;
  QTest::newRow("WeChat bound without nickname") << true << "wx1" << "" << "138****5678"
                                                 << "更换" << "---" << "解绑" << true << true;
  QTest::newRow("no WeChat") << true << "" << "" << "138****5678" << "更换" << "---"
                             << "立即绑定" << true << false;
}

void AccountPageTest::userStates() {
  QFETCH(bool, signedIn);
  QFETCH(QString, wechatId);
  QFETCH(QString, nickname);
  if (signedIn) signIn(QStringLiteral("13812345678"), wechatId, nickname);
  AccountSecurityView *page = openPage();
  QVERIFY(page);
  dialog->show();
  QTEST(page->phoneValueLabel()->text(), "phoneValue");
  QTEST(page->phoneActionButton()->text(), "phoneButton");
  QTEST(page->wechatValueLabel()->text(), "wechatValue");
  QTEST(page->wechatActionButton()->text(), "wechatButton");
  QTEST(page->wechatActionButton()->isVisible(), "wechatButtonShown");
  QCOMPARE(showsColour(page->phoneIconLabel()), signedIn);
  QTEST(showsColour(page->wechatIconLabel()), "wechatColoured");
  for (QPushButton *button : page->accountActionButtons()) {
    QCOMPARE(button->isEnabled(), signedIn);
  }
}

void AccountPageTest::logoutElsewhereDisablesActions() {
  signIn(QStringLiteral("13812345678"), QString(), QString());
  AccountSecurityView *page = openPage();
  QVERIFY(page->accountActionButtons().at(0)->isEnabled());
  setCurrentUser(User());
  emit mainWindow->signalUserLoginChanged(User(), false, false);
  for (QPushButton *button : page->accountActionButtons()) QVERIFY(!button->isEnabled());
  QCOMPARE(page->phoneActionButton()->text(), QStringLiteral("立即登录"));
  QCOMPARE(page->phoneValueLabel()->text(), QStringLiteral("---"));
}

void AccountPageTest::maskPhoneNumber_data() {
  QTest::addColumn<QString>("phone");
  QTest::addColumn<QString>("shown");
  QTest::newRow("eleven digits") << "13812345678" << "138****5678";
  QTest::newRow("seven characters, nothing hidden") << "1234567" << "123****4567";
  QTest::newRow("six characters") << "123456" << "123456";
  QTest::newRow("empty") << "" << "";
}

void AccountPageTest::maskPhoneNumber() {
  QFETCH(QString, phone);
  QTEST(AccountSecurityView::maskPhoneNumber(phone), "shown");
}

void AccountPageTest::buildingStoresNothing() {
  Settings::instance()->setAccountSecurityScreenProjectionMode(1);
  QSignalSpy written(Settings::instance(), &Settings::settingChanged);
  QSignalSpy families(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  AccountSecurityView *page = openPage();
  QCOMPARE(page->privacyCards()->getCheckedIndex(), 1);
  QCOMPARE(written.count(), 0);
  QCOMPARE(families.count(), 0);
  QCOMPARE(usage.ids(), (std::vector<int>{11701}));  // only the page's own row
}

void AccountPageTest::cancelKeepsThePrivacyMode() {
  AccountSecurityView *page = openPage();
  dialog->show();
  QSignalSpy families(Settings::instance(), &Settings::signalSettingChanged);
  settings_test::BoxAnswerer answerer(QStringLiteral("取消"), true);
  QTest::mouseClick(page->networkCastOffCard(), Qt::LeftButton);
  QCOMPARE(answerer.boxesSeen(), 1);
  QCOMPARE(answerer.lastTitle(), QStringLiteral("提示"));
  QVERIFY(answerer.lastText().remove(QLatin1Char('\n')).startsWith(
      QStringLiteral("是否确定关闭网络投屏功能？")));
  QCOMPARE(page->privacyCards()->getCheckedIndex(), 0);
  QVERIFY(!page->networkCastOffCard()->isChecked());
  QVERIFY(!page->networkCastOffCard()->isDown());
  QCOMPARE(Settings::instance()->getAccountSecurityScreenProjectionMode(), 0);
  QCOMPARE(families.count(), 0);
  // Cancel with the box ticked still turns the question off for the rest of the run.
  QVERIFY(!Settings::instance()->getAccountSecuritySwitchModeTip());
}

void AccountPageTest::okWithDoNotAskStoresModeAndTurnsTipOff() {
  AccountSecurityView *page = openPage();
  dialog->show();
  QSignalSpy families(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  settings_test::BoxAnswerer answerer(QStringLiteral("确定"), true);
  QTest::mouseClick(page->networkCastOffCard(), Qt::LeftButton);
  QCOMPARE(answerer.boxesSeen(), 1);
  QCOMPARE(Settings::instance()->getAccountSecurityScreenProjectionMode(), 2);
  QCOMPARE(page->privacyCards()->getCheckedIndex(), 2);
  QVERIFY(!Settings::instance()->getAccountSecuritySwitchModeTip());
  QCOMPARE(families.count(), 1);
  QCOMPARE(families.at(0).at(0).toInt(), 0);
  QCOMPARE(usage.ids(), (std::vector<int>{11712}));
}

void AccountPageTest::noQuestion_data() {
  QTest::addColumn<int>("storedMode");
  QTest::addColumn<bool>("tip");
  QTest::newRow("mode 2 stored") << 2 << true;
  QTest::newRow("tip off") << 0 << false;
}

void AccountPageTest::noQuestion() {
  QFETCH(int, storedMode);
  QFETCH(bool, tip);
  Settings::instance()->setAccountSecurityScreenProjectionMode(storedMode);
  Settings::instance()->setAccountSecuritySwitchModeTip(tip);
  AccountSecurityView *page = openPage();
  dialog->show();
  settings_test::BoxAnswerer answerer(QStringLiteral("取消"), false);
  QTest::mouseClick(page->networkCastOffCard(), Qt::LeftButton);
  QCOMPARE(answerer.boxesSeen(), 0);
  QCOMPARE(Settings::instance()->getAccountSecurityScreenProjectionMode(), 2);
  QCOMPARE(page->privacyCards()->getCheckedIndex(), 2);
}

void AccountPageTest::releaseThatDoesNotChooseAsksNothing_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QPoint>("releasedAt");
  QTest::newRow("right button") << int(Qt::RightButton) << QPoint(20, 20);
  QTest::newRow("dragged off the card") << int(Qt::LeftButton) << QPoint(-20, -20);
}

void AccountPageTest::releaseThatDoesNotChooseAsksNothing() {
  QFETCH(int, button);
  QFETCH(QPoint, releasedAt);
  AccountSecurityView *page = openPage();
  dialog->show();
  settings_test::BoxAnswerer answerer(QStringLiteral("确定"), true);
  QCardCheckBox *card = page->networkCastOffCard();
  const auto mouseButton = static_cast<Qt::MouseButton>(button);
  QTest::mousePress(card, mouseButton, {}, QPoint(20, 20));
  QTest::mouseRelease(card, mouseButton, {}, releasedAt);
  QCOMPARE(answerer.boxesSeen(), 0);
  QCOMPARE(Settings::instance()->getAccountSecurityScreenProjectionMode(), 0);
  QCOMPARE(page->privacyCards()->getCheckedIndex(), 0);
  QVERIFY(Settings::instance()->getAccountSecuritySwitchModeTip());
}

void AccountPageTest::unbindSuccessClearsTheBinding() {
  signIn(QStringLiteral("13812345678"), QStringLiteral("wx1"), QStringLiteral("小周"));
  QTaskUserUnbindWechat::setAccountCall([] { return QStringLiteral("{\"code\":0}"); });
  std::atomic<int> fetchedFor{0};
  QTaskGetUserAccountInfo::setAccountCall([&fetchedFor](User &user) {
    fetchedFor = user.userId().toInt();
    return 0;
  });
  AccountSecurityView *page = openPage();
  dialog->show();
  zeph::testing::UsageIdSink usage;
  settings_test::BoxAnswerer answerer(QStringLiteral("确定"), false);
  QTest::mouseClick(page->wechatActionButton(), Qt::LeftButton);
  QCOMPARE(answerer.lastTitle(), QStringLiteral("解除绑定"));
  QVERIFY(waitUntil([&] { return currentUserWechatId().isEmpty(); }));
  QVERIFY(currentUserWechatNickname().isEmpty());
  QCOMPARE(page->wechatActionButton()->text(), QStringLiteral("立即绑定"));
  QCOMPARE(page->wechatValueLabel()->text(), QStringLiteral("---"));
  QCOMPARE(usage.ids(), (std::vector<int>{11705}));
  // The account information is fetched afresh for the signed-in user.
  QVERIFY(waitUntil([&] { return fetchedFor.load() == 1001; }));
}

void AccountPageTest::unbindFailureKeepsTheBinding_data() {
  QTest::addColumn<QString>("reply");
  QTest::newRow("refused with message") << R"({"code":1,"message":"busy"})";
  QTest::newRow("refused with msg") << R"({"code":-1,"errcode":7,"msg":"offline"})";
  QTest::newRow("code missing") << R"({"msg":"?"})";
  QTest::newRow("code as text") << R"({"code":"0"})";
  QTest::newRow("code fractional") << R"({"code":0.5})";
  QTest::newRow("not JSON") << "<html>gateway</html>";
}

void AccountPageTest::unbindFailureKeepsTheBinding() {
  QFETCH(QString, reply);
  signIn(QStringLiteral("13812345678"), QStringLiteral("wx1"), QStringLiteral("小周"));
  std::atomic<bool> called{false};
  QTaskUserUnbindWechat::setAccountCall([reply, &called] {
    called = true;
    return reply;
  });
  AccountSecurityView *page = openPage();
  dialog->show();
  settings_test::BoxAnswerer answerer(QStringLiteral("确定"), false);
  QTest::mouseClick(page->wechatActionButton(), Qt::LeftButton);
  QVERIFY(waitUntil([&] { return called.load() && tipShownOver(dialog.get()); }));
  QCOMPARE(currentUserWechatId(), QStringLiteral("wx1"));
  QCOMPARE(page->wechatActionButton()->text(), QStringLiteral("解绑"));
}

void AccountPageTest::logoutResultReachesTheMainWindow() {
  signIn(QStringLiteral("13812345678"), QString(), QString());
  QTaskUserLogout::setAccountCall([](const User &user) {
    return QStringLiteral("{\"code\":0,\"user\":\"%1\"}").arg(user.userId());
  });
  QSignalSpy results(mainWindow.get(), &MainWindow::signalUserControlResult);
  zeph::testing::UsageIdSink usage;
  AccountSecurityView *page = openPage();
  usage.clear();
  QTest::mouseClick(page->accountActionButtons().at(3), Qt::LeftButton);
  QVERIFY(waitUntil([&] { return results.count() == 1; }));
  QCOMPARE(results.at(0).at(0).toInt(), 20012);
  QCOMPARE(results.at(0).at(1).toString(), QStringLiteral("{\"code\":0,\"user\":\"1001\"}"));
  QCOMPARE(usage.ids(), (std::vector<int>{11709}));
}

void AccountPageTest::actionsOpenTheirDialogs() {
  using settings_v2::ChildDialog;
  settings_test::ChildDialogRecorder children;
  zeph::testing::UsageIdSink usage;
  AccountSecurityView *page = openPage();
  usage.clear();
  page->requestLoginOrChangePhone();  // signed out: the login dialog
  page->requestChangePassword();
  signIn(QStringLiteral("13812345678"), QString(), QString());
  page->requestLoginOrChangePhone();
  page->requestBindOrUnbindWechat();
  page->requestChangePassword();
  page->requestDeleteAccount();
  std::vector<ChildDialog> kinds;
  for (const auto &request : children.requests) {
    kinds.push_back(request.kind);
    QCOMPARE(request.parent, dialog.get());
  }
  QCOMPARE(kinds, (std::vector<ChildDialog>{ChildDialog::Login, ChildDialog::Login,
                                            ChildDialog::ChangePhone, ChildDialog::WeixinBind,
                                            ChildDialog::ChangePassword,
                                            ChildDialog::DeleteAccount}));
  QCOMPARE(children.requests.back().text, QStringLiteral("注销账号"));
  QCOMPARE(usage.ids(), (std::vector<int>{11702, 11706, 11703, 11704, 11706, 11708}));
  // Each action refreshes the page: the sign-in made meanwhile shows.
  QCOMPARE(page->phoneActionButton()->text(), QStringLiteral("更换"));
}

QTEST_MAIN(AccountPageTest)
#include "account_page_test.moc"
