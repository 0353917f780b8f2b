#ifndef ZEPH_COMMON_START_AT_LOGIN_H
#define ZEPH_COMMON_START_AT_LOGIN_H

#include <QString>
#include <QStringList>

// Start at login. The login item is an XDG autostart entry,
// "$XDG_CONFIG_HOME/autostart/<label>.desktop", that runs the program with "-AutoRun" "YES";
// the file itself is the registration.

// Makes the login item follow `enable`; `fromUser` (settings page or start-up) changes
// nothing here.
void taskScheduleAutoStart(bool enable, bool fromUser);
void taskScheduleAutoStartMac(bool enable);

// XML text escaping for property-list values ("&" first, then < > " ').
QString escapePlistXmlText(const QString& text);
// The service manager has no counterpart here: the autostart file is the registration.
void runLaunchctl(const QStringList& arguments);
void CreateDesktopShortCut();

namespace start_at_login {

inline constexpr char kLabel[] = "cn.zephlumiray.client.startup";

// The autostart file's path for the current environment.
QString autostartFilePath();
// The whole entry for `executable`, its Exec line quoted by the Desktop Entry rules.
QString desktopEntryText(const QString& executable);
// Writes or removes the entry for `executable`; an empty path changes nothing. Writes only
// when the file's content differs.
void apply(bool enable, const QString& executable);

}  // namespace start_at_login

#endif  // ZEPH_COMMON_START_AT_LOGIN_H
