// The messaging connection end to end: a real main window whose start-up gate opens through
// the network manager's ready signal, a device-service double on loopback and a real
// mosquitto broker.
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "UI/controllers/main_window_mqtt_controller.h"
#include "UI/controllers/main_window_mqtt_state_controller.h"
#include "UI/mainWindow/main_window_bottom_status.h"
#include "base/aes_wrapper.h"
#include "config/settings.h"
#include "controlUI/message_box_exs.h"
#include "device/remote_device_mgr.h"
#include "main/global_texts.h"
#include "mgr/net_work_screen_cast_manager.h"
#include "network/model_mqtt_worker.h"
#include "network/mqtt_state.h"
#include "network/msg_forward_center.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/main_window/main_window_fixture.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "testsupport/http_test_server.h"
#include "testsupport/loopback_services.h"

using namespace zeph::testing;
using namespace std::chrono_literals;

namespace {

const int kWait = static_cast<int>(allowed(20s).count());

QString rememberedUser() {
  QString user;
  QString password;
  Settings::instance()->getUserNameOrPwd(user, password);
  return user;
}
constexpr char kSecret[] = "s3cret-broker-pass";

// The device service on loopback: the registration ("getMqtt") answers with `registration`
// (encrypted under the request's session key) or with `refusal` as it is, and may hold each
// registration until released; the cast-code request is counted and refused.
class DeviceService {
 public:
  struct Options {
    std::string registration;  // the decrypted "data" of a successful reply
    std::string refusal;       // a reply body used instead when not empty
    bool stall = false;        // hold registrations until release()
  };

  explicit DeviceService(Options options) : options_(std::move(options)) {
    server_ = HttpTestServer::start([this](const HttpRequest& request) { return answer(request); },
                                    sharedTestCertificates());
    if (server_ == nullptr) return;
    TestDeploymentOptions deployment = optionsTrustingTestCertificates();
    deployment.webApiHost = server_->hostAndPort();
    deployment_ = std::make_unique<TestDeployment>(deployment);
  }
  ~DeviceService() { release(); }

  bool running() const { return server_ != nullptr; }
  int registrations() const {
    std::lock_guard lock(mutex_);
    return registrations_;
  }
  int castCodeRequests() const {
    std::lock_guard lock(mutex_);
    return castCodes_;
  }
  QJsonObject lastRegistration() const {
    std::lock_guard lock(mutex_);
    return lastRegistration_;
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    wake_.notify_all();
  }

 private:
  HttpResponse answer(const HttpRequest& request) {
    const std::string session = requestSessionKey(request.header("vsk"));
    std::unique_lock lock(mutex_);
    if (request.target.rfind("/lumiray/generatorTpcode.xhtml", 0) == 0) {
      ++castCodes_;
      return HttpResponse{200, {}, R"({"code":2,"msg":"not here"})"};
    }
    ++registrations_;
    lastRegistration_ =
        QJsonDocument::fromJson(QByteArray::fromStdString(decryptRequestBody(session, request.body))).object();
    if (options_.stall) wake_.wait_for(lock, allowed(60s), [this] { return released_; });
    if (!options_.refusal.empty()) return HttpResponse{200, {}, options_.refusal};
    const std::string data = base::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(session, options_.registration);
    return HttpResponse{200, {}, R"({"code":0,"data":")" + data + R"("})"};
  }

