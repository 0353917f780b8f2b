// Logs a user out at the account service on a thread of its own.
#pragma once

#include <QString>
#include <QThread>

#include <functional>

#include "user/user.h"

class QTaskUserLogout : public QThread {
  Q_OBJECT

 public:
  static constexpr int kResultType = 20012;
  // One log-out call: the service's JSON reply (a failure reply when the request failed).
  using AccountCall = std::function<QString(const User &)>;

  explicit QTaskUserLogout(User user);
  // The account service's log-out call; tests put a fake in its place. Any thread.
  static void setAccountCall(AccountCall call);

 signals:
  void signalLogoutResult(int type, QString json);

 protected:
  void run() override;

 private:
  User user;
};
