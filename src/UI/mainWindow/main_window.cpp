#include "UI/mainWindow/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QThread>
#include <QVBoxLayout>

#include "UI/controllers/main_window_mqtt_controller.h"
#include "UI/controllers/main_window_native_device_controller.h"
#include "UI/controllers/main_window_startup_controller.h"
#include "UI/controllers/main_window_window_command_controller.h"
#include "UI/mainWindow/main_window_bottom_status.h"
#include "base/log_msg.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "main/global_texts.h"
#include "user/current_user.h"
#include "controlUI/system_tray_ex.h"
#include "logger/WebLogger/log_worker.h"
#include "mgr/net_work_screen_cast_manager.h"
#include "mgr/video_edit_manager.h"
#include "task/get_screen_castlane_info_task.h"

MainWindow::MainWindow(Environment environment, QWidget* parent)
    : QShadowWindow(parent), m_environment(std::move(environment)) {
  registerMainWindow(this);
  qApp->setProperty("MainWindow", QVariant::fromValue<QWidget*>(this));
  setWindowTitle(CLangMgr::getToolsName());
  setFixedSize(getWindowSizeForStartup());
  buildLayout();

  m_nativeDeviceController = new MainWindowNativeDeviceController(this, this);
  m_windowCommandController = new MainWindowWindowCommandController(this, this);
  m_nativeDeviceController->updateUiBySettingChanged();
  m_mqttController = new MainWindowMqttController(this, this);
  // The update and user controllers join here, in that order.
  m_startupController = new MainWindowStartupController(this, this);
  m_videoEditManager = new CVideoEditManager(this);
  m_startupController->initialize();
  m_tray = new QSystemTrayEx(this);
  m_tray->setVisible(true);
}

MainWindow::~MainWindow() {
  for (const QPointer<QTaskUploadTrustUserInfo>& task : std::as_const(m_trustUploads)) {
    if (task != nullptr) task->wait();
  }
  for (const QPointer<CTaskGetScreenCastlaneInfo>& task : std::as_const(m_castCodeTasks)) {
    if (task != nullptr) task->wait();
  }
  if (m_webLogThread != nullptr && m_webLogThread->isRunning()) {
    m_webLogThread->quit();
    m_webLogThread->wait();
  }
  if (qApp->property("MainWindow").value<QWidget*>() == this) qApp->setProperty("MainWindow", QVariant());
  unregisterMainWindow(this);
}

void MainWindow::buildLayout() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("CenterWidgetRound"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The caption, the left navigation and the pages take the space above the status bar.
  layout->addStretch(1);
  m_bottomStatus = new CWidgetMainWindowBottomStatus(content);
  connect(m_bottomStatus, &CWidgetMainWindowBottomStatus::signalRetryClicked, this,
          &MainWindow::signalReconnectMqtt);
  layout->addWidget(m_bottomStatus);
  auto* outer = new QVBoxLayout;
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(content);
  setLayout(outer);
}

// ---- Native device controller ----

void MainWindow::slotCompleted() { m_nativeDeviceController->slotCompleted(); }
void MainWindow::initializeNativeDeviceControllerForStartup() { m_nativeDeviceController->initialize(); }
void MainWindow::GetScreenCastlaneInfo() { m_nativeDeviceController->GetScreenCastlaneInfo(); }
QString MainWindow::makeScreenCastExchangeJson() const {
  return m_nativeDeviceController->makeScreenCastExchangeJson();
}
void MainWindow::updateWirelessBroadcastContent() { m_nativeDeviceController->updateWirelessBroadcastContent(); }
void MainWindow::onNativeDeviceReadyFromMqtt() { m_nativeDeviceController->onNativeDeviceReadyFromMqtt(); }
void MainWindow::updateUiBySettingChanged() { m_nativeDeviceController->updateUiBySettingChanged(); }

// ---- Start-up controller ----

void MainWindow::slot_check_is_develop_build(int step) { m_startupController->slot_check_is_develop_build(step); }
void MainWindow::showGuidePage() { m_startupController->showGuidePage(); }
void MainWindow::stopTimersForFinalClose() { m_startupController->stopTimers(); }

