// Owns the messaging worker's life: starts it on its own thread once the start-up checks
// are done, wires it to the message hub and the main window, and stops it at the final
// close. It also handles what the worker reports that belongs to the main window: this
// computer's device record and connection code and the remote sign-out command.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>

#include "device/remote_device.h"
#include "proto/internal.pb.h"

class CModelMqttWorker;
class MainWindow;
class MainWindowCastAuthController;
class MainWindowMqttStateController;
class QWidget;

class MainWindowMqttController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStopWaitMs = 1500;

  MainWindowMqttController(MainWindow* mainWindow, QObject* parent);
  // Joins a worker thread that outlived stop(), so no thread outlives the window.
  ~MainWindowMqttController() override;

  QWidget* windowWidget() const;
  MainWindowMqttStateController* stateController() const { return m_stateController; }
  bool workerRunning() const { return m_thread != nullptr; }
  QThread* workerThread() const { return m_thread; }

  void slot_computer_finish();
  void stop();

  void slot_mqtt_device_info_update(CRemoteDevice device);
  void slot_user_logout_command(const QString& text);
  void slot_receive_mqtt_p2p_message(const QString&, const QString&, const QString&) {}
  void slot_receive_mqtt_message(const QString&) {}
  void slot_netScreenCastAuthTrustMessage(CRemoteDevice device, proto::internal::RequestEvent event,
                                          std::function<void(proto::internal::RequestResult)> answer);

  // Connection events, passed to the state controller.
  void slot_mqtt_connected();
  void slot_mqtt_disconnected();
  void slot_mqtt_err(int code, const QString& text);
  void slot_mqtt_connect_step_changed(int step);
  void showMqttFirstErrorMsgTips();

  // What the state controller shows through the main window.
  void setMqttOnlineState(bool online);
  void showMqttConnectingStatus(const QString& text);
  void showMqttConnectedStatus();
  void showMqttDisconnectedStatus(const QString& text);
  void showMqttConnectionErrorStatus(const QString& text);

 private:
  MainWindow* m_mainWindow;
  QThread* m_thread = nullptr;
  CModelMqttWorker* m_worker = nullptr;
  MainWindowCastAuthController* m_castAuthController;
  MainWindowMqttStateController* m_stateController;
  // A worker thread that did not end within the stop wait; joined at destruction.
  QPointer<QThread> m_lingeringThread;
};
