// Consent for incoming network casts: the decision table and the prompt.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "UI/commonDialog/dialog_agree_remote_float.h"
#include "UI/controllers/main_window_cast_auth_controller.h"
#include "config/settings.h"
#include "controlUI/mac_traffic_lights.h"
#include "mgr/net_work_screen_cast_manager.h"
#include "tests/fixtures/settings_sandbox.h"
#include "testsupport/deadline.h"
#include "user/current_user.h"
#include "user/trust_list.h"

using namespace zeph::testing;
using Verdict = proto::internal::RequestResult;

namespace {

constexpr int kPrompted = 100;
const int kWait = static_cast<int>(allowed(std::chrono::seconds(20)).count());

// What one request was answered with, collected from its callback; a prompt left open after
// its test may still answer into it.
struct Answers {
  std::shared_ptr<std::vector<Verdict>> store = std::make_shared<std::vector<Verdict>>();
  std::vector<Verdict>& given = *store;
  CDialogAgreeRemoteFloat::Answer callback() {
    return [store = store](Verdict verdict) { store->push_back(std::move(verdict)); };
  }
};

QList<CDialogAgreeRemoteFloat*> openPrompts() {
  QList<CDialogAgreeRemoteFloat*> prompts;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* prompt = qobject_cast<CDialogAgreeRemoteFloat*>(widget);
    if (prompt != nullptr && prompt->isVisible()) prompts.append(prompt);
  }
  return prompts;
}

void closeAllPrompts() {
  for (CDialogAgreeRemoteFloat* prompt : openPrompts()) {
    QPointer<CDialogAgreeRemoteFloat> guard(prompt);
    prompt->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CRemoteDevice senderDevice(bool overLan) {
  CRemoteDevice device;
  device.deviceName = QStringLiteral("Pixel 8");
  device.tcpConnectionFlag = overLan;
  return device;
}

proto::internal::RequestEvent requestEvent(const std::string& info) {
  proto::internal::RequestEvent event;
  event.set_request_info(info);
  return event;
}

}  // namespace

class CastConsentTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void decisionTable_data();
  void decisionTable();
  void promptAnswers_data();
  void promptAnswers();
  void promptCountdownRunsOut();
  void tickedBoxTrustsTheAccount();
  void promptClosesUnansweredWhenTheSenderGoes();
  void twoPromptsAnswerIndependently();
  void deviceLineFollowsTheDeviceType_data();
  void deviceLineFollowsTheDeviceType();

 private:
  SettingsSandbox sandbox_;
};

void CastConsentTest::init() {
  QFile::remove(Settings::instance()->getTrustListFile());
  clearCurrentUser();
  Settings::instance()->setAccountSecurityScreenProjectionMode(0);
}

void CastConsentTest::cleanup() { closeAllPrompts(); }

void CastConsentTest::decisionTable_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("trusted");      // "friend" is in the trust list
  QTest::addColumn<QString>("signedIn");  // the account signed in here
  QTest::addColumn<bool>("overLan");      // the route met the device on the local network
  QTest::addColumn<QByteArray>("request");
  QTest::addColumn<int>("expected");

  const QByteArray friendOverCloud = R"({"user_id":"friend","network_type":2,"phone_number":"139"})";
  const QByteArray friendClaimsLan = R"({"user_id":"friend","network_type":1})";
  const QByteArray stranger = R"({"user_id":"stranger","network_type":1})";
  const QByteArray noId = R"({"network_type":1})";
  const QByteArray emptyId = R"({"user_id":"","network_type":1})";
  const QByteArray notJson = "user_id=friend";
  const QByteArray mine = R"({"user_id":"me","network_type":2})";
  const QByteArray unicode = "{\"user_id\":\"friend\",\"device_type\":\"app:ios\",\"name\":\"\xe5\xb0\x8f\xe6\x98\x8e\"}";

  QTest::newRow("authorised: trusted over the cloud") << 0 << true << "" << false << friendOverCloud << 1;
  QTest::newRow("authorised: trusted, unicode text") << 0 << true << "" << false << unicode << 1;
  QTest::newRow("authorised: stranger on the LAN") << 0 << false << "" << true << stranger << kPrompted;
  QTest::newRow("authorised: same account") << 0 << false << "me" << false << mine << 1;
  QTest::newRow("authorised: no id, nobody signed in") << 0 << false << "" << false << noId << kPrompted;
  QTest::newRow("authorised: empty id, trusted empty entry")
      << 0 << true << "" << false << emptyId << kPrompted;
  QTest::newRow("authorised: not JSON") << 0 << true << "" << true << notJson << kPrompted;
  QTest::newRow("free: device met on the LAN") << 1 << false << "" << true << stranger << 1;
  QTest::newRow("free: LAN claimed, met over the cloud") << 1 << false << "" << false << stranger << kPrompted;
  QTest::newRow("free: trusted over the cloud") << 1 << true << "" << false << friendClaimsLan << kPrompted;
  QTest::newRow("free: no network type, met on the LAN") << 1 << false << "" << true << noId << 1;
  QTest::newRow("free: same account over the cloud") << 1 << false << "me" << false << mine << 1;
  QTest::newRow("free: not JSON, met on the LAN") << 1 << false << "" << true << notJson << 1;
  QTest::newRow("off: trusted") << 2 << true << "" << true << friendClaimsLan << 2;
  QTest::newRow("off: same account") << 2 << false << "me" << true << mine << 2;
  QTest::newRow("unknown mode asks") << 7 << true << "" << true << friendClaimsLan << kPrompted;
}

