// The main window on Qt's offscreen platform: its controllers, the start-up order and gate,
// this computer's cast-exchange record and cast code, the status bar and the window commands.
#include <QApplication>
#include <QSysInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "UI/controllers/main_window_native_device_controller.h"
#include "UI/controllers/main_window_startup_controller.h"
#include "UI/controllers/main_window_window_command_controller.h"
#include "UI/mainWindow/main_window_bottom_status.h"
#include "controlUI/helper_push_button.h"
#include "UI/mainWindow/tip_wizard_main_widget.h"
#include "controlUI/wizard_information_widget.h"
#include "base/aes_wrapper.h"
#include "common/encrypt_rsa.h"
#include "common/encrypt_url_helper.h"
#include "common/text_encoders.h"
#include "config/settings.h"
#include "controlUI/system_tray_ex.h"
#include "device/remote_device_mgr.h"
#include "main/global_texts.h"
#include "mgr/net_work_screen_cast_manager.h"
#include "task/get_screen_castlane_info_task.h"
#include "network/dialog_updated_log.h"
#include "network/msg_forward_center.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"
#include "tests/main_window/main_window_fixture.h"
#include "testsupport/deadline.h"
#include "testsupport/http_test_server.h"

using namespace zeph::testing;
using namespace std::chrono_literals;

