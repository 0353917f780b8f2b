#include "UI/controllers/main_window_mqtt_state_controller.h"

#include <QCoreApplication>
#include <QDebug>

#include "UI/controllers/main_window_mqtt_controller.h"
#include "base/log_msg.h"
#include "common/error_texts.h"
#include "config/lang_mgr.h"
#include "controlUI/message_box_exs.h"
#include "network/mqtt_state.h"

namespace {

constexpr unsigned int kRedCrossStandardBody = 0x30000001;
constexpr unsigned int kOneButton = 1;
constexpr int kMessagingErrorCategory = 6;

QString translated(const char* text) { return QCoreApplication::translate("MainWindowMqttStateController", text); }

}  // namespace

MainWindowMqttStateController::MainWindowMqttStateController(MainWindowMqttController* owner, QObject* parent)
    : QObject(parent), m_owner(owner) {}

QString MainWindowMqttStateController::tipTitle() { return translated("提示"); }

QString MainWindowMqttStateController::tipMessage() {
  return translated("连接服务器失败，云投屏功能将无法正常使用，请保持服务器正常连接后使用云投屏");
}

void MainWindowMqttStateController::slot_mqtt_connected() {
  LOG(DEBUG) << "MQTT 连接成功";
  m_owner->setMqttOnlineState(true);
  g_MqttOnline = true;
  g_MqttError = 0;
  if (!m_tipShowing) return;
  QWidget* window = m_owner->windowWidget();
  if (window == nullptr) return;
  for (QMessageBoxExs* box : window->findChildren<QMessageBoxExs*>()) {
    if (box->titleString() != tipTitle() || box->messageString() != tipMessage()) continue;
    // The connection is back: the tip closes by itself and may show again next time.
    m_tipArmed = true;
    m_tipShowing = false;
    box->close();
    qDebug() << "slot_mqtt_connected" << "mqtt 恢复了，检测到存在断开提示弹窗，自动关闭，下次断开还会弹出";
    break;
  }
}

void MainWindowMqttStateController::slot_mqtt_disconnected() {
  LOG(DEBUG) << "MQTT 连接断开";
  m_owner->setMqttOnlineState(false);
  g_MqttOnline = false;
}

void MainWindowMqttStateController::slot_mqtt_err(int code, const QString& text) {
  g_MqttError = code;
  LOG(ERROR) << "MQTT connect failed, errCode " << code << " ,errMsg： " << text.toStdString() << " ";
  showMqttFirstErrorMsgTips();
}

void MainWindowMqttStateController::showMqttFirstErrorMsgTips() {
  if (!m_tipArmed || m_tipShowing) return;
  m_tipShowing = true;
  qDebug() << "showMqttFirstErrorMsgTips" << "mqtt 断开了，提示弹窗";
  QMessageBoxExs::createWithLink(m_owner->windowWidget(), tipMessage(), tipTitle(), kRedCrossStandardBody,
                                 kOneButton, translated("查看教程"), CLangMgr::getNetworkConfigTuoriaUrl(), translated("确定"),
                                 QStringLiteral("取消"), QString(), false);
  // Still showing here means the user closed it; the reconnection path clears the flag first.
  if (m_tipShowing) m_tipArmed = false;
  m_tipShowing = false;
}

void MainWindowMqttStateController::slot_mqtt_connect_step_changed(int step) {
  switch (step) {
    case 0:
      m_owner->showMqttConnectingStatus(translated("正在连接服务器"));
      break;
    case 1:
      m_owner->showMqttConnectingStatus(translated("正在重新连接服务器"));
      break;
    case 2:
      m_owner->showMqttConnectedStatus();
      break;
    case 3:
      m_owner->showMqttDisconnectedStatus(translated("连接服务器失败，请重连"));
      break;
    case 4:
      m_owner->showMqttConnectionErrorStatus(
          translated("连接服务器失败") + QStringLiteral("(%1)").arg(convertErrorCodeToDisplay(g_MqttError, kMessagingErrorCategory)));
      break;
    default:
      break;
  }
}
