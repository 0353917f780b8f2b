#include "UI/mainWindow/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QThread>
#include <QVBoxLayout>

#include "UI/controllers/main_window_mqtt_controller.h"
#include "UI/controllers/main_window_native_device_controller.h"
#include "UI/controllers/main_window_startup_controller.h"
#include "UI/controllers/main_window_window_command_controller.h"
#include "UI/mainWindow/main_window_bottom_status.h"
#include "UI/mainWindow/main_window_content.h"
#include "UI/mainWindow/main_window_left_nav.h"
#include "UI/mainWindow/main_window_top_caption.h"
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
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("CenterWidgetRound"));
  // The caption sets the frameless flags on this window, so it is made on the window itself.
  m_caption = new CWidgetMainWindowTopCaption(this);
  m_leftNav = new CWidgetMainWindowLeftNav(frame);
  m_content = new CWidgetMainWindowContent(this, frame);
  m_bottomStatus = new CWidgetMainWindowBottomStatus(frame);

  auto* pages = new QVBoxLayout;
  pages->setContentsMargins(0, 0, 0, 0);
  pages->setSpacing(0);
  pages->addWidget(m_caption);
  pages->addWidget(m_content);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  top->addWidget(m_leftNav);
  top->addLayout(pages);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(top);
  column->addWidget(m_bottomStatus);
  auto* outer = new QVBoxLayout;
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(frame);
  setLayout(outer);
  setTitleBar(m_caption);
  // The window buttons were placed before the layout existed; keep them on top.
  m_caption->raiseWindowButtons();
  connectFrame();

  const int stored = Settings::instance()->getMainNavSelectedIndex();
  m_leftNav->setCurrentNavigation(stored);
  m_content->setCurrentIndex(stored);
}

void MainWindow::connectFrame() {
  connect(m_leftNav, &CWidgetMainWindowLeftNav::signalNavigationClicked, this, &MainWindow::onNavigationClicked);
  connect(m_leftNav, &CWidgetMainWindowLeftNav::signalTutorialCenterClicked, this,
          [this] { m_content->setCurrentIndex(CWidgetMainWindowContent::TutorialCenter); });
  connect(this, &MainWindow::setLeftNavigation, this, &MainWindow::onLeftNavigation);

  connect(m_caption, &CWidgetMainWindowTopCaption::signalCloseClicked, this, &QWidget::close);
  connect(m_caption, &CWidgetMainWindowTopCaption::signalMinimizeClicked, this, &QWidget::showMinimized);

  connect(m_bottomStatus, &CWidgetMainWindowBottomStatus::signalReconnectClicked, this,
          &MainWindow::signalReconnectMqtt);
  connect(m_bottomStatus, &CWidgetMainWindowBottomStatus::signalPrivacySettingClicked, this, [this] {
    slotShowSettingDialog();
    updateCastPrivacyModeDisplay();
  });
}

void MainWindow::onNavigationClicked(int id) {
  hideUserInfoDialog();
  // The tutorial centre was shown by its own link and is never the stored page.
  if (id < CWidgetMainWindowContent::ReceiveCast || id > CWidgetMainWindowContent::DeviceMgr) return;
  m_content->setCurrentIndex(id);
  Settings::instance()->setMainNavSelectedIndex(id);
}

void MainWindow::onLeftNavigation(const int& index) {
  m_leftNav->setCurrentNavigation(index);
  m_content->setCurrentIndex(index);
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
void MainWindow::setLoggerOutSettingVisible(bool visible) { m_bottomStatus->setLoggerOutSettingVisible(visible); }

void MainWindow::updateCastPrivacyModeDisplay() {
  const int mode = Settings::instance()->getAccountSecurityScreenProjectionMode();
  QString modeText;
  QString helpText;
  switch (mode) {
    case 0:
      modeText = tr("已开启授权投屏模式");
      helpText = tr("任何设备投屏本机需本机同意，已被本机信任的账号无需同意即可投屏");
      break;
    case 1:
      modeText = tr("已开启自由投屏模式");
      helpText = tr("局域网内设备可自由投屏本机，无需本机同意");
      break;
    case 2:
      modeText = tr("已关闭网络投屏接收");
      helpText = tr("本机不接受任何设备投屏请求，除移动设备使用USB数据线投屏本机");
      break;
    default:
      return;  // an unknown mode leaves the display as it is
  }
  m_bottomStatus->setCastPrivacyModeDisplay(modeText, helpText, -1, -1);
}

// ---- Navigation, pages and caption ----

void MainWindow::connectScreenCastlaneInfoTask(CTaskGetScreenCastlaneInfo* task) {
  m_content->connectScreenCastlaneInfoTask(task);
  // The window's own end waits for the request's thread.
  m_castCodeTasks.removeAll(nullptr);
  m_castCodeTasks.append(task);
}

void MainWindow::updateReceiveCastQrCode() { m_content->updateReceiveCastQrCode(); }

void MainWindow::connectDeviceCodeErrorSignal(QObject* sender, const char* signal) {
  m_content->connectDeviceCodeErrorSignal(sender, signal);
}

void MainWindow::updateTopCaptionUserInfoDisplay(const User& user) { m_caption->updateUserInfoDisplay(user); }
void MainWindow::resetTopCaptionUserInfoDisplay() { m_caption->resetUserInfoDisplay(); }
void MainWindow::setTopCaptionUserLoginState(bool loggedIn) { m_caption->setLoginState(loggedIn); }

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
  m_content->closePages();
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
