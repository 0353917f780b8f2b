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
// The account id; empty when nobody is signed in.
QString currentUserId();
QString currentUserPassword();
// The sign-in account name of the current user.
QString currentUserPhone();
QString currentUserWechatId();
QString currentUserWechatNickname();
UserAccount currentUserAccountInfo();
// Replaces the profile part of the current user.
void updateCurrentUserAccountInfo(const UserAccount& account);
// Replaces the current user (a default User signs out).
void setCurrentUser(const User& user);
// Signs out: the whole record is emptied.
void clearCurrentUser();
void updateCurrentUserToken(const QString& token);
void updateCurrentUserBaseLogin(const QString& userId, const QString& token, const QString& password);
// Copies the account information (the profile part, then the phone number) of `profile` into
// the current user.
void updateCurrentUserProfile(const User& profile);

// Running programs the usage log reports: live-broadcast programs (display name to
// process name) and other software (process name to product name). No process list is
// taken on this platform, so both stay empty.
const QMap<QString, QString>& liveBroadcastSoftwareList();
const QMap<QString, QString>& otherSoftwareList();

#endif  // ZEPH_USER_CURRENT_USER_H
