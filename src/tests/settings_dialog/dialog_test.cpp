// The settings window: its page list, pages built on first show, anchors, activation, the
// background update check and the signed-in user's changes.
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>
#include <optional>

#include "UI/account/dialog_delete_account.h"
#include "UI/account/dialog_delete_quon_account.h"
#include "UI/account/dialog_login.h"
#include "UI/account/dialog_settings_change_login_password.h"
#include "UI/account/dialog_settings_change_phone_verify.h"
#include "UI/account/dialog_settings_need_edit_sms_tip.h"
#include "UI/mainWindow/main_window.h"
#include "UI/settings/account_security_view.h"
#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/record_settings_view.h"
#include "settings_dialog_fixture.h"
#include "task/update_task.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"
#include "user/current_user.h"

using settings_test::waitUntil;

namespace {

// Notes the order in which watched windows are raised.
class RaiseRecorder : public QObject {
 public:
  QList<QObject *> raised;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::ZOrderChange) raised << watched;
    return false;
  }
};

}  // namespace

class SettingsDialogTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::SettingsSandbox sandbox;
  zeph::testing::TestDeployment deployment;
  std::unique_ptr<MainWindow> mainWindow;

  std::unique_ptr<CDialogSettingsV2> open(CDialogSettingsV2::Page page,
                                          const QString &anchor = QString()) {
    return std::make_unique<CDialogSettingsV2>(mainWindow.get(), page, anchor);
  }
  // A dialog whose background version check has already answered, so no late answer
  // overwrites what a test sets.
  std::unique_ptr<CDialogSettingsV2> openSettled(CDialogSettingsV2::Page page) {
    CTaskUpdate::setVersionCheck([] {
      return std::optional<CTaskUpdate::AvailableUpdate>({1, QStringLiteral("checked")});
    });
    auto dialog = open(page);
    if (!waitUntil([&] { return dialog->updateText() == QLatin1String("checked"); })) {
      return nullptr;
    }
    dialog->slotUpdateVersion(false, 0);
    return dialog;
  }

 private slots:
  void init() {
    CTaskUpdate::setVersionCheck({});
    setCurrentUser(User());
    mainWindow = std::make_unique<MainWindow>();
  }
  void cleanup() { mainWindow.reset(); }

  void rowsInPageOrderBuiltOnFirstShow();
  void pageWithoutRowSelectsNothing_data();
  void pageWithoutRowSelectsNothing();
  void anchorsScrollToTheirSection_data();
  void anchorsScrollToTheirSection();
  void activationRaisesOwnerThenDialog();
  void updateResultsKeepOrClearTheText();
  void backgroundCheckDeliversItsResult();
  void checkUpdateOpensTheMatchingDialog();
  void logoutEndsAccountDialogs();
  void loginDeviceManagementEmitsAndCloses();
};

void SettingsDialogTest::rowsInPageOrderBuiltOnFirstShow() {
  zeph::testing::UsageIdSink usage;
  auto dialog = open(CDialogSettingsV2::AccountSecurityPage);
  QCOMPARE(dialog->size(), QSize(680, 460));
  QListWidget *list = dialog->pageList();
  QStringList titles;
  for (int row = 0; row < list->count(); ++row) titles << list->item(row)->text();
  QCOMPARE(titles, (QStringList{"账号安全", "投屏设置", "虚拟摄像头", "录制设置", "常规",
                                "快捷键", "关于我们"}));
  QCOMPARE(dialog->windowTitle(), QStringLiteral("设置"));
  QCOMPARE(list->currentRow(), 0);
  QCOMPARE(dialog->pageViews().size(), 1);
  QVERIFY(qobject_cast<settings_v2::AccountSecurityView *>(dialog->pageViews().at(0)));
  QCOMPARE(usage.ids(), (std::vector<int>{11701}));

  // The recording row is built when first shown; its placeholder goes.
  QPointer<QWidget> placeholder = dialog->pageStack()->widget(3);
  QCOMPARE(placeholder->objectName(), QString());
  list->setCurrentRow(3);
  QWidget *recordPage = dialog->pageStack()->widget(3);
  QCOMPARE(recordPage->objectName(), QStringLiteral("pScrollAreaWidget"));
  QCOMPARE(dialog->pageStack()->currentIndex(), 3);
  QVERIFY(qobject_cast<settings_v2::RecordSettingsView *>(
      dialog->pageView(CDialogSettingsV2::RecordPage)));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(placeholder.isNull());

  // Showing it again does not build it again.
  list->setCurrentRow(0);
  list->setCurrentRow(3);
  QCOMPARE(dialog->pageStack()->widget(3), recordPage);
  QCOMPARE(dialog->pageViews().size(), 2);
  QCOMPARE(usage.ids(), (std::vector<int>{11701, 11850, 11701, 11850}));

  // The camera and about rows hold their views too.
  list->setCurrentRow(2);
  QCOMPARE(dialog->pageStack()->widget(2)->objectName(), QStringLiteral("pScrollAreaWidget"));
  QVERIFY(dialog->pageView(CDialogSettingsV2::VirtualCameraPage));
  list->setCurrentRow(6);
  QCOMPARE(dialog->pageViews().size(), 4);
  QCOMPARE(usage.ids().back(), 12000);
}

