#include "logger/WebLogger/log_worker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QThread>

#include <json/writer.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <utility>

#include "UI/login_list_count.h"
#include "common/encrypt_3des.h"
#include "common/utils.h"
#include "common/windows_stubs.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "device/native_ip_detail.h"
#include "device/random_string.h"
#include "device/remote_device_mgr.h"
#include "logger/WebLogger/curl_log_sender.h"
#include "user/current_user.h"
#include "main/client_version.h"

namespace {

constexpr int kEasyLogType = 38;
constexpr char kDefaultChannel[] = "700001";
constexpr int kTypeTextLength = 15;
constexpr std::int64_t kConnectTimeoutSeconds = 10;
constexpr std::int64_t kFirstUploadTimeoutSeconds = 20;
constexpr std::int64_t kLaterUploadTimeoutSeconds = 15;
// The final close gives pending uploads this long; the quit's hand-over waits no longer.
constexpr std::chrono::milliseconds kBlockingHandOverBound{1500};

std::atomic<bool> g_enabled{true};
std::atomic<bool> g_blocking{false};
std::atomic<int> g_uploadCount{0};

std::mutex g_channelLock;
QString g_channelCache;  // guarded by g_channelLock

std::mutex g_environmentLock;
QLogWorker::Environment g_environment;  // guarded by g_environmentLock

QLogWorker::Environment environment() {
  std::lock_guard lock(g_environmentLock);
  QLogWorker::Environment current = g_environment;
  if (current.channelFile.isEmpty()) {
    current.channelFile = QCoreApplication::applicationDirPath() + QStringLiteral("/source.dat");
  }
  if (!current.makeSender) {
    current.makeSender = [] { return std::make_unique<curllogSender>(g_enabled); };
  }
  return current;
}

Json::Value easyRecord(int menuId) {
  Json::Value record(Json::objectValue);
  record["type"] = kEasyLogType;
  record["menuid"] = menuId;
  return record;
}

void handToWorker(Json::Value record) { QLogWorker::getInstance()->emitEasyLog(std::move(record)); }

// One line of compact JSON, members in key order, as the log service reads it.
std::string compactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value) + "\n";
}

// The type in the upload address: a text's first 15 characters or an integer's digits.
bool typeText(const Json::Value& type, std::string& text) {
  if (type.isString()) {
    text = type.asString().substr(0, kTypeTextLength);
    return true;
  }
  if (type.type() == Json::intValue) {
    text = std::to_string(type.asInt64()).substr(0, kTypeTextLength);
    return true;
  }
  if (type.type() == Json::uintValue) {
    text = std::to_string(type.asUInt64()).substr(0, kTypeTextLength);
    return true;
  }
  return false;
}

}  // namespace

QString get_fmt_system_version() {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s_%d_%d", Utils::getSysVer().toUtf8().constData(), 0, 64);
  return QString::fromUtf8(buffer);
}

void QLogWorker::setEnvironment(Environment replacement) {
  std::lock_guard lock(g_environmentLock);
  g_environment = std::move(replacement);
}

QLogWorker* QLogWorker::getInstance() {
  static QLogWorker* const worker = new QLogWorker();  // lives until the process ends
  return worker;
}

QLogWorker::QLogWorker()
    : QObject(nullptr),
      m_pcIdentifier(Utils::getZephToolsGUID().mid(1, 36).toUtf8()),
      m_clientVersion(kClientVersion),
      m_systemVersion(get_fmt_system_version().toUtf8()),
      m_clientSession(generateRandomString(32).toUtf8()) {
  qRegisterMetaType<UsageRecord>();
  qRegisterMetaType<User>();
  connect(this, &QLogWorker::quitPrivate, this, &QLogWorker::slotQuitPrivate,
          Qt::QueuedConnection);
}

// ---- Builders ----

void QLogWorker::sendRoreRezovLog(int menuId) {
  if (!g_enabled) return;
  handToWorker(easyRecord(menuId));
}

void QLogWorker::sendRoreRezovLogWithMore(int menuId, const Json::Value& more) {
  if (!g_enabled) return;
  Json::Value record = more.isObject() ? more : Json::Value(Json::objectValue);
  record["type"] = kEasyLogType;
  record["menuid"] = menuId;
  handToWorker(std::move(record));
}

void QLogWorker::sendEasyResultLog(int menuId, int resultCode, const QString& resultMsg) {
  if (!g_enabled) return;
  Json::Value record = easyRecord(menuId);
  record["resultCode"] = resultCode;
  record["resultMsg"] = resultMsg.toStdString();
  handToWorker(std::move(record));
}

void QLogWorker::sendEasyResultLogWithMore(int menuId, int resultCode, const Json::Value& more) {
  if (!g_enabled) return;
  Json::Value record = easyRecord(menuId);
  record["resultCode"] = resultCode;
  record["resultMsg"] = "";
  if (more.isObject()) {
    for (const std::string& name : more.getMemberNames()) {
      if (!more[name].isObject()) record[name] = more[name];
    }
  }
  handToWorker(std::move(record));
}

void QLogWorker::sendUserActiveBeatLog() {
  Json::Value record = easyRecord(kUserActiveBeatId);
  record["currentTime"] = static_cast<Json::Int64>(QDateTime::currentSecsSinceEpoch());
  handToWorker(std::move(record));
}

void QLogWorker::sendUserUnActiveBeatLog() {}

void QLogWorker::sendLog(const Json::Value& record) {
  if (!g_enabled) return;
  handToWorker(record);
}

void QLogWorker::sendUserOperateLog(const Json::Value& record, const User& user) {
  if (!g_enabled) return;
  getInstance()->emitUserLog(record, user);
}

// ---- Hand-over ----