// ---- Bottom status bar ----

void MainWindow::showMqttConnectingStatus(const QString& text) { m_bottomStatus->showMqttConnectingStatus(text); }
void MainWindow::showMqttConnectedStatus() { m_bottomStatus->showMqttConnectedStatus(); }
void MainWindow::showMqttConnectionErrorStatus(const QString& text) {
  m_bottomStatus->showMqttConnectionErrorStatus(text);
}
void MainWindow::showMqttDisconnectedStatus(const QString& text) {
  m_bottomStatus->showMqttDisconnectedStatus(text);
}
void MainWindow::setBottomConnectionCode(const QString& code) { m_bottomStatus->setConnectionCode(code); }
void MainWindow::setNewVersionVisible(bool visible) { m_bottomStatus->setNewVersionVisible(visible); }
void MainWindow::showClientVerifyStopTooltip(const QString& text) {
  m_bottomStatus->showClientVerifyStopTooltip(text);
}
void MainWindow::showClientVerifyWarningTooltip(const QString& text) {
  m_bottomStatus->showClientVerifyWarningTooltip(text);
}
void MainWindow::hideClientVerifyTooltips() { m_bottomStatus->hideClientVerifyTooltips(); }

void MainWindow::updateCastPrivacyModeDisplay() {
  const int mode = Settings::instance()->getAccountSecurityScreenProjectionMode();
  switch (mode) {
    case 0:
      m_bottomStatus->setCastPrivacyMode(tr("已开启授权投屏模式"),
                                         tr("任何设备投屏本机需本机同意，已被本机信任的账号无需同意即可投屏"));
      break;
    case 1:
      m_bottomStatus->setCastPrivacyMode(tr("已开启自由投屏模式"), tr("局域网内设备可自由投屏本机，无需本机同意"));
      break;
    case 2:
      m_bottomStatus->setCastPrivacyMode(tr("已关闭网络投屏接收"),
                                         tr("本机不接受任何设备投屏请求，除移动设备使用USB数据线投屏本机"));
      break;
    default:
      m_bottomStatus->setCastPrivacyMode(QString(), QString());
      break;
  }
}

// ---- Receive page ----

void MainWindow::connectScreenCastlaneInfoTask(CTaskGetScreenCastlaneInfo* task) {
  // The receive page takes the result once it is part of the window. The window keeps the
  // request so that its own end waits for the request's thread.
  m_castCodeTasks.removeAll(nullptr);
  m_castCodeTasks.append(task);
}

void MainWindow::uploadTrustUserInfoForStartup() {
  auto* task = new QTaskUploadTrustUserInfo(g_nativeDeviceConnectionCode.get(), currentUserSnapshot());
  connect(task, &QTaskUploadTrustUserInfo::signalUploadTrustUserResult, this, [](int code, const QString& message) {
    if (code != 0) LOG(ERROR) << "Upload Trust User Info errCode" << code << " errMsg " << message.toStdString();
  });
  m_trustUploads.removeAll(nullptr);
  m_trustUploads.append(task);
  task->start();
}

void MainWindow::closeVideoEditAfterLogout() {
  if (m_videoEditManager != nullptr && m_videoEditManager->isRunning()) m_videoEditManager->closeAsync(true);
}

// ---- Account ----

void MainWindow::slot_user_logout(bool quitting) {
  if (quitting) finalizeCloseFromUserFlow(true);
}

void MainWindow::slot_user_exchange_password(int) {
  Settings* settings = Settings::instance();
  settings->setUserNameOrPwd(QString(), QString());
  settings->setCurLoginUserToken(QString(), 0);
  slot_user_logout(false);
}

void MainWindow::wiredCastUserLoginChanged(User user, bool loggedIn, bool quitting) {
  if (m_environment.wiredUserLoginChanged) m_environment.wiredUserLoginChanged(user, loggedIn, quitting);
}

// ---- Start-up and final close ----

void MainWindow::startWiredCastManager() {
  if (m_environment.startWiredCast) m_environment.startWiredCast();
}