void SettingsDialogTest::pageWithoutRowSelectsNothing_data() {
  QTest::addColumn<int>("page");
  QTest::newRow("above the last page") << 7;
  QTest::newRow("negative") << -1;
}

void SettingsDialogTest::pageWithoutRowSelectsNothing() {
  QFETCH(int, page);
  zeph::testing::UsageIdSink usage;
  auto dialog = open(static_cast<CDialogSettingsV2::Page>(page), QStringLiteral("recordSetting"));
  QCOMPARE(dialog->pageList()->currentRow(), -1);
  QVERIFY(dialog->pageViews().isEmpty());
  QVERIFY(usage.ids().empty());
}

void SettingsDialogTest::anchorsScrollToTheirSection_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("anchor");
  QTest::addColumn<bool>("scrolls");
  QTest::newRow("cast privacy") << 0 << "screenProjectionMode" << true;
  QTest::newRow("anchor compared by case") << 0 << "ScreenProjectionMode" << false;
  QTest::newRow("unknown anchor") << 0 << "castWindowSetting" << false;
  QTest::newRow("no anchor") << 0 << "" << false;
}

void SettingsDialogTest::anchorsScrollToTheirSection() {
  QFETCH(int, page);
  QFETCH(QString, anchor);
  QFETCH(bool, scrolls);
  auto dialog = open(static_cast<CDialogSettingsV2::Page>(page), anchor);
  auto *view = qobject_cast<settings_v2::AccountSecurityView *>(
      dialog->pageView(CDialogSettingsV2::AccountSecurityPage));
  QVERIFY(view);
  auto *area = dialog->pageStack()->widget(0)->findChild<QScrollArea *>();
  QVERIFY(area);
  const int value = area->verticalScrollBar()->value();
  if (!scrolls) {
    QCOMPARE(value, 0);
    return;
  }
  const int target = view->privacySectionTitle()->mapTo(view, QPoint(0, 0)).y();
  QVERIFY(target > 0);
  QCOMPARE(value, qMin(target, area->verticalScrollBar()->maximum()));
  QVERIFY(value > 0);
}

void SettingsDialogTest::activationRaisesOwnerThenDialog() {
  mainWindow->show();
  auto dialog = open(CDialogSettingsV2::AboutPage);
  RaiseRecorder recorder;
  mainWindow->installEventFilter(&recorder);
  dialog->installEventFilter(&recorder);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(dialog.get(), &activate);
  QCOMPARE(recorder.raised, (QList<QObject *>{mainWindow.get(), dialog.get()}));

  // Without an owner nothing is raised.
  recorder.raised.clear();
  CDialogSettingsV2 orphan(nullptr, CDialogSettingsV2::AboutPage, QString());
  orphan.installEventFilter(&recorder);
  QCoreApplication::sendEvent(&orphan, &activate);
  QVERIFY(recorder.raised.isEmpty());
}

void SettingsDialogTest::updateResultsKeepOrClearTheText() {
  auto dialog = openSettled(CDialogSettingsV2::AboutPage);
  QVERIFY(dialog);
  dialog->slotUpdateVersion(false, 2, 0, 0, 0, 0, QStringLiteral("{\"v\":\"7\"}"));
  QCOMPARE(dialog->updateText(), QStringLiteral("{\"v\":\"7\"}"));
  dialog->slotUpdateVersion(true, 0, 0, 0, 0, 0, QString());  // an updater's result
  QCOMPARE(dialog->updateText(), QStringLiteral("{\"v\":\"7\"}"));
  dialog->slotUpdateVersion(false, 0);
  QVERIFY(dialog->updateText().isEmpty());
}