namespace {

const int kWait = static_cast<int>(allowed(10s).count());

// This computer's record in the device manager, as the messaging server's registration gives it.
CRemoteDevice nativeRecord(const QString& code) {
  CRemoteDevice device;
  device.connectionCode = code;
  device.connectSessionId = QStringLiteral("native-session");
  device.platform = 2;
  return device;
}

void emitListenerReady(bool ready) {
  emit NetWorkScreenCastManager::getInstance()->signalWirelessReceiveListenerReady(ready);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void buildsItsControllersInOrder();
  void firstPassStartsTheWiredRoutesAfterOneSecond();
  void hubSignalsReachTheWindow();
  void gate_data();
  void gate();
  void gatedStartUpRunsInOrderWithItsTimers();
  void tourOnFirstRunOnly();
  void tourPagesSelectTheNavigation_data();
  void tourPagesSelectTheNavigation();
  void afterUpdateLogShownOnce();
  void exchangeRecordIsByteExact();
  void noExchangeRecordWithoutThisComputersRecord();
  void firstDeviceRecordAsksTheDeviceServiceAndStartsTheRenewal();
  void castCodeReplies_data();
  void castCodeReplies();
  void privacyTexts_data();
  void privacyTexts();
  void statusBarRetryAsksForANewConnection();
  void trayQuitAsksAfterTheMenuClosesAndQuitsInOrder();
  void refusedQuitChangesNothing();
  void closeButtonFollowsTheCloseMode();
  void blockingLogHandOverWaitsForTheLogThread();
  void quitIsNotHeldByAStalledLogService();

 private:
  std::unique_ptr<MainWindow> makeWindow(const QString& updaterFile = {});

  std::unique_ptr<SettingsSandbox> sandbox;
  std::unique_ptr<TemporaryFolder> folder;
  std::unique_ptr<LogCapture> log;
  WindowCounters counters;
};

void MainWindowTest::initTestCase() {
  sandbox = std::make_unique<SettingsSandbox>();
  folder = std::make_unique<TemporaryFolder>();
  keepUsageUploadsInMemory();
  Settings::instance();
}

void MainWindowTest::init() {
  counters = {};
  log = std::make_unique<LogCapture>();
  g_nativeDeviceConnectionCode.set(QString());
  MainWindowWindowCommandController::setQuitQuestion(nullptr);
}

void MainWindowTest::cleanup() {
  log.reset();
  CRemoteDeviceMgr::getInstance()->removeDevice(QStringLiteral("native-session"));
}

std::unique_ptr<MainWindow> MainWindowTest::makeWindow(const QString& updaterFile) {
  return std::make_unique<MainWindow>(countingEnvironment(counters, updaterFile));
}

void MainWindowTest::buildsItsControllersInOrder() {
  auto window = makeWindow();
  QCOMPARE(MainWindow::getMainWindow(), window.get());
  QCOMPARE(window->size(), QSize(1000, 680));
  QStringList order;
  for (QObject* child : window->children()) {
    const QString name = QString::fromLatin1(child->metaObject()->className());
    if (name.startsWith(QStringLiteral("MainWindow")) || name == QStringLiteral("CVideoEditManager") ||
        name == QStringLiteral("QSystemTrayEx")) {
      order << name;
    }
  }
  QCOMPARE(order, QStringList({"MainWindowNativeDeviceController", "MainWindowWindowCommandController",
                               "MainWindowMqttController", "MainWindowStartupController", "CVideoEditManager",
                               "QSystemTrayEx"}));
  QVERIFY(window->trayIcon()->isVisible());
}

void MainWindowTest::firstPassStartsTheWiredRoutesAfterOneSecond() {
  auto window = makeWindow();
  // The wired routes wait for the event loop and the one-second pass; the network part's
  // gate does not hold them back.
  QCOMPARE(counters.wiredStarts, 0);
  QTRY_COMPARE_WITH_TIMEOUT(counters.wiredStarts, 1, kWait);
  QVERIFY(!window->startupController()->listenerReadyHandled());
}

// Each of the hub's account and messaging signals is connected to the window's slot once the
// start-up has run its connection table (a disconnect reports whether there was one).
void MainWindowTest::hubSignalsReachTheWindow() {
  auto window = makeWindow();
  CMsgForwardCenter* centre = CMsgForwardCenter::instance();
  QVERIFY(QObject::disconnect(centre, &CMsgForwardCenter::signalUserLoginTokenChanged, window.get(),
                              &MainWindow::slot_user_login_token_changed));
  QVERIFY(QObject::disconnect(centre, &CMsgForwardCenter::signalUserNotify, window.get(),
                              &MainWindow::slot_user_nofity));
  QVERIFY(QObject::disconnect(centre, &CMsgForwardCenter::signalGetNativeDevInfoFromMqtt, window.get(),
                              &MainWindow::slot_mqtt_device_info_update));
}

void MainWindowTest::gate_data() {
  QTest::addColumn<QList<int>>("reports");  // 1 ready, 0 not ready, -1 the five-second timeout
  QTest::addColumn<bool>("started");
  QTest::addColumn<int>("notReadyLines");
  QTest::newRow("ready after the timeout ran") << QList<int>{-1, 1} << true << 1;
  QTest::newRow("a second ready does nothing") << QList<int>{1, 1} << true << 0;
  QTest::newRow("not ready logs once, the timeout no more") << QList<int>{0} << false << 1;
  QTest::newRow("ready after not ready") << QList<int>{0, 1} << true << 1;
}

void MainWindowTest::gate() {
  QFETCH(QList<int>, reports);
  QFETCH(bool, started);
  QFETCH(int, notReadyLines);
  auto window = makeWindow();
  MainWindowStartupController* startup = window->startupController();
  // The manager's own report (no listener in this build) arrives queued after construction.
  QTRY_VERIFY_WITH_TIMEOUT(!startup->gateTimer().isActive(), kWait);
  const int before = log->count("MQTT startup remains gated");
  QCOMPARE(before, 1);
  QThread* firstThread = nullptr;
  for (int report : reports) {
    if (report < 0) {
      startup->gateTimedOut();
    } else {
      emitListenerReady(report == 1);
      QTest::qWait(0);
      QCoreApplication::processEvents();
    }
    if (firstThread == nullptr) firstThread = window->webLogThread();
  }
  QTRY_COMPARE_WITH_TIMEOUT(startup->listenerReadyHandled(), started, kWait);
  QCOMPARE(log->count("MQTT startup remains gated") - before, notReadyLines);
  QCOMPARE(startup->gateTimer().isActive(), false);
  QCOMPARE(window->webLogThread() != nullptr, started);
  if (started) QCOMPARE(window->webLogThread(), firstThread);  // the start-up ran once
}

void MainWindowTest::gatedStartUpRunsInOrderWithItsTimers() {
  UsageIdSink usage;
  auto window = makeWindow();
  MainWindowStartupController* startup = window->startupController();
  QCOMPARE(startup->gateTimer().interval(), 5000);
  QVERIFY(startup->gateTimer().isSingleShot());
  QVERIFY(!startup->aliveTimer().isActive());
  emitListenerReady(true);
  QTRY_VERIFY_WITH_TIMEOUT(startup->listenerReadyHandled(), kWait);

  QCOMPARE(startup->aliveTimer().interval(), 3600000);
  QVERIFY(startup->aliveTimer().isActive());
  QCOMPARE(startup->bannerTimer().interval(), 3600000);
  QVERIFY(startup->bannerTimer().isActive());
  QCOMPARE(startup->softwareScanTimer().interval(), 600000);
  QVERIFY(startup->softwareScanTimer().isActive());
  // The native device controller is initialised, but only this computer's record starts the renewal.
  QCOMPARE(window->nativeDeviceController()->castCodeTimer().interval(), 590000);
  QVERIFY(!window->nativeDeviceController()->castCodeTimer().isActive());
  QThread* logThread = window->webLogThread();
  QVERIFY(logThread != nullptr);
  QCOMPARE(logThread->objectName(), QStringLiteral("WebLogThread"));
  QVERIFY(logThread->isRunning());
  QCOMPARE(QLogWorker::getInstance()->thread(), logThread);
  // The start-up's last step: its usage record, after the log thread runs.
  const std::vector<int> ids = usage.ids();
  QVERIFY(std::find(ids.begin(), ids.end(), 10100) != ids.end());

  const std::string text = log->text();
  std::size_t position = 0;
  for (const char* mark : {"1 checkDeveloper...", "2 checkDeveloper...", "3 checkDeveloper...",
                           "4 checkDeveloper...", "1 checkDeveloper end..."}) {
    const std::size_t found = text.find(mark, position);
    QVERIFY2(found != std::string::npos, mark);
    position = found;
  }

  window->stopTimersForFinalClose();
  QVERIFY(!startup->aliveTimer().isActive());
  QVERIFY(!startup->bannerTimer().isActive());
  QVERIFY(!startup->softwareScanTimer().isActive());
}

void MainWindowTest::tourOnFirstRunOnly() {
  Settings::instance()->setFirstRunning(true);
  auto window = makeWindow();
  window->showGuidePage();
  const auto tours = window->findChildren<QTipWizardMainWidget*>();
  QCOMPARE(tours.size(), 1);
  QCOMPARE(tours.first()->size(), QSize(1000, 680));
  QCOMPARE(tours.first()->pos(), QPoint(0, 0));
  QVERIFY(!Settings::instance()->firstRunning());
  // The left navigation follows the tour: step 3 shows the device manager (index 1).
  QSignalSpy navigation(window.get(), &MainWindow::setLeftNavigation);
  QTipWizardMainWidget* tour = tours.first();
  for (int step = 1; step <= 3; ++step) tour->bubble()->informationPanel()->nextButton()->click();
  QCOMPARE(tour->bubble()->currentPage(), 3);
  QCOMPARE(tour->bubble()->pos(), QPoint(20, 128));
  QCOMPARE(navigation.size(), 3);
  QCOMPARE(navigation.last().first().toInt(), 1);
  QPointer<QTipWizardMainWidget> closing(tour);
  tour->bubble()->informationPanel()->skipButton()->click();
  QCOMPARE(navigation.last().first().toInt(), 0);  // skipping reports step 0
  QTRY_VERIFY_WITH_TIMEOUT(closing.isNull(), kWait);
  window->showGuidePage();
  QVERIFY(window->findChildren<QTipWizardMainWidget*>().isEmpty());
}

void MainWindowTest::tourPagesSelectTheNavigation_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<int>("navigation");
  for (const auto& [page, navigation] :
       std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 0}, {7, -1}}) {
    QTest::addRow("page %d", page) << page << navigation;
  }
}

