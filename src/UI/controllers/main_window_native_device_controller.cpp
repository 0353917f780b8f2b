#include "UI/controllers/main_window_native_device_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSysInfo>

#include "UI/mainWindow/main_window.h"
#include "base/log_msg.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "device/remote_device_mgr.h"
#include "logger/WebLogger/log_worker.h"
#include "task/get_screen_castlane_info_task.h"
#include "main/client_version.h"

namespace {

// A text as a JSON string literal, quotes and escapes included.
QString jsonString(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

}  // namespace

MainWindowNativeDeviceController::MainWindowNativeDeviceController(MainWindow* mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow) {}

void MainWindowNativeDeviceController::initialize() {
  m_castCodeTimer.setInterval(kCastCodeRenewalMs);
  connect(&m_castCodeTimer, &QTimer::timeout, this, &MainWindowNativeDeviceController::GetScreenCastlaneInfo,
          Qt::UniqueConnection);
}

void MainWindowNativeDeviceController::slotCompleted() {
  m_mainWindow->startWiredCastManager();
  QLogWorker::sendUserActiveBeatLog();
  updateWirelessBroadcastContent();
  GetScreenCastlaneInfo();
}

void MainWindowNativeDeviceController::onNativeDeviceReadyFromMqtt() {
  m_mainWindow->updateReceiveCastQrCode();
  updateWirelessBroadcastContent();
  GetScreenCastlaneInfo();
  m_castCodeTimer.start();
  m_mainWindow->slot_timer_query_client_verify();
}

void MainWindowNativeDeviceController::GetScreenCastlaneInfo() {
  CRemoteDevice device;
  if (!CRemoteDeviceMgr::getInstance()->getNativeDevInfo(device)) {
    LOG(DEBUG) << "GetScreenCastlaneInfo:local device code is empty.";
    return;
  }
  const QString exchange = makeScreenCastExchangeJson();
  if (exchange.isEmpty()) {
    LOG(DEBUG) << "GetScreenCastlaneInfo:makeScreenCastExchangeJson() is empty.";
    return;
  }
  auto* task = new CTaskGetScreenCastlaneInfo(device, exchange);
  connect(task, &QThread::finished, task, &QObject::deleteLater);
  m_mainWindow->connectScreenCastlaneInfoTask(task);
  task->start();
}

QString MainWindowNativeDeviceController::makeScreenCastExchangeJson() const {
  CRemoteDevice device;
  if (!CRemoteDeviceMgr::getInstance()->getNativeDevInfo(device)) return QString();
  // The settings' name, else the host name followed by the product's name.
  QString machineName = Settings::instance()->getBaseSettingMachineName();
  if (machineName.isEmpty()) {
    machineName = QStringLiteral("%1-%2").arg(QSysInfo::machineHostName(), CLangMgr::getToolsName());
  }
  return QStringLiteral("{\"client_type\": \"ZephLumiray\",\"device_name\": %1,\"device_type\": %2,"
                        "\"device_id\": %3,\"ver\": \"%4\"}")
      .arg(jsonString(machineName), QString::number(device.platform), jsonString(device.connectionCode),
           QString::fromLatin1(kClientVersion));
}

void MainWindowNativeDeviceController::updateWirelessBroadcastContent() {
  const QString exchange = makeScreenCastExchangeJson();
  if (!exchange.isEmpty()) emit m_mainWindow->signalWirelessBroadcastDeviceInfo(exchange);
}

void MainWindowNativeDeviceController::updateUiBySettingChanged() { m_mainWindow->updateCastPrivacyModeDisplay(); }

void MainWindowNativeDeviceController::stop() { m_castCodeTimer.stop(); }
