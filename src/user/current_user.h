#ifndef ZEPH_USER_CURRENT_USER_H
#define ZEPH_USER_CURRENT_USER_H

#include <QMap>
#include <QString>

#include "user/user.h"

// The signed-in user of the process, read and replaced under one read-write lock.
User currentUserSnapshot();
// The signed-in user's token; empty when nobody is signed in.
QString currentUserToken();
bool currentUserLoggedIn();
// The sign-in account name of the current user.
QString currentUserPhone();
QString currentUserWechatId();
QString currentUserWechatNickname();
UserAccount currentUserAccountInfo();
// Replaces the profile part of the current user.
void updateCurrentUserAccountInfo(const UserAccount& account);
// Replaces the current user (a default User signs out).
void setCurrentUser(const User& user);

// Running programs the usage log reports: live-broadcast programs (display name to
// process name) and other software (process name to product name). No process list is
// taken on this platform, so both stay empty.
const QMap<QString, QString>& liveBroadcastSoftwareList();
const QMap<QString, QString>& otherSoftwareList();

#endif  // ZEPH_USER_CURRENT_USER_H