  const Options options_;
  std::unique_ptr<HttpTestServer> server_;
  std::unique_ptr<TestDeployment> deployment_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
  int registrations_ = 0;
  int castCodes_ = 0;
  QJsonObject lastRegistration_;
};

std::string brokerRegistration(std::uint16_t port) {
  QJsonObject data;
  data.insert(QStringLiteral("endPoint"), QStringLiteral("127.0.0.1"));
  data.insert(QStringLiteral("port"), port);
  data.insert(QStringLiteral("clientId"), QStringLiteral("pc-482913570"));
  data.insert(QStringLiteral("username"), QStringLiteral("broker-user"));
  data.insert(QStringLiteral("password"), QString::fromLatin1(kSecret));
  data.insert(QStringLiteral("cleanSession"), true);
  data.insert(QStringLiteral("parentTopic"), QStringLiteral("zeph"));
  data.insert(QStringLiteral("mq4IotTopic"), QStringLiteral("zeph/devices/482913570;zeph/all"));
  data.insert(QStringLiteral("keepAliveInterval"), 30);
  return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

bool publish(std::uint16_t port, const std::string& message) {
  return runProgram({"mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(port), "-t", "zeph/all", "-m",
                     message}) == 0;
}

void emitListenerReady() { emit NetWorkScreenCastManager::getInstance()->signalWirelessReceiveListenerReady(true); }

// Clicks away every connection tip as a user would, so that error paths do not sit in the
// tip's own event loop.
class TipDismisser {
 public:
  explicit TipDismisser(QWidget* window) {
    QObject::connect(&timer_, &QTimer::timeout, [window] {
      for (QMessageBoxExs* box : window->findChildren<QMessageBoxExs*>()) {
        if (box->isVisible() && box->button(1) != nullptr) box->button(1)->click();
      }
    });
    timer_.start(50);
  }

 private:
  QTimer timer_;
};

}  // namespace

class MessagingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void registersConnectsAndDispatches();
  void offlineRetriesAndShowsTheError();
  void restrictedComputerIsNotRetried();
  void stopDuringAStalledRegistrationLeavesNoThread();
  void signOutCommands_data();
  void signOutCommands();
  void connectionTip();
  void statusLines_data();
  void statusLines();

 private:
  std::unique_ptr<MainWindow> makeWindow() { return std::make_unique<MainWindow>(countingEnvironment(counters)); }

  std::unique_ptr<SettingsSandbox> sandbox;
  std::unique_ptr<LogCapture> log;
  WindowCounters counters;
};

void MessagingTest::initTestCase() {
  sandbox = std::make_unique<SettingsSandbox>();
  keepUsageUploadsInMemory();
  Settings::instance();
  CModelMqttWorker::setRetryUnit(100ms);
}

void MessagingTest::init() {
  counters = {};
  log = std::make_unique<LogCapture>();
  g_nativeDeviceConnectionCode.set(QString());
  Settings::instance()->setQRCode(QStringLiteral("482913570"));
}

void MessagingTest::cleanup() {
  log.reset();
  CRemoteDevice native;
  while (CRemoteDeviceMgr::getInstance()->getNativeDevInfo(native)) {
    CRemoteDeviceMgr::getInstance()->removeDevice(native.connectSessionId);
  }
}

