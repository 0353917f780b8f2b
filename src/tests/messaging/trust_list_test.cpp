// The trusted-user list on disk and its upload, against a sandboxed configuration folder
// and a loopback web service.
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <memory>
#include <mutex>

#include <sys/resource.h>

#include <csignal>

#include "config/settings.h"
#include "network/msg_forward_center.h"
#include "task/upload_trust_user_info_task.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "testsupport/http_test_server.h"
#include "user/trust_list.h"

using namespace zeph::testing;

namespace {

TrustUserInfo entry(const QString& id, const QString& remark = QString()) {
  TrustUserInfo info;
  info.id = id;
  info.phoneNumber = QStringLiteral("138") + id;
  info.reMark = remark;
  info.trustTime = 1700000000;
  info.lastCastScreenTime = 1700000100;
  info.lastCastScreenType = 1;
  return info;
}

QList<TrustUserInfo> stored() {
  QList<TrustUserInfo> list;
  readTrustList(list);
  return list;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

}  // namespace

class TrustListTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QFile::remove(path()); }

  void addKeepsOrderAndReplacesInPlace();
  void storedIdsAreEncodedAndNewEntriesGetTheTime();
  void updateAndRemove();
  void emptyListIsNull();
  void readingAppends();
  void unreadableListIsNeverOverwritten();
  void failedWriteKeepsTheOldListAndAnnouncesNothing();
  void uploadSendsTheListAndJudgesTheReply_data();
  void uploadSendsTheListAndJudgesTheReply();

 private:
  QString path() const { return Settings::instance()->getTrustListFile(); }

  SettingsSandbox sandbox_;
};

void TrustListTest::addKeepsOrderAndReplacesInPlace() {
  QSignalSpy changes(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalTrustUserChanged);
  for (const char* id : {"P", "Q", "R"}) {
    TrustUserInfo info = entry(QString::fromLatin1(id));
    QVERIFY(addTrustUser(info));
  }
  TrustUserInfo again = entry(QStringLiteral("Q"), QStringLiteral("office"));
  again.lastCastScreenType = 2;
  QVERIFY(addTrustUser(again));

  const QList<TrustUserInfo> list = stored();
  QCOMPARE(list.size(), 3);
  QCOMPARE(list[0].id, QStringLiteral("P"));
  QCOMPARE(list[1], again);
  QCOMPARE(list[2].id, QStringLiteral("R"));
  QCOMPARE(changes.size(), 4);
  QCOMPARE(changes.last().at(0).value<TrustUserInfo>(), again);
  QCOMPARE(changes.last().at(1).value<CMsgForwardCenter::TrustListChangedFlag>(),
           CMsgForwardCenter::TrustListAdd);
  TrustUserInfo found;
  QVERIFY(getTrustUser(QStringLiteral("Q"), found));
  QCOMPARE(found, again);
  QVERIFY(!getTrustUser(QStringLiteral("q"), found));  // ids compare exactly
}

void TrustListTest::storedIdsAreEncodedAndNewEntriesGetTheTime() {
  TrustUserInfo info = entry(QStringLiteral("user-4711"));
  info.trustTime = 0;
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  QVERIFY(addTrustUser(info));
  QCOMPARE(info.trustTime, 0);  // the caller's entry keeps 0

  const QByteArray text = fileBytes(path());
  const QJsonDocument document = QJsonDocument::fromJson(text);
  QVERIFY(document.isArray());
  const QString storedId = document.array().at(0).toObject().value(QStringLiteral("id")).toString();
  QVERIFY(!storedId.isEmpty());
  QVERIFY(!storedId.contains(QLatin1String("user-4711")));
  const QList<TrustUserInfo> list = stored();
  QCOMPARE(list.size(), 1);
  QCOMPARE(list[0].id, QStringLiteral("user-4711"));
  QVERIFY(list[0].trustTime >= before && list[0].trustTime <= QDateTime::currentSecsSinceEpoch());
}

void TrustListTest::updateAndRemove() {
  TrustUserInfo p = entry(QStringLiteral("P"));
  QVERIFY(addTrustUser(p));
  QSignalSpy changes(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalTrustUserChanged);
  const QByteArray before = fileBytes(path());

  QVERIFY(!updateTrustUser(entry(QStringLiteral("absent"))));
  QCOMPARE(changes.size(), 0);
  QCOMPARE(fileBytes(path()), before);

  // The notice comes once the change is on disk: a listener reading the file sees it.
  QString remarkSeenByListener;
  const auto connection = QObject::connect(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalTrustUserChanged,
                                           [&] { remarkSeenByListener = stored().value(0).reMark; });
  QVERIFY(updateTrustUser(entry(QStringLiteral("P"), QStringLiteral("desk"))));
  QObject::disconnect(connection);
  QCOMPARE(remarkSeenByListener, QStringLiteral("desk"));
  QCOMPARE(changes.last().at(1).value<CMsgForwardCenter::TrustListChangedFlag>(),
           CMsgForwardCenter::TrustListUpdate);

  // An empty remark is a remark too.
  QVERIFY(updateTrustUser(entry(QStringLiteral("P"), QString())));
  QCOMPARE(stored().value(0).reMark, QString());

  QVERIFY(removeTrustUser(entry(QStringLiteral("absent"))));
  QCOMPARE(stored().size(), 1);
  QCOMPARE(changes.last().at(1).value<CMsgForwardCenter::TrustListChangedFlag>(),
           CMsgForwardCenter::TrustListRemove);

  QFile::remove(path());
  QVERIFY(!updateTrustUser(entry(QStringLiteral("P"))));  // no list at all
  QVERIFY(!removeTrustUser(entry(QStringLiteral("P"))));
}

