#ifndef ZEPH_USER_USER_H
#define ZEPH_USER_USER_H

#include <QMetaType>
#include <QString>

#include "user/user_account.h"

// The signed-in user as the account service described it at login. A value: every holder
// keeps its own copy, so reading one needs no lock.
class User {
 public:
  User() = default;
  User(QString userId, QString token, QString encryptedJsonData);

  // Empty when nobody is signed in.
  const QString& userId() const { return m_userId; }
  const QString& token() const { return m_token; }
  // The encrypted account data, the JSON text as the login reply carried it.
  QString getEncryJsonDataSafe() const { return m_encryJsonData; }
  bool isValid() const { return !m_userId.isEmpty(); }
  // The sign-in account name (the phone number typed at a password sign-in).
  const QString& phone() const { return m_phone; }
  void setPhone(const QString& phone) { m_phone = phone; }
  // The password the user signed in with; never logged.
  const QString& password() const { return m_password; }
  void setPassword(const QString& password) { m_password = password; }
  void setUserId(const QString& userId) { m_userId = userId; }
  void setToken(const QString& token) { m_token = token; }
  // The profile part, from the account service's account information.
  const UserAccount& account() const { return m_account; }
  void setAccount(const UserAccount& account) { m_account = account; }

 private:
  QString m_userId;
  QString m_token;
  QString m_encryJsonData;
  QString m_phone;
  QString m_password;
  UserAccount m_account;
};

Q_DECLARE_METATYPE(User)

#endif  // ZEPH_USER_USER_H
