#ifndef ZEPH_USER_USER_H
#define ZEPH_USER_USER_H

#include <QMetaType>
#include <QString>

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

 private:
  QString m_userId;
  QString m_token;
  QString m_encryJsonData;
};

Q_DECLARE_METATYPE(User)

#endif  // ZEPH_USER_USER_H
