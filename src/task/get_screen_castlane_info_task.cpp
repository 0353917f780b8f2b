#include "task/get_screen_castlane_info_task.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "base/aes_wrapper.h"
#include "base/log_msg.h"
#include "common/encrypt_rsa.h"
#include "common/text_encoders.h"
#include "common/utils.h"
#include "common/web_request.h"
#include "device/random_string.h"
#include "main/client_version.h"

namespace {

constexpr char kEndpoint[] = "lumiray/generatorTpcode.xhtml?";
constexpr int kAttempts = 2;
constexpr int kReplyNotJson = 4;
constexpr int kRefusalBase = 10000;
constexpr int kTransportBase = 30000;

// The members every device-service request starts with, then the cast-exchange record.
QByteArray requestDocument(const CRemoteDevice& device, const QString& exchangeJson) {
  QJsonObject document;
  document.insert(QStringLiteral("code"), device.connectionCode);
  document.insert(QStringLiteral("guid"), Utils::getZephToolsGUID().mid(1, 36));
  document.insert(QStringLiteral("version"), QString::fromLatin1(kClientVersion));
  document.insert(QStringLiteral("relayVersion"), QStringLiteral("0"));
  document.insert(QStringLiteral("clientPlatform"), 2);
  document.insert(QStringLiteral("timestamp"), QDateTime::currentSecsSinceEpoch());
  document.insert(QStringLiteral("tpData"), QString::fromLatin1(exchangeJson.toUtf8().toBase64()));
  return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

}  // namespace

CTaskGetScreenCastlaneInfo::CTaskGetScreenCastlaneInfo(CRemoteDevice device, QString exchangeJson)
    : device(std::move(device)), exchangeJson(std::move(exchangeJson)) {}

void CTaskGetScreenCastlaneInfo::run() {
  const Result result = request(device, exchangeJson);
  emit signalBoardCastlaneInfo(result.expireCountdown, result.screenCastCode, result.errorCode,
                               result.errorMessage);
}

CTaskGetScreenCastlaneInfo::Result CTaskGetScreenCastlaneInfo::request(const CRemoteDevice& device,
                                                                       const QString& exchangeJson) {
  Result result;
  const std::string key = generateRandomString(32).toLower().toStdString();
  const RsaKey wrappingKey = EncryptRSA::createRSAWithAesPkeyDev();
  const std::string vsk = URLEncoder_B64_RSA(wrappingKey.get(), key.data(), static_cast<int>(key.size()));
  const std::string body = base::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(
      key, requestDocument(device, exchangeJson).toStdString());

  std::string response;
  std::string transportError;
  int transportCode = 0;
  if (!curl_https_post(kEndpoint, body, response, transportCode, transportError, vsk, std::string(),
                       kAttempts)) {
    LOG(ERROR) << "getScreenCastlaneInfo http get error: " << transportCode;
    result.errorCode = kTransportBase + transportCode;
    return result;
  }
  const QJsonDocument reply = QJsonDocument::fromJson(QByteArray::fromStdString(response));
  if (!reply.isObject()) {
    result.errorCode = kReplyNotJson;
    return result;
  }
  const QJsonObject object = reply.object();
  const int code = object.value(QStringLiteral("code")).toInt(0);
  if (code != 0) {
    result.errorMessage = object.value(QStringLiteral("msg")).toString();
    result.errorCode = kRefusalBase + code;
    LOG(ERROR) << "getScreenCastlaneInfo http get msg: " << result.errorMessage.toStdString()
               << " code:" << code;
    return result;
  }
  const QByteArray data =
      QUrl::fromPercentEncoding(object.value(QStringLiteral("data")).toString().toUtf8()).toUtf8();
  const std::string decrypted = base::CAESWrapper::base64_aes_256_ecb_decrypt(key, data.toStdString());
  const QJsonDocument castInfo = QJsonDocument::fromJson(QByteArray::fromStdString(decrypted));
  if (!castInfo.isObject()) {
    result.errorCode = kReplyNotJson;
    return result;
  }
  const QJsonObject info = castInfo.object();
  if (info.contains(QStringLiteral("code"))) result.screenCastCode = info.value(QStringLiteral("code")).toString();
  if (info.contains(QStringLiteral("expireCountdown"))) {
    result.expireCountdown = info.value(QStringLiteral("expireCountdown")).toInteger(result.expireCountdown);
  }
  return result;
}