void MessagingTest::registersConnectsAndDispatches() {
  std::string why;
  auto broker = MosquittoBroker::start(&why);
  QVERIFY2(broker != nullptr, why.c_str());
  CModelMqttWorker::setBrokerPorts({1, broker->port()});
  DeviceService service({brokerRegistration(broker->port()), {}, false});
  QVERIFY(service.running());
  Settings::instance()->setUserNameOrPwd(QStringLiteral("someone"), QStringLiteral("pw"));

  CMsgForwardCenter* hub = CMsgForwardCenter::instance();
  QSignalSpy steps(hub, &CMsgForwardCenter::signalConnectStepChanged);
  QSignalSpy records(hub, &CMsgForwardCenter::signalGetNativeDevInfoFromMqtt);
  QSignalSpy notices(hub, &CMsgForwardCenter::signalMqttUserNotify);
  QSignalSpy password(hub, &CMsgForwardCenter::signalUserExchangePassword);
  QSignalSpy online(hub, &CMsgForwardCenter::signalDeviceOnlineStateChanged);
  QSignalSpy info(hub, &CMsgForwardCenter::signalDeviceInfoChanged);
  QSignalSpy loginList(hub, &CMsgForwardCenter::signalUserLoginListChanged);
  auto window = makeWindow();
  TipDismisser dismisser(window.get());
  emitListenerReady();
  window->slot_computer_finish();  // a second start makes no second worker

  QTRY_VERIFY_WITH_TIMEOUT(window->mqttOnlineState(), kWait);
  QVERIFY(g_MqttOnline);
  QCOMPARE(service.registrations(), 1);
  QCOMPARE(service.lastRegistration().value(QStringLiteral("code")).toString(), QStringLiteral("482913570"));
  QVERIFY(service.lastRegistration().contains(QStringLiteral("timestamp")));
  QCOMPARE(steps.first().at(0).toInt(), 0);
  QTRY_COMPARE_WITH_TIMEOUT(steps.last().at(0).toInt(), 2, kWait);
  QVERIFY(window->bottomStatus()->privacyWidget()->isVisibleTo(window.get()));
  QVERIFY(!window->bottomStatus()->mqttWidget()->isVisibleTo(window.get()));

  // The device record: connection code shown and stored, a UUID given, added once, and the
  // native-device reaction asks for the cast code.
  QTRY_COMPARE_WITH_TIMEOUT(records.size(), 1, kWait);
  // The status bar shows the code in developer builds only.
  QCOMPARE(window->bottomStatus()->connectionCodeLabel()->text(),
           Settings::instance()->isDevelopBuild() ? QStringLiteral("482913570") : QString());
  QCOMPARE(g_nativeDeviceConnectionCode.get(), QStringLiteral("482913570"));
  CRemoteDevice native;
  QVERIFY(CRemoteDeviceMgr::getInstance()->getNativeDevInfo(native));
  QCOMPARE(native.connectSessionId.size(), 36);
  QVERIFY(native.isOnline);
  QTRY_COMPARE_WITH_TIMEOUT(service.castCodeRequests(), 1, kWait);
  const int devices = CRemoteDeviceMgr::getInstance()->getCurConnectionCount();
  CRemoteDevice second = native;
  second.deviceName = QStringLiteral("renamed");
  window->slot_mqtt_device_info_update(second);
  QCOMPARE(CRemoteDeviceMgr::getInstance()->getCurConnectionCount(), devices);
  QVERIFY(CRemoteDeviceMgr::getInstance()->getNativeDevInfo(native));
  QCOMPARE(native.deviceName, QStringLiteral("renamed"));

  // Messages: the first one is sent until the subscription stands.
  QTRY_VERIFY_WITH_TIMEOUT((publish(broker->port(), R"({"msgType":3004,"params":{"action":3}})"), !loginList.isEmpty()),
                           kWait);
  QCOMPARE(loginList.first().at(0).toInt(), 3);
  QVERIFY(publish(broker->port(), R"({"msgType":1006,"params":{"title":"hello","id":7}})"));
  QVERIFY(publish(broker->port(), R"({"msgType":2000,"params":{"action":1}})"));
  QVERIFY(publish(broker->port(),
                  R"({"msgType":3002,"online":1,"info":{"connectionCode":"111","connectSessionId":"s1"}})"));
  QVERIFY(publish(broker->port(), R"({"msgType":3003,"info":{"connectionCode":"111","deviceName":"TV"}})"));
  QVERIFY(publish(broker->port(), R"({"msgType":4242,"params":{}})"));
  QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, kWait);
  QCOMPARE(notices.size(), 1);
  QCOMPARE(notices.first().at(0).toString(), QStringLiteral(R"({"id":7,"title":"hello"})"));
  QCOMPARE(password.size(), 1);
  QCOMPARE(rememberedUser(), QString());  // the remembered sign-in is gone
  QCOMPARE(online.size(), 1);
  QCOMPARE(online.first().at(0).value<CRemoteDevice>().connectionCode, QStringLiteral("111"));
  QVERIFY(online.first().at(1).toBool());
  QCOMPARE(info.first().at(0).value<CRemoteDevice>().deviceName, QStringLiteral("TV"));

  // The broker goes away: step 3 and offline.
  broker.reset();
  QTRY_VERIFY_WITH_TIMEOUT(!window->mqttOnlineState(), kWait);
  QVERIFY(!g_MqttOnline);
  QTRY_VERIFY_WITH_TIMEOUT(std::any_of(steps.begin(), steps.end(), [](const QList<QVariant>& s) { return s.at(0).toInt() == 3; }),
                           kWait);

  window->stopControllersForFinalClose();
  QVERIFY(!window->mqttController()->workerRunning());
  QCOMPARE(log->count(kSecret), 0);  // the broker credentials are never logged
}

