// A small Qt-style MQTT 3.1.1 client over libmosquitto. libmosquitto runs the network loop
// on a thread of its own; its events come back as this object's signals, which reach
// receivers on other threads queued. The object itself is used from one thread.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

struct mosquitto;
struct mosquitto_message;

class CMqttClient : public QObject {
  Q_OBJECT

 public:
  enum ClientState { Disconnected = 0, Connecting = 1, Connected = 2 };
  Q_ENUM(ClientState)

  explicit CMqttClient(QObject* parent = nullptr);
  ~CMqttClient() override;
  CMqttClient(const CMqttClient&) = delete;
  CMqttClient& operator=(const CMqttClient&) = delete;

  void setHostname(const QString& host) { hostname = host; }
  void setPort(std::uint16_t value) { port = value; }
  void setClientId(const QByteArray& id) { clientId = id; }
  void setUsername(const QByteArray& name) { username = name; }
  void setPassword(const QByteArray& secret) { password = secret; }
  void setCleanSession(bool clean) { cleanSession = clean; }
  void setKeepAlive(int seconds) { keepAlive = seconds; }

  ClientState state() const { return currentState.load(); }

  // Starts a connection; the outcome arrives as stateChanged (and errorChanged on failure).
  // The encrypted form verifies the broker against the system's certificate authorities and
  // never falls back to clear text.
  void connectToHost();
  void connectToHostEncrypted();
  void disconnectFromHost();

  bool subscribe(const QString& filter, int qos);
  // False when the message could not be handed to the connection.
  bool publish(const QString& topic, const QByteArray& payload, int qos, bool retain);

 signals:
  void stateChanged(CMqttClient::ClientState state);
  // libmosquitto's error number (or the broker's refusal code).
  void errorChanged(int error);
  void disconnected();
  void messageReceived(QByteArray message, QString topic);

 private:
  static void onConnect(mosquitto* handle, void* self, int result);
  static void onDisconnect(mosquitto* handle, void* self, int result);
  static void onMessage(mosquitto* handle, void* self, const mosquitto_message* message);

  void start(bool encrypted);
  void setState(ClientState state);
  void fail(int error);
  void stopLoop();

  QString hostname;
  std::uint16_t port = 1883;
  QByteArray clientId;
  QByteArray username;
  QByteArray password;
  bool cleanSession = true;
  int keepAlive = 30;

  mosquitto* handle = nullptr;
  bool loopRunning = false;
  std::atomic<ClientState> currentState{Disconnected};
  std::atomic<bool> closing{false};  // no signals once the owner is tearing the client down
};
