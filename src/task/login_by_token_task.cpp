#include "task/login_by_token_task.h"

#include <chrono>
#include <mutex>

namespace {

std::mutex g_callMutex;
QTaskLoginByToken::AccountCall g_accountCall;  // guarded by g_callMutex

QTaskLoginByToken::AccountCall currentCall() {
  std::lock_guard lock(g_callMutex);
  return g_accountCall;
}

}  // namespace

QTaskLoginByToken::QTaskLoginByToken(User value) : user(std::move(value)) {}

void QTaskLoginByToken::setAccountCall(AccountCall call) {
  std::lock_guard lock(g_callMutex);
  g_accountCall = std::move(call);
}

void QTaskLoginByToken::run() {
  constexpr int kAttempts = 3;
  const AccountCall call = currentCall();
  std::optional<QString> reply;
  for (int attempt = 0; attempt < kAttempts && call; ++attempt) {
    if (attempt > 0) QThread::msleep(200);
    reply = call(user);
    if (reply) break;
  }
  emit loginByTokenResult(reply.has_value(), reply.value_or(QString()));
}