void MainWindowTest::tourPagesSelectTheNavigation() {
  QFETCH(int, page);
  QFETCH(int, navigation);
  QCOMPARE(MainWindowStartupController::navigationIndexForTourPage(page), navigation);
}

void MainWindowTest::afterUpdateLogShownOnce() {
  const QString updaterFile = QString::fromStdString((folder->path() / "config.ini").string());
  writeIni(updaterFile, QStringLiteral("Updater"), QStringLiteral("showLogWnd"), true);
  writeIni(updaterFile, QStringLiteral("Updater"), QStringLiteral("autoUpdate"), true);
  writeIni(updaterFile, QStringLiteral("Updater"), QStringLiteral("version"), QStringLiteral("6.0.4.1"));
  writeIni(updaterFile, QStringLiteral("Updater"), QStringLiteral("log"), QStringLiteral("1. <b>faster</b> start"));
  auto window = makeWindow(updaterFile);
  window->startupController()->showUpdatedLogIfNeeded();
  QCOMPARE(readIni(updaterFile, QStringLiteral("Updater"), QStringLiteral("showLogWnd")).toBool(), false);
  QCOMPARE(readIni(updaterFile, QStringLiteral("Updater"), QStringLiteral("autoUpdate")).toBool(), false);
  QTRY_COMPARE_WITH_TIMEOUT(window->findChildren<CDialogUpdatedLog*>().size(), 1, kWait);
  CDialogUpdatedLog* dialog = window->findChildren<CDialogUpdatedLog*>().first();
  QVERIFY(dialog->isVisible());
  QCOMPARE(dialog->captionLabel()->text(), QStringLiteral("已更新至V6.0.4.1版本"));
  QCOMPARE(dialog->logView()->toPlainText(), QStringLiteral("1. <b>faster</b> start"));
  dialog->close();

  // The next start reads the flags cleared.
  auto next = makeWindow(updaterFile);
  next->startupController()->showUpdatedLogIfNeeded();
  QTest::qWait(0);
  QCOMPARE(next->findChildren<CDialogUpdatedLog*>().size(), 0);
  QCOMPARE(readIni(updaterFile, QStringLiteral("Updater"), QStringLiteral("log")).toString(),
           QStringLiteral("1. <b>faster</b> start"));
}

