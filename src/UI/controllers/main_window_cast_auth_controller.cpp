#include "UI/controllers/main_window_cast_auth_controller.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "UI/commonDialog/dialog_agree_remote_float.h"
#include "config/settings.h"
#include "mgr/net_work_screen_cast_manager.h"
#include "user/current_user.h"
#include "user/trust_list.h"

namespace {

constexpr int kPromptSeconds = 60;

enum ConsentMode { kAuthorisedCasting = 0, kFreeCastingOnLan = 1, kNetworkReceivingOff = 2 };

void answerNow(const MainWindowCastAuthController::Answer& answer, const std::string& requestInfo,
               proto::internal::RequestResult_Result verdict) {
  proto::internal::RequestResult result;
  result.set_result(verdict);
  result.set_json_data(requestInfo);
  answer(result);
}

bool isTrusted(const QString& userId) {
  TrustUserInfo entry;
  return !userId.isEmpty() && getTrustUser(userId, entry);
}

}  // namespace

MainWindowCastAuthController::MainWindowCastAuthController(QObject* parent) : QObject(parent) {}

void MainWindowCastAuthController::slot_netScreenCastAuthTrustMessage(CRemoteDevice device,
                                                                      proto::internal::RequestEvent event,
                                                                      Answer answer) {
  const std::string& requestInfo = event.request_info();
  const QJsonObject request =
      QJsonDocument::fromJson(QByteArray::fromStdString(requestInfo)).object();
  // The sender names its own account: an id that is not this computer's account or listed
  // as trusted gains nothing, and an empty one matches nothing.
  const QString userId = request.value(QStringLiteral("user_id")).toString();
  const bool sameAccount = !userId.isEmpty() && userId == currentUserId();

  switch (Settings::instance()->getAccountSecurityScreenProjectionMode()) {
    case kNetworkReceivingOff:
      answerNow(answer, requestInfo, proto::internal::RequestResult::REFUSE);
      return;
    case kAuthorisedCasting:
      if (sameAccount || isTrusted(userId)) {
        answerNow(answer, requestInfo, proto::internal::RequestResult::CONSENT);
        return;
      }
      break;
    case kFreeCastingOnLan:
      // The local-network flag comes from the connection the route saw, not from the
      // sender's own "network_type", which anyone can claim.
      if (sameAccount || device.tcpConnectionFlag) {
        answerNow(answer, requestInfo, proto::internal::RequestResult::CONSENT);
        return;
      }
      break;
    default:
      break;  // an unknown mode asks the user rather than leave the sender waiting
  }

  auto* prompt = new CDialogAgreeRemoteFloat(std::move(device), QString::fromStdString(requestInfo),
                                             std::move(answer), kPromptSeconds);
  connect(NetWorkScreenCastManager::getInstance(), &NetWorkScreenCastManager::sig_connect_state, prompt,
          &CDialogAgreeRemoteFloat::slot_connect_state);
  prompt->show();
}