QThread* MainWindow::createWebLogThreadForStartup() {
  auto* thread = new QThread(this);
  thread->setObjectName(QStringLiteral("WebLogThread"));
  m_webLogThread = thread;
  return thread;
}

void MainWindow::waitWebLogThreadForFinalClose(int milliseconds) {
  if (m_webLogThread != nullptr) m_webLogThread->wait(QDeadlineTimer(milliseconds));
}

bool MainWindow::beginWindowCommandQuitClear() {
  if (m_quitClearing) return false;
  m_quitClearing = true;
  QLogWorker::blockExec();
  return true;
}

void MainWindow::stopControllersForFinalClose() {
  m_mqttController->stop();
  // The update and user controllers stop here once they exist.
  m_nativeDeviceController->stop();
}

void MainWindow::stopCastManagersForFinalClose() {
  NetWorkScreenCastManager::getInstance()->stop();
  if (m_environment.stopWiredCast) m_environment.stopWiredCast();
}

void MainWindow::finalizeCloseFromUserFlow(bool quitting) {
  m_windowCommandController->finalizeCloseFromUserFlow(quitting);
}

void MainWindow::quitApplication() {
  if (m_environment.quitApplication) {
    m_environment.quitApplication();
  } else {
    QCoreApplication::quit();
  }
}

void MainWindow::showSettingsDialog() {
  if (m_environment.showSettingsDialog) m_environment.showSettingsDialog();
}

QString MainWindow::updaterConfigFile() const {
  if (!m_environment.updaterConfigFile.isEmpty()) return m_environment.updaterConfigFile;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini");
}

void MainWindow::deleteTrayIcon() { delete m_tray.data(); }

// ---- Tray commands ----

void MainWindow::slotTrayIconActivated(QSystemTrayIcon::ActivationReason reason) {
  m_windowCommandController->slotTrayIconActivated(reason);
}
void MainWindow::slotShowSettingDialog() { m_windowCommandController->slotShowSettingDialog(); }
void MainWindow::slotFeedBack() { m_windowCommandController->slotFeedBack(); }
void MainWindow::slotAbout() { m_windowCommandController->slotAbout(); }
void MainWindow::slotQuitApp(bool confirm) { m_windowCommandController->slotQuitApp(confirm); }

void MainWindow::closeEvent(QCloseEvent* event) { m_windowCommandController->handleCloseEvent(event); }

// ---- MQTT controller ----

void MainWindow::showMqttFirstErrorMsgTips() { m_mqttController->showMqttFirstErrorMsgTips(); }
void MainWindow::slot_computer_finish() { m_mqttController->slot_computer_finish(); }
void MainWindow::slot_mqtt_connected() { m_mqttController->slot_mqtt_connected(); }
void MainWindow::slot_mqtt_disconnected() { m_mqttController->slot_mqtt_disconnected(); }
void MainWindow::slot_mqtt_err(int code, QString text) { m_mqttController->slot_mqtt_err(code, text); }
void MainWindow::slot_mqtt_connect_step_changed(int step) { m_mqttController->slot_mqtt_connect_step_changed(step); }
void MainWindow::slot_receive_mqtt_p2p_message(QString topic, QString sender, QString text) {
  m_mqttController->slot_receive_mqtt_p2p_message(topic, sender, text);
}
void MainWindow::slot_mqtt_device_info_update(CRemoteDevice device) {
  m_mqttController->slot_mqtt_device_info_update(std::move(device));
}
void MainWindow::slot_user_logout_command(QString text) { m_mqttController->slot_user_logout_command(text); }
void MainWindow::slot_receive_mqtt_message(QString text) { m_mqttController->slot_receive_mqtt_message(text); }
void MainWindow::slot_netScreenCastAuthTrustMessage(CRemoteDevice device, proto::internal::RequestEvent event,
                                                    std::function<void(proto::internal::RequestResult)> answer) {
  m_mqttController->slot_netScreenCastAuthTrustMessage(std::move(device), std::move(event), std::move(answer));
}
