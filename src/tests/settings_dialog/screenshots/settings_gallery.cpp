// Shows the settings dialog on one page: settings_gallery <page>, where page is account,
// privacy (the account page at its cast privacy section), cast, adb (the cast page at its
// debug-bridge section), camera, record, general, shortcuts or about. The account page shows
// a signed-in user with WeChat bound. Settings live
// in a temporary home for the run. Not a test: CTest does not run it.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "UI/settings/dialog_settings_v2.h"
#include "config/settings.h"
#include "user/current_user.h"

int main(int argc, char **argv) {
  QTemporaryDir home;
  ::setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  ::setenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit().constData(), 1);
  ::setenv("XDG_CACHE_HOME", home.filePath("cache").toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  QFile style(QStringLiteral(":/qss/res/qss/default.css"));
  if (style.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(style.readAll()));

  const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("account");
  CDialogSettingsV2::Page shown = CDialogSettingsV2::AccountSecurityPage;
  QString anchor;
  if (page == QLatin1String("privacy")) {
    anchor = QStringLiteral("screenProjectionMode");
  } else if (page == QLatin1String("cast")) {
    shown = CDialogSettingsV2::ProjectionPage;
  } else if (page == QLatin1String("adb")) {
    shown = CDialogSettingsV2::ProjectionPage;
    anchor = QStringLiteral("androidAdbSetting");
  } else if (page == QLatin1String("camera")) {
    shown = CDialogSettingsV2::VirtualCameraPage;
  } else if (page == QLatin1String("general")) {
    shown = CDialogSettingsV2::GeneralPage;
  } else if (page == QLatin1String("shortcuts")) {
    shown = CDialogSettingsV2::ShortcutPage;
  } else if (page == QLatin1String("record")) {
    shown = CDialogSettingsV2::RecordPage;
  } else if (page == QLatin1String("about")) {
    shown = CDialogSettingsV2::AboutPage;
  } else if (page != QLatin1String("account") && page != QLatin1String("privacy")) {
    std::fprintf(stderr, "unknown page %s\n", argv[1]);
    return 2;
  }
  if (shown == CDialogSettingsV2::RecordPage) {
    // A folder longer than its box, to show how the path is cut.
    Settings::instance()->setRecordSettingRecordFileSavepath(
        home.filePath(QStringLiteral("Videos/ZephLumiray recordings/meeting room casts 2026")));
  }
  if (shown == CDialogSettingsV2::AccountSecurityPage) {
    User user(QStringLiteral("1001"), QStringLiteral("token"), QStringLiteral("enc"));
    user.setPhone(QStringLiteral("13812345678"));
    UserAccount account;
    account.m_strWeixin = QStringLiteral("wx-1001");
    account.m_strWeixinNickname = QStringLiteral("小周");
    user.setAccount(account);
    setCurrentUser(user);
  }
  CDialogSettingsV2 dialog(nullptr, shown, anchor);
  dialog.setWindowTitle(QStringLiteral("settings gallery: %1").arg(page));
  dialog.show();
  return app.exec();
}