void TrustListTest::emptyListIsNull() {
  TrustUserInfo p = entry(QStringLiteral("P"));
  QVERIFY(addTrustUser(p));
  QVERIFY(removeTrustUser(p));
  QString text;
  QVERIFY(readTrustInfo(text));
  QCOMPARE(text, QStringLiteral("null\n"));
  QList<TrustUserInfo> list;
  QVERIFY(readTrustList(list));
  QVERIFY(list.isEmpty());
  QFile::remove(path());
  QString untouched = QStringLiteral("kept");
  QVERIFY(!readTrustInfo(untouched));
  QCOMPARE(untouched, QStringLiteral("kept"));
}

void TrustListTest::readingAppends() {
  TrustUserInfo p = entry(QStringLiteral("P"));
  QVERIFY(addTrustUser(p));
  QList<TrustUserInfo> list{entry(QStringLiteral("mine"))};
  QVERIFY(readTrustList(list));
  QCOMPARE(list.size(), 2);
  QCOMPARE(list[0].id, QStringLiteral("mine"));
  QCOMPARE(list[1].id, QStringLiteral("P"));
}

void TrustListTest::unreadableListIsNeverOverwritten() {
  for (const QByteArray& damaged : {QByteArray("[{\"id\": \"abc\", "), QByteArray("{\"id\": 1}"),
                                    QByteArray("[\"text\"]")}) {
    writeBytes(path(), damaged);
    QSignalSpy changes(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalTrustUserChanged);
    TrustUserInfo p = entry(QStringLiteral("P"));
    QVERIFY(!addTrustUser(p));
    QVERIFY(!updateTrustUser(p));
    QVERIFY(!removeTrustUser(p));
    TrustUserInfo found;
    QVERIFY(!getTrustUser(QStringLiteral("P"), found));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(fileBytes(path()), damaged);
  }
}

void TrustListTest::failedWriteKeepsTheOldListAndAnnouncesNothing() {
  TrustUserInfo p = entry(QStringLiteral("P"));
  QVERIFY(addTrustUser(p));
  const QByteArray before = fileBytes(path());
  // A file-size limit below the new list's size makes the write fail, for root as well.
  struct rlimit saved {};
  QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = saved;
  tight.rlim_cur = 16;
  QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  QSignalSpy changes(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalTrustUserChanged);
  TrustUserInfo q = entry(QStringLiteral("Q"));
  const bool added = addTrustUser(q);
  const bool updated = updateTrustUser(entry(QStringLiteral("P"), QStringLiteral("desk")));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  QVERIFY(!added);
  QVERIFY(!updated);
  QCOMPARE(changes.size(), 0);
  QCOMPARE(fileBytes(path()), before);
}

namespace {

// The web service's trust-list endpoint: unwraps the session key with the tests' private
// key and keeps the decrypted body.
class TrustListService {
 public:
  explicit TrustListService(HttpResponse reply) : reply_(std::move(reply)) {
    server_ = HttpTestServer::start([this](const HttpRequest& request) { return answer(request); },
                                    sharedTestCertificates());
    if (server_ == nullptr) return;
    TestDeploymentOptions options = optionsTrustingTestCertificates();
    options.webApiHost = server_->hostAndPort();
    deployment_ = std::make_unique<TestDeployment>(options);
  }
  bool running() const { return server_ != nullptr; }
  QJsonObject lastBody() const {
    std::lock_guard guard(lock_);
    return body_;
  }
  HttpRequest lastRequest() const { return server_->requests().back(); }

 private:
  HttpResponse answer(const HttpRequest& request) {
    const std::string plain = decryptRequestBody(requestSessionKey(request.header("vsk")), request.body);
    {
      std::lock_guard guard(lock_);
      body_ = QJsonDocument::fromJson(QByteArray::fromStdString(plain)).object();
    }
    return reply_;
  }

  const HttpResponse reply_;
  std::unique_ptr<HttpTestServer> server_;
  std::unique_ptr<TestDeployment> deployment_;
  mutable std::mutex lock_;
  QJsonObject body_;
};

}  // namespace

void TrustListTest::uploadSendsTheListAndJudgesTheReply_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("reply");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("message");
  QTest::newRow("accepted") << 200 << R"({"code":0})" << 0 << QString();
  QTest::newRow("refused") << 200 << R"({"code":5,"msg":"not signed in"})" << 5 << "not signed in";
  QTest::newRow("reply not JSON") << 200 << "<html>" << 4 << QString();
  QTest::newRow("HTTP failure") << 500 << "busy" << 30000 << QString();
}

void TrustListTest::uploadSendsTheListAndJudgesTheReply() {
  QFETCH(int, status);
  QFETCH(QString, reply);
  QFETCH(int, code);
  QFETCH(QString, message);
  TrustUserInfo p = entry(QStringLiteral("P"));
  QVERIFY(addTrustUser(p));
  TrustListService service({status, {}, reply.toStdString()});
  QVERIFY(service.running());

  const User user(QStringLiteral("u1"), QStringLiteral("token"), QStringLiteral("sealed-credential"));
  const auto result = QTaskUploadTrustUserInfo::upload(QStringLiteral("482913570"), user);
  QCOMPARE(result.code, code);
  QCOMPARE(result.message, message);
  const HttpRequest request = service.lastRequest();
  QCOMPARE(request.method, std::string("POST"));
  QCOMPARE(request.target, std::string("/lumiray/trustList.xhtml"));
  QCOMPARE(request.header("json"), std::string("sealed-credential"));
  const QJsonObject body = service.lastBody();
  QCOMPARE(body.value(QStringLiteral("code")).toString(), QStringLiteral("482913570"));
  QCOMPARE(body.value(QStringLiteral("trustList")).toString(), QString::fromUtf8(fileBytes(path())));
}

QTEST_MAIN(TrustListTest)
#include "trust_list_test.moc"
