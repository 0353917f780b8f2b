#include "UI/controllers/main_window_startup_controller.h"

#include <QDateTime>
#include <QSettings>
#include <QPointer>
#include <QThread>

#include "UI/mainWindow/main_window.h"
#include "UI/mainWindow/tip_wizard_main_widget.h"
#include "base/log_msg.h"
#include "config/settings.h"
#include "logger/WebLogger/log_worker.h"
#include "mgr/net_work_screen_cast_manager.h"
#include "mgr/video_edit_manager.h"
#include "network/dialog_updated_log.h"
#include "network/msg_forward_center.h"
#include "user/current_user.h"

namespace {

constexpr int kFirstPassMs = 1000;
constexpr int kGateMs = 5000;
constexpr int kHourMs = 3600000;
constexpr int kFirstBannerMs = 10000;
constexpr int kSoftwareScanMs = 600000;
constexpr int kUpdatedLogDelayMs = 3000;
constexpr int kStartupDoneMenuId = 10100;

// The scan of other running software; no process list is taken on this platform.
void scanOtherSoftware() {}

}  // namespace

MainWindowStartupController::MainWindowStartupController(MainWindow* mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow) {}

MainWindowStartupController::~MainWindowStartupController() = default;

void MainWindowStartupController::initialize() {
  QTimer::singleShot(kFirstPassMs, m_mainWindow, [window = m_mainWindow] { window->slotCompleted(); });
  setupStartupConnections();
  NetWorkScreenCastManager* network = NetWorkScreenCastManager::getInstance();
  connect(network, &NetWorkScreenCastManager::signalWirelessReceiveListenerReady, this,
          &MainWindowStartupController::continueAfterWirelessReceiveListener, Qt::QueuedConnection);
  m_gateTimer.setSingleShot(true);
  connect(&m_gateTimer, &QTimer::timeout, this, &MainWindowStartupController::gateTimedOut);
  m_gateTimer.start(kGateMs);
  network->init();
}

void MainWindowStartupController::setupStartupConnections() {
  MainWindow* window = m_mainWindow;
  CMsgForwardCenter* centre = CMsgForwardCenter::instance();
  connect(window, &MainWindow::signalUserLogout, window, &MainWindow::slot_user_logout);
  connect(window, &MainWindow::signalUserLoginChanged, window, &MainWindow::slot_user_login_changed);
  connect(window, &MainWindow::signalUserLoginChanged, this,
          &MainWindowStartupController::slot_video_edit_user_login_changed);
  connect(window, &MainWindow::signalUserLoginChanged, window, &MainWindow::wiredCastUserLoginChanged);
  connect(window, &MainWindow::signalUserLoginChanged, NetWorkScreenCastManager::getInstance(),
          &NetWorkScreenCastManager::slot_user_login_changed);
  connect(window, &MainWindow::signalUserNotify, centre, &CMsgForwardCenter::signalUserNotify);
  connect(window, &MainWindow::signalUserControlResult, centre, &CMsgForwardCenter::signalUserControlResult);
  connect(centre, &CMsgForwardCenter::signalConnected, window, &MainWindow::slot_mqtt_connected);
  connect(centre, &CMsgForwardCenter::signalDisconnect, window, &MainWindow::slot_mqtt_disconnected);
  connect(centre, &CMsgForwardCenter::signalErr, window, &MainWindow::slot_mqtt_err);
  connect(centre, &CMsgForwardCenter::signalMqttUserNotify, window, &MainWindow::slot_mqtt_user_nofity);
  connect(centre, &CMsgForwardCenter::signalGetNativeDevInfoFromMqtt, window,
          &MainWindow::slot_mqtt_device_info_update);
  connect(window, &MainWindow::signalQuitMqttConnect, centre, &CMsgForwardCenter::signalQuitMqttConnect);
  connect(centre, &CMsgForwardCenter::signalP2pMessageReceived, window,
          &MainWindow::slot_receive_mqtt_p2p_message);
  connect(centre, &CMsgForwardCenter::signalConnectStepChanged, window,
          &MainWindow::slot_mqtt_connect_step_changed);
  connect(centre, &CMsgForwardCenter::signalUserNotify, window, &MainWindow::slot_user_nofity);
  connect(centre, &CMsgForwardCenter::signalTrustUserChanged, window,
          [window] { window->uploadTrustUserInfoForStartup(); });
  connect(centre, &CMsgForwardCenter::signalUserLoginTokenChanged, window,
          &MainWindow::slot_user_login_token_changed);
  connect(NetWorkScreenCastManager::getInstance(), &NetWorkScreenCastManager::signalAuthenticationTrustMessage,
          window, &MainWindow::slot_netScreenCastAuthTrustMessage, Qt::QueuedConnection);
}

void MainWindowStartupController::continueAfterWirelessReceiveListener(bool ready) {
  if (m_listenerReadyHandled) return;
  m_gateTimer.stop();
  if (!ready) {
    LOG(ERROR) << "Wireless receive listener is not ready; MQTT startup remains gated";
    return;
  }
  m_listenerReadyHandled = true;
  slot_check_is_develop_build(1);
  m_mainWindow->initializeNativeDeviceControllerForStartup();
}

