#include "network/model_mqtt_worker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <mutex>

#include "base/aes_wrapper.h"
#include "base/log_msg.h"
#include "common/encrypt_rsa.h"
#include "common/text_encoders.h"
#include "common/web_request.h"
#include "device/random_string.h"

namespace {

constexpr char kRegisterEndpoint[] = "lumiray/getMqtt.xhtml?";
constexpr int kRegisterAttempts = 2;
constexpr int kTransportBase = 30000;
constexpr int kRefusalBase = 10000;
constexpr int kRestricted = 210010;  // the service restricts this computer: never retry

std::mutex g_knobsMutex;
std::chrono::milliseconds g_retryUnit = std::chrono::minutes(1);  // guarded by g_knobsMutex
CModelMqttWorker::BrokerPorts g_brokerPorts;                      // guarded by g_knobsMutex

std::chrono::milliseconds retryUnit() {
  std::lock_guard lock(g_knobsMutex);
  return g_retryUnit;
}

CModelMqttWorker::BrokerPorts brokerPorts() {
  std::lock_guard lock(g_knobsMutex);
  return g_brokerPorts;
}

QString compact(const QJsonValue& value) {
  return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// A device record from the "info" object of messages 3002 and 3003.
CRemoteDevice deviceFromMessage(const QJsonObject& root) {
  const QJsonObject info = root.value(QStringLiteral("info")).toObject();
  CRemoteDevice device;
  device.connectionCode = info.value(QStringLiteral("connectionCode")).toString();
  device.connectSessionId = info.value(QStringLiteral("connectSessionId")).toString();
  device.deviceName = info.value(QStringLiteral("deviceName")).toString();
  device.remark = info.value(QStringLiteral("remark")).toString();
  device.isBind = info.value(QStringLiteral("bind")).toInt() == 1;
  device.isOnline = root.value(QStringLiteral("online")).toInt() == 1;
  return device;
}

}  // namespace

CModelMqttWorker::CModelMqttWorker() = default;

CModelMqttWorker::~CModelMqttWorker() = default;

void CModelMqttWorker::setRetryUnit(std::chrono::milliseconds unit) {
  std::lock_guard lock(g_knobsMutex);
  g_retryUnit = unit;
}

void CModelMqttWorker::setBrokerPorts(BrokerPorts ports) {
  std::lock_guard lock(g_knobsMutex);
  g_brokerPorts = ports;
}

void CModelMqttWorker::pause(std::chrono::milliseconds duration) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!stopRequested && elapsed.elapsed() < duration.count()) QThread::msleep(20);
}

void CModelMqttWorker::slot_work() {
  LOG(DEBUG) << " MQ_INITLIZED! " << retryCount;
  if (stopRequested) return;
  if (client != nullptr && client->state() == CMqttClient::Connected) return;
  emit signalConnectStepChanged(retryCount == 0 ? 0 : 1);
  if (retryCount >= 30) retryCount = 0;

  nativeDevice = CRemoteDevice();
  nativeDevice.createNativaDevInfo();

  QElapsedTimer started;
  started.start();
  int error = 0;
  QString message;
  if (!registerDevice(error, message)) {
    if (stopRequested) return;
    if (started.elapsed() <= 2000) pause(std::chrono::seconds(1));
    failCycle(error, message, false);
    return;
  }
  emit signalGetNativeDevInfoFromMqtt(nativeDevice);

  const BrokerPorts ports = brokerPorts();
  if (registration.port != ports.tls && registration.port != ports.plain) {
    LOG(ERROR) << "client connect to a invalid port: " << registration.port;
    emit signalErr(-1, tr("服务器连接失败（参数错误）"));
    return;
  }
  if (client == nullptr) {
    client = new CMqttClient(this);
    connect(client, &CMqttClient::stateChanged, this, &CModelMqttWorker::onStateChanged);
    connect(client, &CMqttClient::errorChanged, this, &CModelMqttWorker::onError);
    connect(client, &CMqttClient::messageReceived, this, &CModelMqttWorker::onMessage);
  }
  client->setHostname(QString::fromUtf8(registration.endPoint));
  client->setPort(static_cast<std::uint16_t>(registration.port));
  client->setClientId(registration.clientId);
  client->setUsername(registration.username);
  client->setPassword(registration.password);
  client->setCleanSession(registration.cleanSession);
  client->setKeepAlive(keepAliveInterval);
  LOG(DEBUG) << "MQTT start connectToHost!   clientId = " << registration.clientId.toStdString();
  if (registration.port == ports.tls) {
    client->connectToHostEncrypted();
  } else {
    client->connectToHost();
  }
  LOG(DEBUG) << " MQ_INITLIZED!  end ";
}