bool QLogWorker::threadTakesRecords() const {
  // Before the move the worker lives on the creating thread, which runs; a log thread
  // that has ended (or is gone) takes nothing more.
  const QThread* current = thread();
  return current != nullptr && current->isRunning();
}

QString QLogWorker::channelType() {
  std::lock_guard lock(g_channelLock);
  if (!g_channelCache.isEmpty()) return g_channelCache;
  QString channel = QString::fromLatin1(kDefaultChannel);
  QFile file(environment().channelFile);
  if (file.open(QIODevice::ReadOnly | QIODevice::Text) && file.size() > 0) {
    QString firstLine = QString::fromUtf8(file.readLine());
    while (firstLine.endsWith(QLatin1Char('\n')) || firstLine.endsWith(QLatin1Char('\r'))) {
      firstLine.chop(1);
    }
    g_channelCache = firstLine;
    channel = firstLine;
  }
  // A missing or empty file, or an empty first line, settles on the default for later
  // records: the file is read at most once.
  if (g_channelCache.isEmpty()) g_channelCache = QString::fromLatin1(kDefaultChannel);
  return channel;
}

void QLogWorker::emitEasyLog(Json::Value record) {
  // Members are added below, which jsoncpp refuses (by throwing) on anything but an object.
  if (!record.isObject() || !g_enabled) return;

  CRemoteDevice native;
  if (CRemoteDeviceMgr::getInstance()->getNativeDevInfo(native)) {
    std::lock_guard lock(m_deviceLock);
    m_device = native;
  }

  record["channelType"] = channelType().toStdString();
  record["userID"] = currentUserSnapshot().userId().toStdString();
  record["pcclient"] = "69";
  record["loginListCount"] = loginListCount();
  record["clientIpDetail"] = nativeDeviceIpDetail().toStdString();

  const Json::Value menu = record.get("menuid", Json::Value());
  const int menuId = menu.isInt() ? menu.asInt() : 0;
  if (menuId == kUserActiveBeatId || menuId == kLiveSoftwareId) {
    const auto& programs = liveBroadcastSoftwareList();
    for (auto it = programs.cbegin(); it != programs.cend(); ++it) {
      if (FindProcessEx(it.value().toStdWString().c_str()) > 0) {
        Json::Value entry(Json::objectValue);
        entry["name"] = it.key().toStdString();
        record["liveBroadCastSoftwareList"].append(entry);
      }
    }
  } else if (menuId == kOtherSoftwareId) {
    const auto& programs = otherSoftwareList();
    for (auto it = programs.cbegin(); it != programs.cend(); ++it) {
      Json::Value entry(Json::objectValue);
      entry["processName"] = it.key().toStdString();
      entry["productName"] = it.value().toStdString();
      record["otherSoftwareList"].append(entry);
    }
  }

  if (!threadTakesRecords()) return;
  // A worker on the calling thread could only handle the record after the wait.
  if (!g_blocking || thread() == QThread::currentThread()) {
    emit sinSendTextLog(UsageRecord(std::move(record)));
    return;
  }
  auto notice = std::make_shared<HandOverNotice>();
  // The record's last copy releases the wait; this thread keeps none.
  emit sinSendTextLogBlock(UsageRecord(std::move(record), notice));
  notice->waitFor(kBlockingHandOverBound);
}

void QLogWorker::emitUserLog(Json::Value record, const User& user) {
  if (record.isNull() || !threadTakesRecords()) return;
  emit signalSendUserOperateLog(UsageRecord(std::move(record)), user);
}

// ---- Log thread ----

void QLogWorker::slotProcessTextLog(const UsageRecord& usage) {
  if (!usage.json().isObject() || !g_enabled) return;
  Json::Value record = usage.json();
  if (record.get("type", Json::Value()).isNull()) return;

  CRemoteDevice device;
  {
    std::lock_guard lock(m_deviceLock);
    device = m_device;
  }
  if (device.connectionCode.isEmpty()) {
    device.createNativaDevInfo();
    std::lock_guard lock(m_deviceLock);
    m_device = device;
  }
  // Nothing leaves the computer before it has a connection code.
  if (device.connectionCode.isEmpty()) return;

  appendMechineInfo(record, &device);
  if (Settings::instance()->isDevelopBuild()) return;

  record["clientbit"] = "32";
  record["localDeviceInfo"]["pcguid"] = m_pcIdentifier.toStdString();
  record["localDeviceInfo"]["osversion"] = m_systemVersion.toStdString();
  record["clientSession"] = m_clientSession.toStdString();
  record["clientversion"] = m_clientVersion.toStdString();

  std::string type;
  if (!typeText(record.get("type", Json::Value()), type)) return;
  const std::string url = CLangMgr::getUrlLog() + type;
  const std::string json = compactJson(record);
  const std::string body =
      Encrypt3DES::URLEncoder_B64_3DES_Log(json.data(), static_cast<int>(json.size()));

  const std::unique_ptr<UsageLogSender> sender = environment().makeSender();
  const bool first = g_uploadCount.fetch_add(1) == 0;
  sender->setTimeOut(kConnectTimeoutSeconds,
                     first ? kFirstUploadTimeoutSeconds : kLaterUploadTimeoutSeconds);
  if (!sender->post(url, body.data(), body.size())) {
    qDebug().noquote() << QString::fromStdString(url)
                       << "ERROR: Unable to send web log! getLastError="
                       << QString::fromStdString(sender->lastError());
  }
}

void QLogWorker::slotQuitPrivate() {
  if (QThread* current = thread()) current->quit();
}

// ---- Switches ----

void QLogWorker::disable(bool off) { g_enabled = !off; }
bool QLogWorker::isEnabled() { return g_enabled; }
void QLogWorker::blockExec() { g_blocking = true; }
void QLogWorker::emitQuti() { emit getInstance()->quitPrivate(); }
