// Unbinds WeChat from the signed-in account at the account service, on a thread of its own.
#pragma once

#include <QString>
#include <QThread>

#include <functional>

class QTaskUserUnbindWechat : public QThread {
  Q_OBJECT

 public:
  static constexpr int kResultType = 20024;
  // One unbind call: the service's JSON reply (a failure reply when the request failed).
  using AccountCall = std::function<QString()>;

  QTaskUserUnbindWechat() = default;
  // The account service's unbind call; tests put a fake in its place. Any thread.
  static void setAccountCall(AccountCall call);

 signals:
  void signalUnbindWechatResult(int type, QString json);

 protected:
  void run() override;
};