bool CModelMqttWorker::registerDevice(int& error, QString& message) {
  error = 0;
  message.clear();
  QJsonObject parameters;
  parameters.insert(QStringLiteral("code"), nativeDevice.connectionCode);
  parameters.insert(QStringLiteral("timestamp"), QDateTime::currentSecsSinceEpoch());
  const std::string key = generateRandomString(32).toLower().toStdString();
  const RsaKey wrappingKey = EncryptRSA::createRSAWithAesPkeyDev();
  const std::string vsk = URLEncoder_B64_RSA(wrappingKey.get(), key.data(), static_cast<int>(key.size()));
  const std::string body = base::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(
      key, QJsonDocument(parameters).toJson(QJsonDocument::Indented).toStdString());

  std::string response;
  std::string transportError;
  int transportCode = 0;
  if (!curl_https_post(kRegisterEndpoint, body, response, transportCode, transportError, vsk,
                       kRegisterAttempts, stopRequested)) {
    LOG(ERROR) << "MqttWorker::register device http error: " << transportCode;
    error = transportCode + kTransportBase;
    message = QObject::tr("网络未连接，请检查您的网络或者本地防火墙");
    return false;
  }
  const QJsonDocument reply = QJsonDocument::fromJson(QByteArray::fromStdString(response));
  if (!reply.isObject()) {
    error = -1;
    message = QObject::tr("服务端返回值解析错误");
    return false;
  }
  const QJsonObject root = reply.object();
  const QJsonValue codeValue = root.value(QStringLiteral("code"));
  const int code = (codeValue.isUndefined() || codeValue.isNull()) ? -1 : codeValue.toInt();
  const QJsonValue data = root.value(QStringLiteral("data"));
  if (code != 0 || data.isUndefined() || data.isNull()) {
    message = root.value(QStringLiteral("msg")).toString();
    LOG(ERROR) << "register device http get receive msg: " << message.toStdString() << " code: " << code;
    error = code + kRefusalBase;
    return false;
  }
  const QByteArray encrypted = QUrl::fromPercentEncoding(data.toString().toUtf8()).toUtf8();
  const std::string decrypted = base::CAESWrapper::base64_aes_256_ecb_decrypt(key, encrypted.toStdString());
  const QJsonDocument dataDocument = QJsonDocument::fromJson(QByteArray::fromStdString(decrypted));
  if (!dataDocument.isObject()) {
    error = -1;
    message = QObject::tr("服务端返回值解析错误");
    return false;
  }
  const QJsonObject broker = dataDocument.object();
  registration.qos = broker.value(QStringLiteral("qos")).toInt();
  registration.cleanSession = broker.value(QStringLiteral("cleanSession")).toBool();
  registration.clientId = broker.value(QStringLiteral("clientId")).toString().toUtf8();
  registration.endPoint = broker.value(QStringLiteral("endPoint")).toString().toUtf8();
  registration.parentTopic = broker.value(QStringLiteral("parentTopic")).toString();
  const QString topics = broker.value(QStringLiteral("mq4IotTopic")).toString();
  if (!topics.isEmpty()) registration.mq4IotTopic = topics.split(QLatin1Char(';'));
  registration.port = broker.value(QStringLiteral("port")).toInt();
  registration.username = broker.value(QStringLiteral("username")).toString().toUtf8();
  registration.password = broker.value(QStringLiteral("password")).toString().toUtf8();
  const QJsonValue keepAlive = broker.value(QStringLiteral("keepAliveInterval"));
  if (!keepAlive.isUndefined() && !keepAlive.isNull()) keepAliveInterval = keepAlive.toInt();
  LOG(DEBUG) << " CModelMqttWorker::register_device Succed! " << "endPoint: "
             << registration.endPoint.toStdString();
  return true;
}

void CModelMqttWorker::failCycle(int error, const QString& message, bool deviceCode) {
  emit signalErr(error, message);
  if (deviceCode) emit signalGetDeviceCodeError(error, message);
  dropClient();
  emit signalConnectStepChanged(4);
  if (error != kRestricted) scheduleRetry();
}

