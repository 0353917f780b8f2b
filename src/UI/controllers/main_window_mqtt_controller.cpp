#include "UI/controllers/main_window_mqtt_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "UI/controllers/main_window_cast_auth_controller.h"
#include "UI/controllers/main_window_mqtt_state_controller.h"
#include "UI/mainWindow/main_window.h"
#include "base/log_msg.h"
#include "common/breakpad_handler.h"
#include "config/settings.h"
#include "device/remote_device_mgr.h"
#include "main/global_texts.h"
#include "network/model_mqtt_worker.h"
#include "network/msg_forward_center.h"

MainWindowMqttController::MainWindowMqttController(MainWindow* mainWindow, QObject* parent)
    : QObject(parent),
      m_mainWindow(mainWindow),
      m_castAuthController(new MainWindowCastAuthController(this)),
      m_stateController(new MainWindowMqttStateController(this, this)) {}

MainWindowMqttController::~MainWindowMqttController() {
  stop();
  if (m_lingeringThread != nullptr) {
    m_lingeringThread->wait();
    delete m_lingeringThread.data();
  }
}

QWidget* MainWindowMqttController::windowWidget() const { return m_mainWindow; }

void MainWindowMqttController::slot_computer_finish() {
  if (m_worker != nullptr || m_thread != nullptr) return;
  CMsgForwardCenter* hub = CMsgForwardCenter::instance();
  auto* worker = new CModelMqttWorker();
  connect(hub, &CMsgForwardCenter::signalSendMessage, worker, &CModelMqttWorker::slot_mqtt_send_message);
  connect(worker, &CModelMqttWorker::signalConnected, hub, &CMsgForwardCenter::signalConnected);
  connect(worker, &CModelMqttWorker::signalDisconnect, hub, &CMsgForwardCenter::signalDisconnect);
  connect(worker, &CModelMqttWorker::signalErr, hub, &CMsgForwardCenter::signalErr);
  connect(worker, &CModelMqttWorker::signalConnectStepChanged, hub, &CMsgForwardCenter::signalConnectStepChanged);
  connect(worker, &CModelMqttWorker::signalP2pMessageReceived, hub, &CMsgForwardCenter::signalP2pMessageReceived);
  connect(worker, &CModelMqttWorker::signalDeviceOnlineStateChanged, hub,
          &CMsgForwardCenter::signalDeviceOnlineStateChanged);
  connect(worker, &CModelMqttWorker::signalDeviceInfoChanged, hub, &CMsgForwardCenter::signalDeviceInfoChanged);
  connect(worker, &CModelMqttWorker::signalUserExchangePassword, hub,
          &CMsgForwardCenter::signalUserExchangePassword);
  connect(worker, &CModelMqttWorker::signalGetNativeDevInfoFromMqtt, hub,
          &CMsgForwardCenter::signalGetNativeDevInfoFromMqtt);
  connect(worker, &CModelMqttWorker::signalUserLoginListChanged, hub, &CMsgForwardCenter::signalUserLoginListChanged);
  connect(worker, &CModelMqttWorker::signalUserLogoutCommand, hub, &CMsgForwardCenter::signalUserLogoutCommand);
  connect(worker, &CModelMqttWorker::signalMqttUserNotify, hub, &CMsgForwardCenter::signalMqttUserNotify);
  connect(worker, &CModelMqttWorker::signalMqttUserAdNotify, m_mainWindow, &MainWindow::slot_mqtt_user_ad_notify);
  connect(hub, &CMsgForwardCenter::signalQuitMqttConnect, worker, &CModelMqttWorker::slot_quit);
  connect(hub, &CMsgForwardCenter::signalUserExchangePassword, m_mainWindow,
          &MainWindow::slot_user_exchange_password);
  connect(worker, &CModelMqttWorker::signalUserLogoutCommand, m_mainWindow, &MainWindow::slot_user_logout_command);
  connect(m_mainWindow, &MainWindow::signalReconnectMqtt, worker, &CModelMqttWorker::slot_mqtt_reconnect);
  m_mainWindow->connectDeviceCodeErrorSignal(worker, SIGNAL(signalGetDeviceCodeError(int, QString)));

  auto* thread = new QThread();
  thread->setObjectName(QStringLiteral("MqttWorkerThread"));
  connect(thread, &QThread::started, worker, &CModelMqttWorker::slot_work);
  connect(thread, &QThread::finished, worker, &QObject::deleteLater);
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  connect(worker, &CModelMqttWorker::signalQuit, thread, &QThread::quit, Qt::DirectConnection);
  worker->moveToThread(thread);
  m_worker = worker;
  m_thread = thread;
  thread->start(QThread::InheritPriority);
}