void MainWindowTest::exchangeRecordIsByteExact() {
  g_nativeDeviceConnectionCode.set(QStringLiteral("482913570"));
  CRemoteDeviceMgr::getInstance()->addDevice(nativeRecord(QStringLiteral("482913570")));
  auto window = makeWindow();

  Settings::instance()->setBaseSettingMachineName(QStringLiteral("Office \"North\"\\PC"));
  QCOMPARE(window->makeScreenCastExchangeJson(),
           QStringLiteral("{\"client_type\": \"ZephLumiray\",\"device_name\": \"Office \\\"North\\\"\\\\PC\","
                          "\"device_type\": 2,\"device_id\": \"482913570\",\"ver\": \"6.0.3.17\"}"));

  Settings::instance()->setBaseSettingMachineName(QString());
  const QString expectedName = QSysInfo::machineHostName() + QStringLiteral("-Zephy投屏");
  QCOMPARE(QJsonDocument::fromJson(window->makeScreenCastExchangeJson().toUtf8())
               .object()
               .value(QStringLiteral("device_name"))
               .toString(),
           expectedName);

  QSignalSpy broadcast(window.get(), &MainWindow::signalWirelessBroadcastDeviceInfo);
  window->updateWirelessBroadcastContent();
  QCOMPARE(broadcast.size(), 1);
  QCOMPARE(broadcast.first().first().toString(), window->makeScreenCastExchangeJson());
}