void CModelMqttWorker::scheduleRetry() {
  if (stopRequested) return;
  ++retryCount;
  QTimer::singleShot(retryUnit() * retryCount, this, &CModelMqttWorker::slot_work);
}

void CModelMqttWorker::dropClient() {
  if (client == nullptr) return;
  client->deleteLater();
  client = nullptr;
}

void CModelMqttWorker::onStateChanged(CMqttClient::ClientState state) {
  LOG(INFO) << " MQ_STATE: " << static_cast<int>(state);
  if (sender() != client) return;  // a late report of a client already dropped
  if (state == CMqttClient::Connected) {
    retryCount = 0;
    suppressRetry = false;
    emit signalConnectStepChanged(2);
    emit signalConnected();
    for (const QString& topic : std::as_const(registration.mq4IotTopic)) client->subscribe(topic, 0);
    return;
  }
  if (state != CMqttClient::Disconnected) return;
  emit signalDisconnect();
  if (suppressRetry || client == nullptr || stopRequested) return;
  emit signalConnectStepChanged(3);
  LOG(WARNING) << "retry to connect mqtt：" << retryCount + 1;
  dropClient();
  scheduleRetry();
}

void CModelMqttWorker::onError(int error) {
  LOG(ERROR) << " MQ_ERROR: " << error;
  emit signalErr(error, tr("MQTT连接错误（错误码：%1）").arg(error));
}

void CModelMqttWorker::onMessage(const QByteArray& message, const QString& /*topic*/) {
  const QJsonDocument document = QJsonDocument::fromJson(message);
  if (!document.isObject()) return;
  const QJsonObject root = document.object();
  const QJsonValue type = root.value(QStringLiteral("msgType"));
  if (!type.isDouble()) return;
  const QJsonObject params = root.value(QStringLiteral("params")).toObject();
  switch (type.toInt()) {
    case 1006:
      if (root.value(QStringLiteral("params")).isObject()) emit signalMqttUserNotify(compact(params));
      break;
    case 1011:
      if (root.value(QStringLiteral("params")).isObject()) emit signalMqttUserAdNotify(compact(params));
      break;
    case 2000:
      if (root.value(QStringLiteral("params")).isObject())
        emit signalUserExchangePassword(params.value(QStringLiteral("action")).toInt());
      break;
    case 3002:
      if (root.value(QStringLiteral("info")).isObject()) {
        const CRemoteDevice device = deviceFromMessage(root);
        emit signalDeviceOnlineStateChanged(device, device.isOnline);
      }
      break;
    case 3003:
      if (root.value(QStringLiteral("info")).isObject()) emit signalDeviceInfoChanged(deviceFromMessage(root));
      break;
    case 3004:
      if (root.value(QStringLiteral("params")).isObject())
        emit signalUserLoginListChanged(params.value(QStringLiteral("action")).toInt());
      break;
    default:
      break;  // peer messages and unknown types are not this worker's yet
  }
}

void CModelMqttWorker::slot_mqtt_send_message(QString clientId, QString message) {
  if (clientId.isEmpty() || client == nullptr) return;
  QJsonObject envelope;
  envelope.insert(QStringLiteral("msgType"), 1100);
  envelope.insert(QStringLiteral("sourceCode"), nativeDevice.connectionCode);
  envelope.insert(QStringLiteral("clientId"), QString::fromUtf8(registration.clientId));
  envelope.insert(QStringLiteral("message"), message);
  client->publish(QStringLiteral("%1/p2p/%2").arg(registration.parentTopic, clientId),
                  QJsonDocument(envelope).toJson(QJsonDocument::Indented), 0, false);
}

void CModelMqttWorker::slot_mqtt_reconnect() {
  if (client != nullptr && client->state() == CMqttClient::Connected) client->disconnectFromHost();
  retryCount = 0;
  suppressRetry = true;
  dropClient();
  slot_work();
}

void CModelMqttWorker::slot_quit() {
  stopRequested = true;
  suppressRetry = true;
  if (client != nullptr && client->state() == CMqttClient::Connected) client->disconnectFromHost();
  LOG(DEBUG) << " signalQuit! ";
  emit signalQuit();
}
