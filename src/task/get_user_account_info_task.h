// Fetches a user's account information on a thread of its own.
#pragma once

#include <QThread>

#include <functional>

#include "user/user.h"

class QTaskGetUserAccountInfo : public QThread {
  Q_OBJECT

 public:
  // One fetch: fills the user's account part and returns the service's result code.
  using AccountCall = std::function<int(User &)>;

  explicit QTaskGetUserAccountInfo(User user);
  // The account service's call; tests put a fake in its place. Any thread.
  static void setAccountCall(AccountCall call);

 signals:
  void signalGetUserAccountInfo(User user, int result);

 protected:
  void run() override;

 private:
  User user;
};