void MainWindowTest::noExchangeRecordWithoutThisComputersRecord() {
  auto window = makeWindow();
  QCOMPARE(window->makeScreenCastExchangeJson(), QString());
  QSignalSpy broadcast(window.get(), &MainWindow::signalWirelessBroadcastDeviceInfo);
  window->updateWirelessBroadcastContent();
  window->GetScreenCastlaneInfo();
  QCOMPARE(broadcast.size(), 0);
  QCOMPARE(log->count("GetScreenCastlaneInfo:local device code is empty."), 1);
}

namespace {

// The device service's cast-code endpoint on loopback: it unwraps each request's session key
// with the tests' private key, keeps the decrypted request and answers with `reply`, whose
// "data" member (when given) it encrypts under that key.
class CastCodeService {
 public:
  struct Reply {
    int status = 200;
    std::string body;          // used as it is when `data` is empty
    std::string data;          // encrypted into {"code":0,"data":...}
  };

  explicit CastCodeService(Reply reply) : reply_(std::move(reply)) {
    server_ = HttpTestServer::start([this](const HttpRequest& request) { return answer(request); },
                                    sharedTestCertificates());
    if (server_ == nullptr) return;
    TestDeploymentOptions options = optionsTrustingTestCertificates();
    options.webApiHost = server_->hostAndPort();
    deployment_ = std::make_unique<TestDeployment>(options);
  }

  bool running() const { return server_ != nullptr; }
  std::size_t requestCount() const { return server_->requestCount(); }
  QJsonObject lastRequest() const {
    std::lock_guard guard(lock_);
    return request_;
  }
  std::string lastPath() const {
    std::lock_guard guard(lock_);
    return path_;
  }

 private:
  HttpResponse answer(const HttpRequest& request) {
    std::string vsk;
    for (const auto& [name, value] : request.headers) {
      if (name == "vsk") vsk = value;
    }
    const RsaKey key = EncryptRSA::createPriRSA(testKey(TestKey::kRequestKeyWrapping).privatePem.c_str());
    const std::string wrapped = EncryptUrlHelper::UrlDecode(vsk.c_str());
    const std::string session = Decoder_B64_RSA(key.get(), wrapped.data(), static_cast<int>(wrapped.size()));
    const std::string plain = base::CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(session, request.body);
    {
      std::lock_guard guard(lock_);
      request_ = QJsonDocument::fromJson(QByteArray::fromStdString(plain)).object();
      path_ = request.target;
    }
    if (reply_.data.empty()) return HttpResponse{reply_.status, {}, reply_.body};
    const std::string data = base::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(session, reply_.data);
    return HttpResponse{reply_.status, {}, R"({"code":0,"data":")" + data + R"("})"};
  }

  const Reply reply_;
  std::unique_ptr<HttpTestServer> server_;
  std::unique_ptr<TestDeployment> deployment_;
  mutable std::mutex lock_;
  QJsonObject request_;
  std::string path_;
};

}  // namespace

void MainWindowTest::firstDeviceRecordAsksTheDeviceServiceAndStartsTheRenewal() {
  CastCodeService service({200, {}, R"({"code":"731 920","expireCountdown":600})"});
  QVERIFY(service.running());
  auto window = makeWindow();
  g_nativeDeviceConnectionCode.set(QStringLiteral("482913570"));
  CRemoteDeviceMgr::getInstance()->addDevice(nativeRecord(QStringLiteral("482913570")));
  const QString exchange = window->makeScreenCastExchangeJson();
  window->initializeNativeDeviceControllerForStartup();
  QSignalSpy broadcast(window.get(), &MainWindow::signalWirelessBroadcastDeviceInfo);
  window->onNativeDeviceReadyFromMqtt();

  QCOMPARE(broadcast.size(), 1);
  const QTimer& renewal = window->nativeDeviceController()->castCodeTimer();
  QVERIFY(renewal.isActive());
  QCOMPARE(renewal.interval(), 590000);
  QTRY_COMPARE_WITH_TIMEOUT(service.requestCount(), 1u, kWait);
  window.reset();  // waits for the request's thread
  QVERIFY(service.lastPath().rfind("/lumiray/generatorTpcode.xhtml?", 0) == 0);
  const QJsonObject request = service.lastRequest();
  QCOMPARE(request.value(QStringLiteral("code")).toString(), QStringLiteral("482913570"));
  QCOMPARE(request.value(QStringLiteral("version")).toString(), QStringLiteral("6.0.3.17"));
  QCOMPARE(request.value(QStringLiteral("clientPlatform")).toInt(), 2);
  QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(request.value(QStringLiteral("tpData")).toString().toLatin1())),
           exchange);
}

