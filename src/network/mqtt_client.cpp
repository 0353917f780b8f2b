#include "network/mqtt_client.h"

#include <mosquitto.h>

#include <mutex>

namespace {

void initialiseLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
}

constexpr char kSystemCertificates[] = "/etc/ssl/certs";

}  // namespace

CMqttClient::CMqttClient(QObject* parent) : QObject(parent) { initialiseLibrary(); }

CMqttClient::~CMqttClient() {
  closing = true;
  stopLoop();
  if (handle != nullptr) mosquitto_destroy(handle);
}

void CMqttClient::stopLoop() {
  if (handle == nullptr || !loopRunning) return;
  mosquitto_disconnect(handle);
  mosquitto_loop_stop(handle, false);  // the loop ends once it sees the disconnect
  loopRunning = false;
}

void CMqttClient::connectToHost() { start(false); }
void CMqttClient::connectToHostEncrypted() { start(true); }

void CMqttClient::start(bool encrypted) {
  stopLoop();
  if (handle != nullptr) mosquitto_destroy(handle);
  const QByteArray id = clientId;
  handle = mosquitto_new(id.isEmpty() ? nullptr : id.constData(), id.isEmpty() ? true : cleanSession, this);
  if (handle == nullptr) {
    fail(MOSQ_ERR_NOMEM);
    return;
  }
  mosquitto_int_option(handle, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  mosquitto_connect_callback_set(handle, &CMqttClient::onConnect);
  mosquitto_disconnect_callback_set(handle, &CMqttClient::onDisconnect);
  mosquitto_message_callback_set(handle, &CMqttClient::onMessage);
  if (!username.isEmpty()) {
    const int rc = mosquitto_username_pw_set(handle, username.constData(),
                                             password.isEmpty() ? nullptr : password.constData());
    if (rc != MOSQ_ERR_SUCCESS) {
      fail(rc);
      return;
    }
  }
  if (encrypted) {
    const int rc = mosquitto_tls_set(handle, nullptr, kSystemCertificates, nullptr, nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
      fail(rc);  // never on in clear text instead
      return;
    }
  }
  setState(Connecting);
  const int rc = mosquitto_connect(handle, hostname.toUtf8().constData(), port, keepAlive);
  if (rc != MOSQ_ERR_SUCCESS) {
    fail(rc);
    return;
  }
  const int loop = mosquitto_loop_start(handle);
  if (loop != MOSQ_ERR_SUCCESS) {
    mosquitto_disconnect(handle);
    fail(loop);
    return;
  }
  loopRunning = true;
}

void CMqttClient::disconnectFromHost() {
  if (handle == nullptr) return;
  mosquitto_disconnect(handle);  // the loop thread reports the disconnection
}

bool CMqttClient::subscribe(const QString& filter, int qos) {
  if (handle == nullptr) return false;
  return mosquitto_subscribe(handle, nullptr, filter.toUtf8().constData(), qos) == MOSQ_ERR_SUCCESS;
}

bool CMqttClient::publish(const QString& topic, const QByteArray& payload, int qos, bool retain) {
  if (handle == nullptr) return false;
  return mosquitto_publish(handle, nullptr, topic.toUtf8().constData(), static_cast<int>(payload.size()),
                           payload.constData(), qos, retain) == MOSQ_ERR_SUCCESS;
}

void CMqttClient::setState(ClientState state) {
  currentState = state;
  if (!closing) emit stateChanged(state);
}

void CMqttClient::fail(int error) {
  if (!closing) emit errorChanged(error);
  setState(Disconnected);
}

// The callbacks run on libmosquitto's loop thread.
void CMqttClient::onConnect(mosquitto* /*handle*/, void* self, int result) {
  auto* client = static_cast<CMqttClient*>(self);
  if (result == 0) {
    client->setState(Connected);
  } else {
    if (!client->closing) emit client->errorChanged(result);
    mosquitto_disconnect(client->handle);  // refused: no automatic reconnection
  }
}

void CMqttClient::onDisconnect(mosquitto* handle, void* self, int /*result*/) {
  auto* client = static_cast<CMqttClient*>(self);
  // Stop libmosquitto's own reconnection: whoever owns the client decides when to retry.
  mosquitto_disconnect(handle);
  client->currentState = Disconnected;
  if (client->closing) return;
  emit client->disconnected();
  emit client->stateChanged(Disconnected);
}

void CMqttClient::onMessage(mosquitto* /*handle*/, void* self, const mosquitto_message* message) {
  auto* client = static_cast<CMqttClient*>(self);
  if (client->closing || message == nullptr) return;
  emit client->messageReceived(
      QByteArray(static_cast<const char*>(message->payload), message->payloadlen),
      QString::fromUtf8(message->topic));
}
