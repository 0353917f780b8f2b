// Sends this computer's trusted-user list to the web service, on a thread of its own.
#pragma once

#include <QString>
#include <QThread>

#include "user/user.h"

class QTaskUploadTrustUserInfo : public QThread {
  Q_OBJECT

 public:
  // What the upload came to: 0 success, the service's refusal code with its message,
  // 4 a reply that is not JSON, 30000 a failed transfer.
  struct Result {
    int code = 0;
    QString message;
  };

  // `connectionCode` is this computer's; `user` supplies the account credential. The task
  // deletes itself once it has run.
  QTaskUploadTrustUserInfo(QString connectionCode, User user);

  // The blocking upload itself. Any thread.
  static Result upload(const QString& connectionCode, const User& user);

 signals:
  // Emitted once, from the task's thread.
  void signalUploadTrustUserResult(int code, QString message);

 protected:
  void run() override;

 private:
  const QString connectionCode;
  const User user;
};