void MainWindowTest::castCodeReplies_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("code");
  QTest::addColumn<long long>("countdown");
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("message");
  QTest::newRow("the code and its countdown") << 200 << QString() << R"({"code":"731920","expireCountdown":600})"
                                               << "731920" << 600LL << 0 << QString();
  QTest::newRow("no countdown keeps 9999") << 200 << QString() << R"({"code":"731920"})" << "731920" << 9999LL << 0
                                            << QString();
  QTest::newRow("refused") << 200 << R"({"code":2,"msg":"no device"})" << QString() << QString() << 9999LL << 10002
                           << "no device";
  QTest::newRow("token refused") << 200 << R"({"code":-1,"msg":"again"})" << QString() << QString() << 9999LL << 9999
                                 << "again";
  QTest::newRow("reply not JSON") << 200 << "<html>" << QString() << QString() << 9999LL << 4 << QString();
  QTest::newRow("result not JSON") << 200 << QString() << "not json" << QString() << 9999LL << 4 << QString();
  QTest::newRow("HTTP failure") << 500 << "busy" << QString() << QString() << 9999LL << 30000 << QString();
}

void MainWindowTest::castCodeReplies() {
  QFETCH(int, status);
  QFETCH(QString, body);
  QFETCH(QString, data);
  QFETCH(QString, code);
  QFETCH(long long, countdown);
  QFETCH(int, error);
  QFETCH(QString, message);
  CastCodeService service({status, body.toStdString(), data.toStdString()});
  QVERIFY(service.running());
  const auto result =
      CTaskGetScreenCastlaneInfo::request(nativeRecord(QStringLiteral("482913570")), QStringLiteral("{}"));
  QCOMPARE(result.screenCastCode, code);
  QCOMPARE(result.expireCountdown, countdown);
  QCOMPARE(result.errorCode, error);
  QCOMPARE(result.errorMessage, message);
}

void MainWindowTest::privacyTexts_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("line");
  QTest::newRow("authorised") << 0 << QStringLiteral("已开启授权投屏模式")
                              << QStringLiteral("任何设备投屏本机需本机同意，已被本机信任的账号无需同意即可投屏");
  QTest::newRow("free") << 1 << QStringLiteral("已开启自由投屏模式")
                        << QStringLiteral("局域网内设备可自由投屏本机，无需本机同意");
  QTest::newRow("off") << 2 << QStringLiteral("已关闭网络投屏接收")
                       << QStringLiteral("本机不接受任何设备投屏请求，除移动设备使用USB数据线投屏本机");
  // An unknown mode keeps what the bar showed before (the free mode set first).
  QTest::newRow("other") << 7 << QStringLiteral("已开启自由投屏模式")
                         << QStringLiteral("局域网内设备可自由投屏本机，无需本机同意");
}

void MainWindowTest::privacyTexts() {
  QFETCH(int, mode);
  QFETCH(QString, title);
  QFETCH(QString, line);
  auto window = makeWindow();
  Settings::instance()->setAccountSecurityScreenProjectionMode(1);
  window->updateUiBySettingChanged();
  Settings::instance()->setAccountSecurityScreenProjectionMode(mode);
  window->updateUiBySettingChanged();
  CWidgetMainWindowBottomStatus* status = window->bottomStatus();
  QCOMPARE(status->privacyModeButton()->text(), title);
  QCOMPARE(status->privacyHelpButton()->toolTipText(), line);
  QVERIFY(!status->privacyWidget()->isHidden());
  Settings::instance()->setAccountSecurityScreenProjectionMode(0);
}

