// The messaging worker: registers this computer with the device service, keeps the
// connection to the broker the service names and turns incoming messages into signals.
// It lives on a thread of its own; every slot runs there.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>

#include "device/remote_device.h"
#include "network/mqtt_client.h"

class CModelMqttWorker : public QObject {
  Q_OBJECT

 public:
  // What the device service's registration reply says about the broker. The user name and
  // password are secrets: they are never logged.
  struct Registration {
    int qos = 0;
    bool cleanSession = true;
    QByteArray clientId;
    QByteArray endPoint;
    QString parentTopic;
    QStringList mq4IotTopic;
    int port = 0;
    QByteArray username;
    QByteArray password;
  };

  // The broker ports the service may name: the first asks for TLS.
  struct BrokerPorts {
    int tls = 8883;
    int plain = 1883;
  };

  CModelMqttWorker();
  ~CModelMqttWorker() override;

  // Process-wide knobs; tests shorten the retry unit and put the loopback broker's port in
  // place of the plain one. Set them before a worker starts.
  static void setRetryUnit(std::chrono::milliseconds unit);
  static void setBrokerPorts(BrokerPorts ports);

  // Asks a running registration or pause to give up as soon as it can. Any thread.
  void requestStop() { stopRequested = true; }

 public slots:
  void slot_quit();
  void slot_work();
  void slot_mqtt_send_message(QString clientId, QString message);
  void slot_mqtt_reconnect();

 signals:
  void signalConnected();
  void signalDisconnect();
  void signalErr(int err, QString msg);
  void signalGetDeviceCodeError(int err, QString msg);
  void signalDeviceOnlineStateChanged(CRemoteDevice device, bool online);
  void signalDeviceInfoChanged(CRemoteDevice device);
  void signalUserExchangePassword(int action);
  void signalQuit();
  void signalGetNativeDevInfoFromMqtt(CRemoteDevice dev);
  void signalP2pMessageReceived(QString sourceCode, QString sourceClientId, QString msg);
  void signalConnectStepChanged(int step);
  void signalUserLogoutCommand(QString command);
  void signalUserLoginListChanged(int action);
  void signalMqttUserNotify(QString notifyJson);
  void signalMqttUserAdNotify(QString notifyJson);

 private:
  bool registerDevice(int& error, QString& message);
  void failCycle(int error, const QString& message, bool deviceCode);
  void scheduleRetry();
  void dropClient();
  // Sleeps up to `duration`, waking early when a stop is requested.
  void pause(std::chrono::milliseconds duration);
  void onStateChanged(CMqttClient::ClientState state);
  void onError(int error);
  void onMessage(const QByteArray& message, const QString& topic);

  QPointer<CMqttClient> client;
  Registration registration;
  CRemoteDevice nativeDevice;
  int keepAliveInterval = 30;
  int retryCount = 0;
  bool suppressRetry = false;
  std::atomic<bool> stopRequested{false};
};
