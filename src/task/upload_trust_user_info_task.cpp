#include "task/upload_trust_user_info_task.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "base/aes_wrapper.h"
#include "base/log_msg.h"
#include "common/curl_wrapper.h"
#include "common/encrypt_rsa.h"
#include "common/text_encoders.h"
#include "config/lang_mgr.h"
#include "device/random_string.h"
#include "user/trust_list.h"

namespace {

constexpr char kEndpoint[] = "/lumiray/trustList.xhtml";
constexpr int kReplyNotJson = 4;
constexpr int kTransferFailed = 30000;

QByteArray uploadDocument(const QString& connectionCode) {
  QString list;
  readTrustInfo(list);  // a missing list uploads as empty
  QJsonObject document;
  document.insert(QStringLiteral("code"), connectionCode);
  document.insert(QStringLiteral("trustList"), list);
  return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

}  // namespace

QTaskUploadTrustUserInfo::QTaskUploadTrustUserInfo(QString connectionCode, User user)
    : connectionCode(std::move(connectionCode)), user(std::move(user)) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void QTaskUploadTrustUserInfo::run() {
  const Result result = upload(connectionCode, user);
  emit signalUploadTrustUserResult(result.code, result.message);
}

QTaskUploadTrustUserInfo::Result QTaskUploadTrustUserInfo::upload(const QString& connectionCode,
                                                                  const User& user) {
  const std::string key = generateRandomString(32).toLower().toStdString();
  const RsaKey wrappingKey = EncryptRSA::createRSAWithAesPkeyDev();
  const std::string vsk = URLEncoder_B64_RSA(wrappingKey.get(), key.data(), static_cast<int>(key.size()));
  const std::string body = base::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(
      key, uploadDocument(connectionCode).toStdString());

  curlwrapper http;
  http.set_time_out(10, 30);
  http.http_append_header("Content-Type: application/json");
  http.http_append_header("No-de: true");
  http.http_append_header("vsk:" + vsk);
  http.http_append_header("json:" + user.getEncryJsonDataSafe().toStdString());
  const std::string url = (CLangMgr::getUrlLumiray() + QLatin1String(kEndpoint)).toStdString();
  if (!http.https_post(url, body)) {
    LOG(ERROR) << "upload trust list failed, http " << http.get_http_code();
    return {kTransferFailed, QString()};
  }
  const QJsonDocument reply = QJsonDocument::fromJson(QByteArray::fromStdString(http.get_result()));
  if (!reply.isObject()) return {kReplyNotJson, QString()};
  const QJsonObject object = reply.object();
  const int code = object.value(QStringLiteral("code")).toInt(0);
  if (code != 0) return {code, object.value(QStringLiteral("msg")).toString()};
  return {};
}