void MainWindowTest::statusBarRetryAsksForANewConnection() {
  auto window = makeWindow();
  CWidgetMainWindowBottomStatus* status = window->bottomStatus();
  window->showMqttConnectionErrorStatus(QStringLiteral("failed"));
  QSignalSpy reconnect(window.get(), &MainWindow::signalReconnectMqtt);
  status->reconnectButton()->click();
  QCOMPARE(reconnect.size(), 1);
}

void MainWindowTest::trayQuitAsksAfterTheMenuClosesAndQuitsInOrder() {
  auto window = makeWindow();
  QString asked;
  bool menuOpenWhenAsked = true;
  QSystemTrayEx* tray = window->trayIcon();
  MainWindowWindowCommandController::setQuitQuestion([&](QWidget* parent, const QString&, const QString& text) {
    asked = text;
    menuOpenWhenAsked = tray != nullptr && tray->menu()->isVisible();
    return parent == window.get();
  });
  // Downloads are cancelled while the tray and the usage log are still there.
  QLogWorker::disable(false);
  std::optional<bool> trayAndLogWhenDownloadsCancelled;
  connect(window.get(), &MainWindow::signalCancelDownload, this, [&] {
    trayAndLogWhenDownloadsCancelled = window->trayIcon() != nullptr && QLogWorker::isEnabled();
  });
  tray->settingsAction()->trigger();
  QTRY_COMPARE_WITH_TIMEOUT(counters.settingsShown, 1, kWait);
  tray->quitAction()->trigger();
  QCOMPARE(asked, QString());  // queued: the menu closes first
  QTRY_COMPARE_WITH_TIMEOUT(asked, QStringLiteral("确定要退出Zephy投屏客户端？\n退出后，将无法进行设备投屏"), kWait);
  QVERIFY(!menuOpenWhenAsked);
  QVERIFY(trayAndLogWhenDownloadsCancelled.value_or(false));
  QCOMPARE(counters.quits, 1);
  QCOMPARE(counters.wiredStops, 1);
  QVERIFY(window->trayIcon() == nullptr);
  QVERIFY(window->windowCommandController()->finalCloseDone());
  // A second quit after the final close does nothing.
  window->slotQuitApp(false);
  QCOMPARE(counters.quits, 1);
}

void MainWindowTest::refusedQuitChangesNothing() {
  auto window = makeWindow();
  int questions = 0;
  MainWindowWindowCommandController::setQuitQuestion([&](QWidget*, const QString&, const QString&) {
    ++questions;
    return false;
  });
  window->slotQuitApp();
  QCOMPARE(questions, 1);
  QCOMPARE(counters.quits, 0);
  QVERIFY(window->trayIcon() != nullptr);
  // Without asking, the quit runs at once.
  window->slotQuitApp(false);
  QCOMPARE(questions, 1);
  QCOMPARE(counters.quits, 1);
}

void MainWindowTest::closeButtonFollowsTheCloseMode() {
  auto window = makeWindow();
  int questions = 0;
  MainWindowWindowCommandController::setQuitQuestion([&](QWidget*, const QString&, const QString&) {
    ++questions;
    return true;
  });
  window->show();
  Settings::instance()->setBaseSettingMainwindowCloseMode(0);
  window->close();
  QVERIFY(!window->isVisible());
  QCOMPARE(questions, 0);
  QCOMPARE(counters.quits, 0);
  window->slotTrayIconActivated(QSystemTrayIcon::Trigger);
  QVERIFY(window->isVisible());

  Settings::instance()->setBaseSettingMainwindowCloseMode(1);
  window->close();
  QCOMPARE(questions, 1);
  QCOMPARE(counters.quits, 1);
  Settings::instance()->setBaseSettingMainwindowCloseMode(0);
}

