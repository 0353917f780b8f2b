#ifndef ZEPH_USER_USER_H
#define ZEPH_USER_USER_H

#include <QMetaType>
#include <QString>

// The account record of a signed-in user. An empty record means nobody is signed in.
struct User {
  QString userId;
  QString userName;

  bool isEmpty() const { return userId.isEmpty(); }
  bool operator==(const User&) const = default;
};

Q_DECLARE_METATYPE(User)

#endif  // ZEPH_USER_USER_H
