#include "task/user_logout_task.h"

#include "task/account_reply.h"
#include "task/replaceable_call.h"

namespace {
ReplaceableCall<QTaskUserLogout::AccountCall> g_call;
}

QTaskUserLogout::QTaskUserLogout(User value) : user(std::move(value)) {}

void QTaskUserLogout::setAccountCall(AccountCall call) { g_call.set(std::move(call)); }

void QTaskUserLogout::run() {
  const AccountCall call = g_call.get();
  const QString reply =
      call ? call(user) : accountFailureReply(-1, QStringLiteral("account service unavailable"));
  emit signalLogoutResult(kResultType, reply);
}
