// Signs in again with a user's token on a thread of its own, for pages that need the
// account service's fresh reply.
#pragma once

#include <QString>
#include <QThread>

#include <functional>
#include <optional>

#include "user/user.h"

class QTaskLoginByToken : public QThread {
  Q_OBJECT

 public:
  // One sign-in call to the account service: the reply text, or nothing when it failed.
  using AccountCall = std::function<std::optional<QString>(const User &)>;

  explicit QTaskLoginByToken(User user);

  // The account service's sign-in call; tests put a fake in its place. Any thread.
  static void setAccountCall(AccountCall call);

 signals:
  void loginByTokenResult(bool ok, QString data);

 protected:
  void run() override;

 private:
  User user;
};