void CastConsentTest::decisionTable() {
  QFETCH(int, mode);
  QFETCH(bool, trusted);
  QFETCH(QString, signedIn);
  QFETCH(bool, overLan);
  QFETCH(QByteArray, request);
  QFETCH(int, expected);

  Settings::instance()->setAccountSecurityScreenProjectionMode(mode);
  if (trusted) {
    for (const char* id : {"friend", ""}) {
      TrustUserInfo entry;
      entry.id = QString::fromLatin1(id);
      QVERIFY(addTrustUser(entry));
    }
  }
  if (!signedIn.isEmpty()) setCurrentUser(User(signedIn, QStringLiteral("token"), QString()));

  MainWindowCastAuthController controller(nullptr);
  Answers answers;
  controller.slot_netScreenCastAuthTrustMessage(senderDevice(overLan), requestEvent(request.toStdString()),
                                                answers.callback());
  const QList<CDialogAgreeRemoteFloat*> prompts = openPrompts();
  if (expected == kPrompted) {
    QVERIFY(answers.given.empty());
    QCOMPARE(prompts.size(), 1);
    return;
  }
  QVERIFY(prompts.isEmpty());
  QCOMPARE(answers.given.size(), 1u);
  QCOMPARE(static_cast<int>(answers.given[0].result()), expected);
  QCOMPARE(QByteArray::fromStdString(answers.given[0].json_data()), request);
}

void CastConsentTest::promptAnswers_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("expected");
  QTest::newRow("agree") << "agree" << 1;
  QTest::newRow("refuse") << "refuse" << 2;
  QTest::newRow("close button") << "close" << 2;
}

