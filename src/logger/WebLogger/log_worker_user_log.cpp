// The user operation log: a record sent to the product's web API, its parameters
// encrypted under a session key that travels RSA-wrapped in the "vsk" header.
#include <QDebug>

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

#include "common/aes_wrapper.h"
#include "base/log_msg.h"
#include "common/encrypt_rsa.h"
#include "common/text_encoders.h"
#include "common/web_request.h"
#include "device/random_string.h"
#include "logger/WebLogger/log_worker.h"

namespace {

constexpr char kUserOperationPath[] = "remoteUpRemoteRecord.xhtml?";
constexpr int kRetryCount = 2;  // the retry count every web-API caller passes: up to four attempts

bool replyCodeIsZero(const std::string& reply) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, nullptr)) return false;
  return root.isObject() && root["code"].isInt() && root["code"].asInt() == 0;
}

}  // namespace

void QLogWorker::slotProcessSendUserOperateLog(const UsageRecord& usage, const User& user) {
  if (usage.isNull() || !isEnabled()) return;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  const std::string text = Json::writeString(writer, usage.json()) + "\n";
  // Sizes only: the record describes the user's actions.
  LOG(DEBUG) << "QLogWorker::slotProcessSendUserLog  http params: " << text.size() << "bytes";

  const std::string sessionKey = generateRandomString(32).toLower().toStdString();
  const RsaKey key = EncryptRSA::createRSAWithDefaultKey();
  const std::string vsk =
      URLEncoder_B64_RSA(key.get(), sessionKey.data(), static_cast<int>(sessionKey.size()));
  const std::string parameters =
      encryptbase::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(sessionKey, text);
  const std::string header = "json: " + user.getEncryJsonDataSafe().toStdString();

  std::string reply;
  int code = 0;
  std::string error;
  if (!curl_https_post(kUserOperationPath, parameters, reply, code, error, vsk, header, kRetryCount)) {
    LOG(DEBUG) << "QLogWorker::slotProcessSendUserLog failed, curl code:" << code;
    return;
  }
  LOG(DEBUG) << "QLogWorker::slotProcessSendUserLog : " << reply.size() << "bytes";
  if (replyCodeIsZero(reply)) LOG(DEBUG) << "用户操作日志发送成功";
}