void MessagingTest::offlineRetriesAndShowsTheError() {
  TestDeployment closedPorts;  // the web service on a closed loopback port
  CMsgForwardCenter* hub = CMsgForwardCenter::instance();
  QSignalSpy steps(hub, &CMsgForwardCenter::signalConnectStepChanged);
  QSignalSpy errors(hub, &CMsgForwardCenter::signalErr);
  auto window = makeWindow();
  TipDismisser dismisser(window.get());
  emitListenerReady();
  // Two failed cycles: the second one is the retry after the shortened interval.
  QTRY_VERIFY_WITH_TIMEOUT(std::count_if(steps.begin(), steps.end(),
                                         [](const QList<QVariant>& s) { return s.at(0).toInt() == 4; }) >= 2,
                           kWait);
  QCOMPARE(steps.at(0).at(0).toInt(), 0);
  QCOMPARE(steps.at(1).at(0).toInt(), 4);
  QCOMPARE(steps.at(2).at(0).toInt(), 1);
  QVERIFY(errors.first().at(0).toInt() > 30000);
  QVERIFY(window->bottomStatus()->mqttStatusLabel()->text().startsWith(QStringLiteral("连接服务器失败(0x06")));
  QVERIFY(!window->mqttOnlineState());
  window->stopControllersForFinalClose();
}

void MessagingTest::restrictedComputerIsNotRetried() {
  DeviceService service({{}, R"({"code":200010,"msg":"restricted"})", false});
  QVERIFY(service.running());
  CMsgForwardCenter* hub = CMsgForwardCenter::instance();
  QSignalSpy steps(hub, &CMsgForwardCenter::signalConnectStepChanged);
  QSignalSpy errors(hub, &CMsgForwardCenter::signalErr);
  auto window = makeWindow();
  TipDismisser dismisser(window.get());
  emitListenerReady();
  QTRY_COMPARE_WITH_TIMEOUT(steps.size(), 2, kWait);
  QCOMPARE(steps.last().at(0).toInt(), 4);
  QCOMPARE(errors.first().at(0).toInt(), 210010);
  QCOMPARE(errors.first().at(1).toString(), QStringLiteral("restricted"));
  QTest::qWait(1500);  // fifteen retry intervals pass without a new attempt
  QCOMPARE(service.registrations(), 1);
  window->stopControllersForFinalClose();
}

void MessagingTest::stopDuringAStalledRegistrationLeavesNoThread() {
  DeviceService service({{}, {}, true});
  QVERIFY(service.running());
  auto window = makeWindow();
  emitListenerReady();
  QTRY_COMPARE_WITH_TIMEOUT(service.registrations(), 1, kWait);
  QPointer<QThread> thread = window->mqttController()->workerThread();
  QVERIFY(thread != nullptr);
  window->stopControllersForFinalClose();
  QVERIFY(!window->mqttController()->workerRunning());
  window.reset();  // joins the worker thread if it outlived the stop wait
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(thread.isNull() || thread->isFinished());
  service.release();
}

void MessagingTest::signOutCommands_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("signsOut");
  QTest::newRow("unautologin") << R"({"logout":{"command":[{"key":"UNAUTOLOGIN"}],"action":1}})" << true;
  QTest::newRow("logout after a string") << R"({"logout":{"command":["x",{"key":"LOGOUT"}],"action":2}})" << true;
  QTest::newRow("action 0") << R"({"logout":{"command":[{"key":"LOGOUT"}],"action":0}})" << false;
  QTest::newRow("no action") << R"({"logout":{"command":[{"key":"LOGOUT"}]}})" << false;
  QTest::newRow("command an object") << R"({"logout":{"command":{"key":"LOGOUT"},"action":1}})" << false;
  QTest::newRow("other key") << R"({"logout":{"command":[{"key":"REBOOT"}],"action":1}})" << false;
  QTest::newRow("no logout") << R"({"command":[{"key":"LOGOUT"}],"action":1})" << false;
  QTest::newRow("not JSON") << "LOGOUT" << false;
}

