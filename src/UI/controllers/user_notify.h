#ifndef ZEPH_UI_CONTROLLERS_USER_NOTIFY_H
#define ZEPH_UI_CONTROLLERS_USER_NOTIFY_H

#include <QMetaType>
#include <QSharedPointer>

// A notice for the signed-in user, as the messaging server delivered it. The kinds of
// notice derive from it; they are carried as QSharedPointer<CUserNotifyBase>.
class CUserNotifyBase {
 public:
  virtual ~CUserNotifyBase() = default;
};

Q_DECLARE_METATYPE(QSharedPointer<CUserNotifyBase>)

#endif  // ZEPH_UI_CONTROLLERS_USER_NOTIFY_H