void MainWindowStartupController::slot_check_is_develop_build(int step) {
  LOG(DEBUG) << __func__ << __LINE__ << "1 checkDeveloper... ..." << step;
  m_mainWindow->slot_computer_finish();
  connect(m_mainWindow, &MainWindow::signalUserControlResult, m_mainWindow, &MainWindow::onUserControlResult,
          Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
  LOG(DEBUG) << __func__ << __LINE__ << "2 checkDeveloper... ..." << step;
  startAliveTimer();
  m_mainWindow->initializeUpdateAndUserControllersForStartup();
  LOG(DEBUG) << __func__ << __LINE__ << "3 checkDeveloper... ..." << step;
  startBannerAndSoftwareTimers();
  LOG(DEBUG) << __func__ << __LINE__ << "4 checkDeveloper... ..." << step;
  m_mainWindow->syncInstalledVersionMetadataForStartup();
  startWebLogThread();
  showUpdatedLogIfNeeded();
  QLogWorker::sendRoreRezovLog(kStartupDoneMenuId);
  LOG(DEBUG) << __func__ << __LINE__ << "1 checkDeveloper end... ..." << step;
}

// Runs once per process, from the gated start-up.
void MainWindowStartupController::startAliveTimer() {
  m_aliveTimer.setParent(this);
  m_aliveTimer.setInterval(kHourMs);
  connect(&m_aliveTimer, &QTimer::timeout, m_mainWindow,
          [window = m_mainWindow] {
            QLogWorker::sendUserActiveBeatLog();
            window->checkLoginStateForStartup();
          });
  m_aliveTimer.start();
}

void MainWindowStartupController::startBannerAndSoftwareTimers() {
  QTimer::singleShot(kFirstBannerMs, m_mainWindow, [window = m_mainWindow] {
    scanOtherSoftware();
    window->slot_timer_query_banner_ad();
  });
  connect(&m_bannerTimer, &QTimer::timeout, m_mainWindow, &MainWindow::slot_timer_query_banner_ad,
          Qt::UniqueConnection);
  m_bannerTimer.setInterval(kHourMs);
  m_bannerTimer.start();
  connect(&m_softwareScanTimer, &QTimer::timeout, this, &scanOtherSoftware);
  m_softwareScanTimer.setInterval(kSoftwareScanMs);
  m_softwareScanTimer.start();
}

void MainWindowStartupController::startWebLogThread() {
  QLogWorker* worker = QLogWorker::getInstance();
  QThread* thread = m_mainWindow->createWebLogThreadForStartup();
  worker->moveToThread(thread);
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  // The worker returns to the GUI thread when its thread ends, so a later start can move it again.
  connect(thread, &QThread::finished, worker,
          [worker, gui = m_mainWindow->thread()] { worker->moveToThread(gui); }, Qt::DirectConnection);
  connect(worker, &QLogWorker::sinSendTextLog, worker, &QLogWorker::slotProcessTextLog, Qt::UniqueConnection);
  // The emitter of the blocking hand-over waits for the record itself, at most 1500 ms: a
  // blocking-queued connection would hold it for the whole upload, so a silent log service
  // could hold the quit for as long as its transfer time-outs.
  connect(worker, &QLogWorker::sinSendTextLogBlock, worker, &QLogWorker::slotProcessTextLog,
          Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
  connect(worker, &QLogWorker::signalSendUserOperateLog, worker, &QLogWorker::slotProcessSendUserOperateLog,
          Qt::UniqueConnection);
  thread->start(QThread::InheritPriority);
}

void MainWindowStartupController::showUpdatedLogIfNeeded() {
  // The updater record lies where the update-log writer leaves it.
  QSettings updater(m_mainWindow->updaterConfigFile(), QSettings::IniFormat);
  updater.beginGroup(QStringLiteral("Updater"));
  const bool showLogWindow = updater.value(QStringLiteral("showLogWnd"), false).toBool();
  const bool autoUpdate = updater.value(QStringLiteral("autoUpdate"), false).toBool();
  const QString log = updater.value(QStringLiteral("log")).toString();
  const QString version = updater.value(QStringLiteral("version")).toString();
  if (!showLogWindow || !autoUpdate || log.isEmpty() || version.isEmpty()) return;
  updater.setValue(QStringLiteral("showLogWnd"), false);
  updater.setValue(QStringLiteral("autoUpdate"), false);
  updater.endGroup();
  updater.sync();
  QTimer::singleShot(kUpdatedLogDelayMs, m_mainWindow, [window = m_mainWindow, version, log] {
    auto* dialog = new CDialogUpdatedLog(window, version, log);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
  });
}

int MainWindowStartupController::navigationIndexForTourPage(int page) {
  switch (page) {
    case 0: case 1: case 2: case 6: return 0;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    default: return -1;
  }
}

void MainWindowStartupController::showGuidePage() {
  Settings* settings = Settings::instance();
  if (!settings->firstRunning()) return;
  auto* tour = new QTipWizardMainWidget(m_mainWindow, QTipWizardWidget::TourType);
  tour->setFixedSize(m_mainWindow->getWindowSizeForStartup());
  tour->move(m_mainWindow->getShadowSizeForStartup());
  tour->m_pageChangedCallback = [window = QPointer<MainWindow>(m_mainWindow)](const int& page, const int&) {
    const int index = navigationIndexForTourPage(page);
    if (window != nullptr && index >= 0) emit window->setLeftNavigation(index);
  };
  tour->show();
  settings->setFirstRunning(false);
}

void MainWindowStartupController::stopTimers() {
  m_gateTimer.stop();
  m_aliveTimer.stop();
  m_bannerTimer.stop();
  m_softwareScanTimer.stop();
}

void MainWindowStartupController::slot_video_edit_user_login_changed(const User&, bool loggedIn, bool quitting) {
  if (quitting) return;
  if (!loggedIn) {
    m_mainWindow->closeVideoEditAfterLogout();
    return;
  }
  if (CVideoEditManager* editor = m_mainWindow->getVideoEditManager()) editor->syncHostContext();
}
