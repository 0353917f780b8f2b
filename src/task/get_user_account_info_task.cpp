#include "task/get_user_account_info_task.h"

#include "task/replaceable_call.h"

namespace {
ReplaceableCall<QTaskGetUserAccountInfo::AccountCall> g_call;
constexpr int kAttempts = 3;
constexpr int kUnavailable = -1;
}  // namespace

QTaskGetUserAccountInfo::QTaskGetUserAccountInfo(User value) : user(std::move(value)) {}

void QTaskGetUserAccountInfo::setAccountCall(AccountCall call) { g_call.set(std::move(call)); }

void QTaskGetUserAccountInfo::run() {
  const AccountCall call = g_call.get();
  int result = kUnavailable;
  for (int attempt = 0; attempt < kAttempts && call; ++attempt) {
    result = call(user);
    if (result == 0) break;
  }
  emit signalGetUserAccountInfo(user, result);
}