void MessagingTest::signOutCommands() {
  QFETCH(QString, command);
  QFETCH(bool, signsOut);
  Settings::instance()->setUserNameOrPwd(QStringLiteral("someone"), QStringLiteral("pw"));
  auto window = makeWindow();
  window->slot_user_logout_command(command);
  QCOMPARE(rememberedUser().isEmpty(), signsOut);
}

void MessagingTest::connectionTip() {
  auto window = makeWindow();
  MainWindowMqttStateController* state = window->mqttController()->stateController();
  int boxesSeen = 0;
  auto openBoxes = [&window] {
    int open = 0;
    for (QMessageBoxExs* box : window->findChildren<QMessageBoxExs*>()) open += box->isVisible() ? 1 : 0;
    return open;
  };
  // First error opens the tip; a second error while it is open opens nothing more; the
  // connection coming back closes it and re-arms it.
  QTimer::singleShot(0, window.get(), [&] {
    boxesSeen = openBoxes();
    window->slot_mqtt_err(5, QStringLiteral("again"));
    QTimer::singleShot(0, window.get(), [&] {
      boxesSeen = std::max(boxesSeen, openBoxes());
      window->slot_mqtt_connected();
    });
  });
  window->slot_mqtt_err(5, QStringLiteral("broker refused"));  // returns when the tip closes
  QCOMPARE(boxesSeen, 1);
  QVERIFY(state->tipArmed());
  QVERIFY(!state->tipShowing());
  QCOMPARE(g_MqttError.load(), 0);

  // Next error opens it again; the user dismisses it and it never comes back.
  QTimer::singleShot(0, window.get(), [&] {
    boxesSeen = openBoxes();
    for (QMessageBoxExs* box : window->findChildren<QMessageBoxExs*>()) {
      if (box->isVisible()) {
        QCOMPARE(box->titleString(), QStringLiteral("提示"));
        QCOMPARE(box->messageString(),
                 QStringLiteral("连接服务器失败，云投屏功能将无法正常使用，请保持服务器正常连接后使用云投屏"));
        box->button(1)->click();
      }
    }
  });
  window->slot_mqtt_err(6, QStringLiteral("down"));
  QCOMPARE(boxesSeen, 1);
  QVERIFY(!state->tipArmed());
  window->slot_mqtt_err(7, QStringLiteral("down again"));  // returns at once: no tip
  QCOMPARE(openBoxes(), 0);
  QCOMPARE(g_MqttError.load(), 7);
}

void MessagingTest::statusLines_data() {
  QTest::addColumn<int>("error");
  QTest::addColumn<int>("step");
  QTest::addColumn<QString>("line");
  QTest::newRow("connecting") << 0 << 0 << "正在连接服务器";
  QTest::newRow("reconnecting") << 0 << 1 << "正在重新连接服务器";
  QTest::newRow("lost") << 0 << 3 << "连接服务器失败，请重连";
  QTest::newRow("failed after error 5") << 5 << 4 << "连接服务器失败(0x06000005)";
  QTest::newRow("failed after a connect") << -100 << 4 << "连接服务器失败(0x06000000)";
}

void MessagingTest::statusLines() {
  QFETCH(int, error);
  QFETCH(int, step);
  QFETCH(QString, line);
  auto window = makeWindow();
  MainWindowMqttStateController* state = window->mqttController()->stateController();
  if (error == -100) {
    g_MqttError = 9;
    state->slot_mqtt_connected();
  } else {
    g_MqttError = error;
  }
  state->slot_mqtt_connect_step_changed(step);
  QCOMPARE(window->bottomStatus()->mqttStatusLabel()->text(), line);
}

QTEST_MAIN(MessagingTest)
#include "messaging_test.moc"