void SettingsDialogTest::backgroundCheckDeliversItsResult() {
  CTaskUpdate::setVersionCheck([] {
    return std::optional<CTaskUpdate::AvailableUpdate>({1, QStringLiteral("config-text")});
  });
  auto dialog = open(CDialogSettingsV2::AboutPage);
  QVERIFY(waitUntil([&] { return dialog->updateText() == QLatin1String("config-text"); }));

  // A check that finds nothing clears what an earlier one found.
  CTaskUpdate::setVersionCheck({});
  auto current = open(CDialogSettingsV2::AboutPage);
  current->slotUpdateVersion(false, 3, 0, 0, 0, 0, QStringLiteral("stale"));
  QVERIFY(waitUntil([&] { return current->updateText().isEmpty(); }));
}

void SettingsDialogTest::checkUpdateOpensTheMatchingDialog() {
  settings_test::ChildDialogRecorder children;
  auto dialog = openSettled(CDialogSettingsV2::AboutPage);
  QVERIFY(dialog);
  dialog->open();
  dialog->openCheckUpdateDialog();
  QCOMPARE(children.requests.size(), std::size_t{1});
  QCOMPARE(children.requests[0].kind, settings_v2::ChildDialog::CheckUpdate);
  QCOMPARE(children.requests[0].parent, dialog.get());
  QVERIFY(dialog->isVisible());

  QSignalSpy finished(dialog.get(), &QDialog::finished);
  dialog->slotUpdateVersion(false, 1, 0, 0, 0, 0, QStringLiteral("config"));
  dialog->openCheckUpdateDialog();
  QCOMPARE(children.requests.size(), std::size_t{2});
  QCOMPARE(children.requests[1].kind, settings_v2::ChildDialog::UpdateLog);
  QCOMPARE(children.requests[1].parent, mainWindow.get());
  QCOMPARE(children.requests[1].text, QStringLiteral("config"));
  QCOMPARE(finished.count(), 1);
  QVERIFY(!dialog->isVisible());
}

void SettingsDialogTest::logoutEndsAccountDialogs() {
  auto dialog = open(CDialogSettingsV2::AccountSecurityPage);
  auto *phone = new CDialogSettingsChangePhoneVerify(dialog.get());
  QList<QDialog *> accountDialogs{phone, new CDialogSettingsNeedEditSmsTip(phone),
                                  new CDialogSettingsChangeLoginPassword(dialog.get()),
                                  new CDialogDeleteAccount(QStringLiteral("注销账号"), dialog.get()),
                                  new CDialogDeleteQuonAccount(dialog.get())};
  auto *login = new CDialogLogin(dialog.get());
  QList<std::shared_ptr<QSignalSpy>> ended;
  for (QDialog *child : accountDialogs) {
    child->show();
    ended << std::make_shared<QSignalSpy>(child, &QDialog::finished);
  }
  login->show();

  emit mainWindow->signalUserLoginChanged(User(), true, false);
  for (const auto &spy : ended) QCOMPARE(spy->count(), 0);

  emit mainWindow->signalUserLoginChanged(User(), false, false);
  for (const auto &spy : ended) {
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toInt(), 0);
  }
  QVERIFY(login->isVisible());
}

void SettingsDialogTest::loginDeviceManagementEmitsAndCloses() {
  setCurrentUser(User(QStringLiteral("7"), QStringLiteral("token"), QStringLiteral("enc")));
  zeph::testing::UsageIdSink usage;
  auto dialog = open(CDialogSettingsV2::AccountSecurityPage);
  dialog->open();
  QSignalSpy requested(dialog.get(), &CDialogSettingsV2::signalLoginDeviceManagementRequested);
  auto *view = qobject_cast<settings_v2::AccountSecurityView *>(
      dialog->pageView(CDialogSettingsV2::AccountSecurityPage));
  QPushButton *management = view->accountActionButtons().at(1);
  QVERIFY(management->isEnabled());
  usage.clear();
  QTest::mouseClick(management, Qt::LeftButton);
  QCOMPARE(requested.count(), 1);
  QVERIFY(!dialog->isVisible());
  QCOMPARE(usage.ids(), (std::vector<int>{11707}));
}

QTEST_MAIN(SettingsDialogTest)
#include "dialog_test.moc"