void MainWindowMqttController::stop() {
  if (m_worker == nullptr && m_thread == nullptr) return;
  // The worker lives until its thread has finished, which needs the quit below: the flag
  // is set while it surely exists, and lets a running registration or pause give up.
  m_worker->requestStop();
  emit m_mainWindow->signalQuitMqttConnect();
  if (m_thread->isRunning()) {
    m_thread->quit();
    if (!m_thread->wait(kStopWaitMs)) {
      LOG(WARNING) << "MQTT worker thread still running after " << kStopWaitMs << " ms";
      m_lingeringThread = m_thread;
    }
  }
  m_worker = nullptr;
  m_thread = nullptr;
}

void MainWindowMqttController::slot_mqtt_device_info_update(CRemoteDevice device) {
  LOG(DEBUG) << "获取到主机唯一标识码为为：" << device.connectionCode.toStdString();
  m_mainWindow->setBottomConnectionCode(device.connectionCode);
  if (!device.connectionCode.isEmpty()) {
    setNativeDeviceConnectionCode(device.connectionCode);
    Settings::instance()->setQRCode(device.connectionCode);
  }
  CRemoteDeviceMgr* devices = CRemoteDeviceMgr::getInstance();
  CRemoteDevice known;
  if (devices->getNativeDevInfo(known)) {
    devices->updateNativeDevInfo(device);
    return;
  }
  if (device.connectSessionId.isEmpty()) {
    device.connectSessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  }
  device.isOnline = true;
  devices->addDevice(device);
  m_mainWindow->initializeUserLoginAfterNativeDeviceReady();
  m_mainWindow->onNativeDeviceReadyFromMqtt();
}

void MainWindowMqttController::slot_user_logout_command(const QString& text) {
  LOG(INFO) << "slot_user_logout_command " << text.toStdString();
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  const QJsonValue logout = document.object().value(QStringLiteral("logout"));
  if (!document.isObject() || logout.isUndefined()) return;
  const QJsonObject command = logout.toObject();
  const QJsonValue keys = command.value(QStringLiteral("command"));
  if (!keys.isArray()) return;
  bool matched = false;
  for (const QJsonValue& element : keys.toArray()) {
    const QString key = element.toObject().value(QStringLiteral("key")).toString();
    if (element.isObject() && (key == QLatin1String("LOGOUT") || key == QLatin1String("UNAUTOLOGIN"))) {
      matched = true;
      break;
    }
  }
  if (!matched) return;
  const int action = command.value(QStringLiteral("action")).toInt(0);
  LOG(INFO) << " action " << action;
  if (action == 0) return;
  Settings* settings = Settings::instance();
  settings->setUserNameOrPwd(QString(), QString());
  settings->setCurLoginUserToken(QString(), 0);
  m_mainWindow->requestUserLogoutFromMqtt(false);
}

void MainWindowMqttController::slot_netScreenCastAuthTrustMessage(
    CRemoteDevice device, proto::internal::RequestEvent event,
    std::function<void(proto::internal::RequestResult)> answer) {
  m_castAuthController->slot_netScreenCastAuthTrustMessage(std::move(device), std::move(event), std::move(answer));
}

void MainWindowMqttController::slot_mqtt_connected() { m_stateController->slot_mqtt_connected(); }
void MainWindowMqttController::slot_mqtt_disconnected() { m_stateController->slot_mqtt_disconnected(); }
void MainWindowMqttController::slot_mqtt_err(int code, const QString& text) {
  m_stateController->slot_mqtt_err(code, text);
}
void MainWindowMqttController::slot_mqtt_connect_step_changed(int step) {
  m_stateController->slot_mqtt_connect_step_changed(step);
}
void MainWindowMqttController::showMqttFirstErrorMsgTips() { m_stateController->showMqttFirstErrorMsgTips(); }

void MainWindowMqttController::setMqttOnlineState(bool online) { m_mainWindow->setMqttOnlineState(online); }
void MainWindowMqttController::showMqttConnectingStatus(const QString& text) {
  m_mainWindow->showMqttConnectingStatus(text);
}
void MainWindowMqttController::showMqttConnectedStatus() { m_mainWindow->showMqttConnectedStatus(); }
void MainWindowMqttController::showMqttDisconnectedStatus(const QString& text) {
  m_mainWindow->showMqttDisconnectedStatus(text);
}
void MainWindowMqttController::showMqttConnectionErrorStatus(const QString& text) {
  m_mainWindow->showMqttConnectionErrorStatus(text);
}
