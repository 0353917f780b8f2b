// The about page: version, update check, feedback and the legal links.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/about_settings_view.h"
#include "UI/settings/dialog_settings_v2.h"
#include "config/lang_mgr.h"
#include "settings_dialog_fixture.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"

class AboutPageTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::SettingsSandbox sandbox;
  zeph::testing::TestDeployment deployment;

  static QPushButton *button(QWidget *page, const QString &text) {
    for (QPushButton *candidate : page->findChildren<QPushButton *>()) {
      if (candidate->text() == text) return candidate;
    }
    return nullptr;
  }

 private slots:
  void versionAndCopyright();
  void actionsSendTheirIdsAndAct();
};

void AboutPageTest::versionAndCopyright() {
  MainWindow mainWindow;
  CDialogSettingsV2 dialog(&mainWindow, CDialogSettingsV2::AboutPage, QString());
  QWidget *page = dialog.pageView(CDialogSettingsV2::AboutPage);
  QVERIFY(page);
  QStringList texts;
  for (QLabel *label : page->findChildren<QLabel *>()) texts << label->text();
  QVERIFY(texts.contains(QStringLiteral("版本号: ") + CLangMgr::getVersion()));
  QVERIFY(texts.contains(CLangMgr::getCompanyCopyright()));
}

void AboutPageTest::actionsSendTheirIdsAndAct() {
  using settings_v2::ChildDialog;
  MainWindow mainWindow;
  settings_test::ChildDialogRecorder children;
  settings_test::UrlCatcher catcher;
  CDialogSettingsV2 dialog(&mainWindow, CDialogSettingsV2::AboutPage, QString());
  QWidget *page = dialog.pageView(CDialogSettingsV2::AboutPage);
  zeph::testing::UsageIdSink usage;
  // Known before the click, whatever the background check answers later.
  dialog.slotUpdateVersion(false, 0);
  for (const char *text : {"检查更新", "意见反馈", "《用户许可协议》", "《隐私政策》"}) {
    QPushButton *control = button(page, QString::fromUtf8(text));
    QVERIFY2(control, text);
    QTest::mouseClick(control, Qt::LeftButton);
  }
  QCOMPARE(usage.ids(), (std::vector<int>{12001, 12002, 12003, 12004}));
  QCOMPARE(children.requests.size(), std::size_t{2});
  QCOMPARE(children.requests[0].kind, ChildDialog::CheckUpdate);
  QCOMPARE(children.requests[1].kind, ChildDialog::Feedback);
  QCOMPARE(children.requests[1].parent, &dialog);
  QCOMPARE(catcher.urls, (QList<QUrl>{QUrl(CLangMgr::getUrlRemoteServiceProtocol()),
                                      QUrl(CLangMgr::getUrlPrivacyStatement())}));
}

QTEST_MAIN(AboutPageTest)
#include "about_page_test.moc"