void CastConsentTest::promptAnswers() {
  QFETCH(QString, how);
  QFETCH(int, expected);
  const std::string request = R"({"user_id":"friend","network_type":2,"phone_number":"139"})";
  Answers answers;
  QPointer prompt = new CDialogAgreeRemoteFloat(senderDevice(false), QString::fromStdString(request),
                                                answers.callback(), 60);
  prompt->show();
  QCOMPARE(prompt->size(), QSize(440, 320));
  QVERIFY(prompt->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QCOMPARE(prompt->refuseButton()->text(), QStringLiteral("拒绝(60s)"));
  if (how == QLatin1String("agree")) QTest::mouseClick(prompt->agreeButton(), Qt::LeftButton);
  if (how == QLatin1String("refuse")) QTest::mouseClick(prompt->refuseButton(), Qt::LeftButton);
  if (how == QLatin1String("close")) emit prompt->windowButtons()->signalCloseClicked();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(prompt.isNull());
  QCOMPARE(answers.given.size(), 1u);
  QCOMPARE(static_cast<int>(answers.given[0].result()), expected);
  QCOMPARE(answers.given[0].json_data(), request);
  TrustUserInfo entry;
  QVERIFY(!getTrustUser(QStringLiteral("friend"), entry));  // the box was not ticked
}

void CastConsentTest::promptCountdownRunsOut() {
  Answers answers;
  QPointer prompt = new CDialogAgreeRemoteFloat(senderDevice(false), QStringLiteral("{}"), answers.callback(), 1);
  prompt->show();
  QTRY_VERIFY_WITH_TIMEOUT(prompt.isNull(), kWait);
  QCOMPARE(answers.given.size(), 1u);
  QCOMPARE(answers.given[0].result(), Verdict::WAIT_AGREE_TIMEOUT);
  QCOMPARE(answers.given[0].json_data(), std::string("{}"));
}

void CastConsentTest::tickedBoxTrustsTheAccount() {
  for (const bool overLan : {false, true}) {
    init();
    Answers answers;
    auto* prompt = new CDialogAgreeRemoteFloat(
        senderDevice(overLan), QStringLiteral(R"({"user_id":"friend","network_type":2,"phone_number":"139"})"),
        answers.callback(), 60);
    prompt->show();
    prompt->trustCheckBox()->setChecked(true);
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QTest::mouseClick(prompt->agreeButton(), Qt::LeftButton);
    QCOMPARE(answers.given.size(), 1u);
    QCOMPARE(answers.given[0].result(), Verdict::CONSENT);
    TrustUserInfo entry;
    QVERIFY(getTrustUser(QStringLiteral("friend"), entry));
    QCOMPARE(entry.phoneNumber, QStringLiteral("139"));
    QVERIFY(entry.trustTime >= before);
    QCOMPARE(entry.lastCastScreenTime, entry.trustTime);
    QCOMPARE(entry.lastCastScreenType, overLan ? 1 : 2);

    // The next request from that account is accepted at once.
    MainWindowCastAuthController controller(nullptr);
    Answers next;
    controller.slot_netScreenCastAuthTrustMessage(senderDevice(false), requestEvent(R"({"user_id":"friend"})"),
                                                  next.callback());
    QCOMPARE(next.given.size(), 1u);
    QCOMPARE(next.given[0].result(), Verdict::CONSENT);
  }
}

void CastConsentTest::promptClosesUnansweredWhenTheSenderGoes() {
  MainWindowCastAuthController controller(nullptr);
  Answers answers;
  controller.slot_netScreenCastAuthTrustMessage(senderDevice(false), requestEvent(R"({"user_id":"x"})"),
                                                answers.callback());
  QCOMPARE(openPrompts().size(), 1);
  QPointer prompt = openPrompts().first();
  emit NetWorkScreenCastManager::getInstance()->sig_connect_state(2);  // still connecting
  QVERIFY(prompt->isVisible());
  emit NetWorkScreenCastManager::getInstance()->sig_connect_state(3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(prompt.isNull());
  QVERIFY(answers.given.empty());
}

void CastConsentTest::twoPromptsAnswerIndependently() {
  MainWindowCastAuthController controller(nullptr);
  Answers first;
  Answers second;
  controller.slot_netScreenCastAuthTrustMessage(senderDevice(false), requestEvent(R"({"user_id":"a"})"),
                                                first.callback());
  controller.slot_netScreenCastAuthTrustMessage(senderDevice(false), requestEvent(R"({"user_id":"b"})"),
                                                second.callback());
  QList<CDialogAgreeRemoteFloat*> prompts = openPrompts();
  QCOMPARE(prompts.size(), 2);
  // Agree to "a" and refuse "b", whichever window is which.
  for (CDialogAgreeRemoteFloat* prompt : prompts) {
    const bool isA = prompt->requestText().contains(QLatin1String("\"a\""));
    QTest::mouseClick(isA ? prompt->agreeButton() : prompt->refuseButton(), Qt::LeftButton);
  }
  QCOMPARE(first.given.size(), 1u);
  QCOMPARE(second.given.size(), 1u);
  QCOMPARE(first.given[0].result(), Verdict::CONSENT);
  QCOMPARE(second.given[0].result(), Verdict::REFUSE);
  QCOMPARE(first.given[0].json_data(), std::string(R"({"user_id":"a"})"));
  QCOMPARE(second.given[0].json_data(), std::string(R"({"user_id":"b"})"));
}

void CastConsentTest::deviceLineFollowsTheDeviceType_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("line");
  QTest::newRow("iOS") << "app:ios" << "iOS设备：Pixel 8";
  QTest::newRow("Android") << "app:android" << "Android设备：Pixel 8";
  QTest::newRow("Harmony") << "app:harmony" << "鸿蒙系统设备：Pixel 8";
  QTest::newRow("Mac") << "pc:mac" << "Mac系统主机：Pixel 8";
  QTest::newRow("other") << "pc:linux" << "Windows系统主机：Pixel 8";
}

void CastConsentTest::deviceLineFollowsTheDeviceType() {
  QFETCH(QString, type);
  QFETCH(QString, line);
  Answers answers;
  CDialogAgreeRemoteFloat prompt(senderDevice(false), QStringLiteral(R"({"device_type":"%1"})").arg(type),
                                 answers.callback(), 60);
  QCOMPARE(prompt.deviceLine(), line);
}

QTEST_MAIN(CastConsentTest)
#include "cast_consent_test.moc"
