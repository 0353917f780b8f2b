// Uploads themselves: their time-outs, the user operation log's encryption and headers,
// and the quit with a log service that never answers.
#include <gtest/gtest.h>

#include <QUrl>

#include <condition_variable>
#include <mutex>

#include "common/aes_wrapper.h"
#include "common/encrypt_base64.h"
#include "common/encrypt_rsa.h"
#include "common/encrypt_url_helper.h"
#include "common/text_encoders.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/usage_id_sink.h"
#include "tests/usage_log/usage_log_environment.h"
#include "testsupport/child_process.h"

namespace {

using zeph::testing::HttpRequest;
using zeph::testing::HttpResponse;
using zeph::testing::LogCapture;
using zeph::testing::TestKey;
using zeph::testing::testKey;
using zeph::testing::UsageLogEnvironment;
using zeph::testing::waitUntil;

// Records the time-outs of each upload and answers success.
struct TimeOutLog {
  std::mutex mutex;
  std::vector<std::pair<std::int64_t, std::int64_t>> timeOuts;  // guarded by mutex
};

class RecordingSender : public UsageLogSender {
 public:
  explicit RecordingSender(std::shared_ptr<TimeOutLog> log) : log_(std::move(log)) {}
  void setTimeOut(std::int64_t connect, std::int64_t total) override {
    std::lock_guard lock(log_->mutex);
    log_->timeOuts.emplace_back(connect, total);
  }
  bool post(const std::string&, const char*, std::size_t) override { return true; }
  std::string lastError() const override { return {}; }

 private:
  std::shared_ptr<TimeOutLog> log_;
};

TEST(UsageLogTransferTest, FirstUploadWaitsTwentySecondsEveryLaterOneFifteen) {
  UsageLogEnvironment env;
  auto log = std::make_shared<TimeOutLog>();
  QLogWorker::setEnvironment({QString(), [log] { return std::make_unique<RecordingSender>(log); }});
  for (int id = 1; id <= 3; ++id) QLogWorker::sendRoreRezovLog(id);
  env.flushLogThread();
  std::lock_guard lock(log->mutex);
  EXPECT_EQ(log->timeOuts, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                               {10, 20}, {10, 15}, {10, 15}}));
}

TEST(UsageLogTransferTest, UserOperationLogIsEncryptedUnderASessionKey) {
  UsageLogEnvironment env([](const HttpRequest&) { return HttpResponse{200, {}, R"({"code":0})"}; });
  LogCapture log;
  Json::Value record;
  record["operation"] = "unbind";
  record["detail"] = "secret-detail";
  QLogWorker::sendUserOperateLog(
      record, User(QStringLiteral("7"), QStringLiteral("tok"), QStringLiteral(R"({"enc":1})")));
  ASSERT_TRUE(waitUntil([&] { return env.server().requestCount() == 1; }, std::chrono::seconds(10)));
  env.flushLogThread();

  const HttpRequest request = env.server().requests().at(0);
  EXPECT_EQ(request.target.rfind("/remoteUpRemoteRecord.xhtml?&clientPlatform=2&pcvs=6.0.3.17", 0), 0u)
      << request.target;
  EXPECT_EQ(request.header("json"), R"({"enc":1})");

  // The session key: URL-decoded, Base64-decoded and RSA-decrypted with the test key.
  const std::string wrapped = QUrl::fromPercentEncoding(QByteArray::fromStdString(request.header("vsk"))).toStdString();
  const RsaKey privateKey =
      EncryptRSA::createPriRSA(testKey(TestKey::kRequestKeyWrapping).privatePem.c_str());
  const std::string sessionKey =
      Decoder_B64_RSA(privateKey.get(), wrapped.data(), static_cast<int>(wrapped.size()));
  ASSERT_EQ(sessionKey.size(), 32u);
  EXPECT_EQ(QString::fromStdString(sessionKey), QString::fromStdString(sessionKey).toLower());

  const std::string parameters =
      encryptbase::CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(sessionKey, request.body);
  const Json::Value sent = zeph::testing::parseJson(parameters);
  EXPECT_EQ(sent, record);

  EXPECT_EQ(log.count("用户操作日志发送成功"), 1) << log.text();
  EXPECT_EQ(log.count("secret-detail"), 0) << log.text();
}

TEST(UsageLogTransferTest, UserOperationLogTriesTwoRoundsOfTwoAttempts) {
  UsageLogEnvironment env([](const HttpRequest&) { return HttpResponse{500, {}, "{}"}; });
  Json::Value record;
  record["operation"] = "unbind";
  QLogWorker::sendUserOperateLog(record, User(QStringLiteral("7"), QStringLiteral("tok"), QString()));
  ASSERT_TRUE(waitUntil([&] { return env.server().requestCount() == 4; }, std::chrono::seconds(30)));
  env.flushLogThread();
  EXPECT_EQ(env.server().requestCount(), 4u);
}

TEST(UsageLogTransferTest, QuitEndsTheThreadWhileTheServiceHoldsTheRequest) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  UsageLogEnvironment env([&](const HttpRequest&) {
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return release; });
    return HttpResponse{200, {}, "{}"};
  });
  QLogWorker::sendRoreRezovLog(1);
  ASSERT_TRUE(waitUntil([&] { return env.server().requestCount() == 1; }, std::chrono::seconds(10)));

  // The quit of the main window: blocking hand-over of the last beat, logging off, quit.
  QLogWorker::blockExec();
  QLogWorker::sendUserActiveBeatLog();  // the log thread is busy: returns after its bound
  QLogWorker::disable(true);
  QLogWorker::emitQuti();
  EXPECT_TRUE(env.logThread().wait(QDeadlineTimer(zeph::testing::allowed(std::chrono::seconds(10)).count())));
  EXPECT_EQ(env.server().requestCount(), 1u);

  // Once the thread has ended a blocking hand-over has nobody to wait for.
  QLogWorker::disable(false);
  QLogWorker::sendUserActiveBeatLog();

  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
}

TEST(UsageIdSinkTest, CollectsTheIdsAsTheyAreHandedOver) {
  zeph::testing::OffscreenGuiApplication app;
  zeph::testing::SettingsSandbox box;
  zeph::testing::UsageIdSink sink;
  QLogWorker::sendRoreRezovLog(12001);
  QLogWorker::sendEasyResultLog(12002, 0, QString());
  Json::Value more;
  more["menuid"] = 9;
  QLogWorker::sendRoreRezovLogWithMore(12003, more);
  EXPECT_EQ(sink.ids(), (std::vector<int>{12001, 12002, 12003}));
}

}  // namespace
