#include "user/current_user.h"

#include <mutex>
#include <shared_mutex>

namespace {

std::shared_mutex g_userLock;
User g_currentUser;  // guarded by g_userLock

}  // namespace

User currentUserSnapshot() {
  std::shared_lock lock(g_userLock);
  return g_currentUser;
}

QString currentUserToken() {
  std::shared_lock lock(g_userLock);
  return g_currentUser.token();
}

bool currentUserLoggedIn() {
  std::shared_lock lock(g_userLock);
  return g_currentUser.isValid();
}

QString currentUserId() {
  std::shared_lock lock(g_userLock);
  return g_currentUser.userId();
}

QString currentUserPassword() {
  std::shared_lock lock(g_userLock);
  return g_currentUser.password();
}

QString currentUserPhone() {
  std::shared_lock lock(g_userLock);
  return g_currentUser.phone();
}

QString currentUserWechatId() {
  std::shared_lock lock(g_userLock);
  return g_currentUser.account().m_strWeixin;
}

QString currentUserWechatNickname() {
  std::shared_lock lock(g_userLock);
  return g_currentUser.account().m_strWeixinNickname;
}

UserAccount currentUserAccountInfo() {
  std::shared_lock lock(g_userLock);
  return g_currentUser.account();
}

void updateCurrentUserAccountInfo(const UserAccount& account) {
  std::unique_lock lock(g_userLock);
  g_currentUser.setAccount(account);
}

void setCurrentUser(const User& user) {
  std::unique_lock lock(g_userLock);
  g_currentUser = user;
}

void clearCurrentUser() { setCurrentUser(User()); }

void updateCurrentUserToken(const QString& token) {
  std::unique_lock lock(g_userLock);
  g_currentUser.setToken(token);
}

void updateCurrentUserBaseLogin(const QString& userId, const QString& token, const QString& password) {
  std::unique_lock lock(g_userLock);
  g_currentUser.setUserId(userId);
  g_currentUser.setToken(token);
  g_currentUser.setPassword(password);
}

void updateCurrentUserProfile(const User& profile) {
  std::unique_lock lock(g_userLock);
  g_currentUser.setAccount(profile.account());
  g_currentUser.setPhone(profile.phone());
}

const QMap<QString, QString>& liveBroadcastSoftwareList() {
  static const QMap<QString, QString> list;
  return list;
}

const QMap<QString, QString>& otherSoftwareList() {
  static const QMap<QString, QString> list;
  return list;
}