// Last: its quit clearing hands records over with a wait for the rest of the process.
void MainWindowTest::blockingLogHandOverWaitsForTheLogThread() {
  // Usage records leave the computer only once it has a connection code.
  Settings::instance()->setQRCode(QStringLiteral("482913570"));
  QLogWorker::disable(false);  // the earlier final closes switched it off
  auto window = makeWindow();
  emitListenerReady(true);
  QTRY_VERIFY_WITH_TIMEOUT(window->startupController()->listenerReadyHandled(), kWait);
  QThread* logThread = window->webLogThread();
  QVERIFY(logThread != nullptr && logThread->isRunning());
  QLogWorker::blockExec();
  const std::size_t before = RecordedUploads::instance().count();
  QLogWorker::sendRoreRezovLog(10002);
  // Handed over with a wait: the log thread has uploaded it when the call returns.
  QCOMPARE(RecordedUploads::instance().count(), before + 1);

  // The quit clearing runs once: its last beat goes out, the tray goes, the log thread ends.
  MainWindowWindowCommandController* commands = window->windowCommandController();
  QVERIFY(commands->quit_clear());
  QCOMPARE(RecordedUploads::instance().count(), before + 2);
  QVERIFY(window->trayIcon() == nullptr);
  QVERIFY(logThread->wait(QDeadlineTimer(kWait)));
  QVERIFY(!commands->quit_clear());
  window->slotQuitApp(false);
  QCOMPARE(counters.quits, 1);
}

namespace {

// A log service that takes uploads and does not answer until released; a hang guard lets it
// go on its own and notes that it had to.
class StalledLogService {
 public:
  class Sender : public UsageLogSender {
   public:
    explicit Sender(StalledLogService& service) : service_(service) {}
    void setTimeOut(std::int64_t, std::int64_t) override {}
    bool post(const std::string&, const char*, std::size_t) override { return service_.hold(); }
    std::string lastError() const override { return {}; }

   private:
    StalledLogService& service_;
  };

  bool hold() {
    std::unique_lock lock(mutex_);
    ++uploads_;
    changed_.notify_all();
    if (!changed_.wait_for(lock, allowed(20s), [this] { return released_; })) {
      guardReleased_ = true;
      released_ = true;
    }
    return true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }
  bool waitForUpload() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, allowed(10s), [this] { return uploads_ > 0; });
  }
  bool guardReleased() const {
    std::lock_guard lock(mutex_);
    return guardReleased_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int uploads_ = 0;
  bool released_ = false;
  bool guardReleased_ = false;
};

}  // namespace

// The quit hands its last records over with a bounded wait: a log service that holds the
// upload does not hold the quit.
void MainWindowTest::quitIsNotHeldByAStalledLogService() {
  Settings::instance()->setQRCode(QStringLiteral("482913570"));
  QLogWorker::disable(false);
  auto window = makeWindow();
  emitListenerReady(true);
  QTRY_VERIFY_WITH_TIMEOUT(window->startupController()->listenerReadyHandled(), kWait);
  QThread* logThread = window->webLogThread();
  QVERIFY(logThread != nullptr && logThread->isRunning());

  StalledLogService service;
  QLogWorker::setEnvironment({QString(), [&service] { return std::make_unique<StalledLogService::Sender>(service); }});
  window->slotQuitApp(false);
  const bool quitWaitedForTheService = service.guardReleased();
  QVERIFY(service.waitForUpload());
  service.release();
  QVERIFY(logThread->wait(QDeadlineTimer(kWait)));
  keepUsageUploadsInMemory();

  QVERIFY2(!quitWaitedForTheService, "the quit waited for the log service's answer");
  QCOMPARE(counters.quits, 1);
  QVERIFY(window->windowCommandController()->finalCloseDone());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
