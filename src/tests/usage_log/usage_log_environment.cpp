#include "tests/usage_log/usage_log_environment.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <QUrl>

#include "common/encrypt_3des.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace zeph::testing {

namespace {

HttpResponse okReply(const HttpRequest&) { return {200, {}, "{}"}; }

}  // namespace

Json::Value parseJson(const std::string& text) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
  return value;
}

UsageLogEnvironment::UsageLogEnvironment(HttpTestServer::Handler handler) {
  std::string why;
  server_ = HttpTestServer::start(handler ? std::move(handler) : okReply, nullptr, &why);
  EXPECT_TRUE(server_) << why;

  TestDeploymentOptions options;
  options.usageLogHost = server_ ? server_->baseUrl() : "usagelog.invalid";
  options.webApiHost = server_ ? server_->baseUrl() : "127.0.0.1:9";
  deployment_ = std::make_unique<TestDeployment>(options);

  Settings::instance()->setQRCode(QStringLiteral("K7Q2ZP"));

  QLogWorker* worker = QLogWorker::getInstance();
  worker->moveToThread(&thread_);
  QObject::connect(&thread_, &QThread::finished, worker,
                   [worker] { worker->moveToThread(nullptr); }, Qt::DirectConnection);
  QObject::connect(worker, &QLogWorker::sinSendTextLog, worker, &QLogWorker::slotProcessTextLog);
  QObject::connect(worker, &QLogWorker::sinSendTextLogBlock, worker,
                   &QLogWorker::slotProcessTextLog, Qt::QueuedConnection);
  QObject::connect(worker, &QLogWorker::signalSendUserOperateLog, worker,
                   &QLogWorker::slotProcessSendUserOperateLog);
  thread_.start();
}

UsageLogEnvironment::~UsageLogEnvironment() {
  stopLogThread();
  QObject::disconnect(QLogWorker::getInstance(), nullptr, QLogWorker::getInstance(), nullptr);
  server_.reset();
}

void UsageLogEnvironment::flushLogThread() {
  QMetaObject::invokeMethod(QLogWorker::getInstance(), [] {}, Qt::BlockingQueuedConnection);
}

bool UsageLogEnvironment::stopLogThread() {
  if (!thread_.isRunning()) return true;
  QLogWorker::emitQuti();
  return thread_.wait(QDeadlineTimer(allowed(std::chrono::seconds(10)).count()));
}

std::vector<Json::Value> UsageLogEnvironment::receivedRecords() const {
  std::vector<Json::Value> records;
  if (!server_) return records;
  for (const HttpRequest& request : server_->requests()) {
    if (request.target.rfind("/log/info/uploadLog.go", 0) != 0) continue;
    records.push_back(parseJson(Encrypt3DES::URLDecoder_B64_3DES_Log(request.body)));
  }
  return records;
}

bool UsageLogEnvironment::waitForMenuId(int menuId) {
  return waitUntil(
      [&] {
        for (const Json::Value& record : receivedRecords()) {
          if (record["menuid"].isInt() && record["menuid"].asInt() == menuId) return true;
        }
        return false;
      },
      std::chrono::seconds(10));
}

}  // namespace zeph::testing
