#include "task/user_unbind_wechat_task.h"

#include "task/account_reply.h"
#include "task/replaceable_call.h"

namespace {
ReplaceableCall<QTaskUserUnbindWechat::AccountCall> g_call;
}

void QTaskUserUnbindWechat::setAccountCall(AccountCall call) { g_call.set(std::move(call)); }

void QTaskUserUnbindWechat::run() {
  const AccountCall call = g_call.get();
  const QString reply =
      call ? call() : accountFailureReply(-1, QStringLiteral("account service unavailable"));
  emit signalUnbindWechatResult(kResultType, reply);
}
