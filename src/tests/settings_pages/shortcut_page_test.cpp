// The shortcuts page: taken combinations, reading stored keys, and restoring the defaults.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/shortcut_settings_view.h"
#include "config/settings.h"
#include "controlUI/short_cut_key_edit.h"
#include "settings_dialog_fixture.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"

using settings_v2::ShortcutSettingsView;

class ShortcutPageTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::SettingsSandbox sandbox;
  zeph::testing::TestDeployment deployment;  // every service on 127.0.0.1:9
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<CDialogSettingsV2> dialog;

  ShortcutSettingsView *openPage() {
    dialog = std::make_unique<CDialogSettingsV2>(mainWindow.get(),
                                                 CDialogSettingsV2::ShortcutPage, QString());
    return qobject_cast<ShortcutSettingsView *>(
        dialog->pageView(CDialogSettingsV2::ShortcutPage));
  }

  bool tipShown() const {
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
      if (label->text() == QStringLiteral("快捷键已被占用")) return true;
    }
    return false;
  }

 private slots:
  void init() {
    mainWindow = std::make_unique<MainWindow>();
    Settings::instance()->setShortcutKeySetting(ShortcutKeySetting{});
  }
  void cleanup() {
    dialog.reset();
    mainWindow.reset();
  }

  void storedKeysAreShownWithoutWritingBack();
  void takenCombinationIsRefused();
  void ownCombinationIsAcceptedWithoutStoring();
  void newCombinationIsStored();
  void restoreWithEveryRowAtItsDefault();
  void restoreStoresChangedRowsFirst();
};

void ShortcutPageTest::storedKeysAreShownWithoutWritingBack() {
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  ShortcutSettingsView *page = openPage();
  QVERIFY(page);
  QCOMPARE(page->keyEdits().size(), 7);
  for (int row = 0; row < 7; ++row) {
    QShortCutKeyEdit *field = page->keyEdits().at(row);
    QCOMPARE(field->text(), QStringLiteral("Alt + %1").arg(row + 1));
    QCOMPARE(field->keySequence(), QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + row)));
  }
  QCOMPARE(keys.count(), 0);
  QCOMPARE(codes.count(), 0);
}

void ShortcutPageTest::takenCombinationIsRefused() {
  ShortcutSettingsView *page = openPage();
  QShortCutKeyEdit *rotate = page->keyEdits().at(1);
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  QTest::keyClick(rotate, Qt::Key_1, Qt::AltModifier);
  QCOMPARE(rotate->text(), QStringLiteral("Alt + 2"));
  QCOMPARE(page->keyEdits().at(0)->text(), QStringLiteral("Alt + 1"));
  QVERIFY(tipShown());
  QCOMPARE(Settings::instance()->getShortcutKeySettingRotateScreen(), QStringLiteral("Alt + 2"));
  QCOMPARE(keys.count(), 0);
  QCOMPARE(codes.count(), 0);
}

void ShortcutPageTest::ownCombinationIsAcceptedWithoutStoring() {
  ShortcutSettingsView *page = openPage();
  QShortCutKeyEdit *rotate = page->keyEdits().at(1);
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QTest::keyClick(rotate, Qt::Key_2, Qt::AltModifier);
  QCOMPARE(rotate->text(), QStringLiteral("Alt + 2"));
  QVERIFY(!tipShown());
  QCOMPARE(keys.count(), 0);
}

void ShortcutPageTest::newCombinationIsStored() {
  ShortcutSettingsView *page = openPage();
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  QTest::keyClick(page->keyEdits().at(2), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(Settings::instance()->getShortcutKeySettingScreenshot(), QStringLiteral("Ctrl + S"));
  QCOMPARE(codes.count(), 1);
  QCOMPARE(codes.at(0).at(0).toInt(), 5);
  QCOMPARE(usage.ids(), (std::vector<int>{11954}));
}

void ShortcutPageTest::restoreWithEveryRowAtItsDefault() {
  ShortcutSettingsView *page = openPage();
  QSignalSpy keys(Settings::instance(), &Settings::settingChanged);
  QSignalSpy codes(Settings::instance(), &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->restoreButton(), Qt::LeftButton);
  QCOMPARE(usage.ids(), (std::vector<int>{11951}));
  QCOMPARE(codes.count(), 1);
  QCOMPARE(codes.at(0).at(0).toInt(), 5);
  QVERIFY(Settings::instance()->getShortcutKeySettingFPSShow().isEmpty());
  // No single-row key went out before the record.
  for (const QList<QVariant> &call : keys) {
    QVERIFY(!call.at(0).toString().startsWith(QStringLiteral("rotate")));
  }
}

void ShortcutPageTest::restoreStoresChangedRowsFirst() {
  Settings *settings = Settings::instance();
  settings->setShortcutKeySettingRotateScreen(QStringLiteral("Ctrl + R"));
  settings->setShortcutKeySettingScreenTop(QStringLiteral("Ctrl + T"));
  settings->setShortcutKeySettingImmersiveSwitch(QString());
  settings->setShortcutKeySettingFPSShow(QStringLiteral("Ctrl + F"));
  ShortcutSettingsView *page = openPage();
  QCOMPARE(page->keyEdits().at(6)->text(), QString());
  QSignalSpy codes(settings, &Settings::signalSettingChanged);
  zeph::testing::UsageIdSink usage;
  QTest::mouseClick(page->restoreButton(), Qt::LeftButton);
  QCOMPARE(usage.ids(), (std::vector<int>{11951, 11953, 11956, 11958}));
  QCOMPARE(codes.count(), 4);
  QCOMPARE(settings->getShortcutKeySettingRotateScreen(), QStringLiteral("Alt + 2"));
  QCOMPARE(settings->getShortcutKeySettingScreenTop(), QStringLiteral("Alt + 5"));
  QCOMPARE(settings->getShortcutKeySettingImmersiveSwitch(), QStringLiteral("Alt + 7"));
  QVERIFY(settings->getShortcutKeySettingFPSShow().isEmpty());
  for (int row = 0; row < 7; ++row) {
    QCOMPARE(page->keyEdits().at(row)->text(), QStringLiteral("Alt + %1").arg(row + 1));
  }
}

QTEST_MAIN(ShortcutPageTest)
#include "shortcut_page_test.moc"
