#include "services/cast_screen_service_common/ios_device_resolution_table.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

#include <mutex>

#include "base/log_msg.h"
#include "config/lang_mgr.h"

namespace {

constexpr const char* kBuiltInTable = ":/resource/res/misc/devices_table.txt";
constexpr int kConnectTimeoutMs = 5000;
constexpr int kStallTimeoutMs = 10000;

struct Table {
  std::mutex mutex;
  QMap<QString, QSize> sizes;  // mutex
  bool loaded = false;         // mutex
};

Table& table() {
  static Table instance;
  return instance;
}

// The rows of one candidate text; false when it is not a usable table.
bool parseTable(const QByteArray& text, QMap<QString, QSize>* sizes) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
  const QJsonArray rows = document.object().value(QLatin1String("cpus")).toArray();
  if (rows.isEmpty()) return false;
  static const QRegularExpression separator(QStringLiteral("[xX]"));
  for (const QJsonValue& row : rows) {
    const QJsonObject object = row.toObject();
    const QString key = object.value(QLatin1String("productType")).toString();
    const QStringList parts =
        object.value(QLatin1String("resolution")).toString().split(separator, Qt::SkipEmptyParts);
    if (parts.size() != 2) continue;
    sizes->insert(key, QSize(parts[0].trimmed().toInt(), parts[1].trimmed().toInt()));
  }
  return true;
}

// Fills the table from the first usable candidate: the published text, then the built-in one.
void loadTableLocked(Table& t, const QByteArray& published);

// The published table's text; empty after a failure, which is logged.
QByteArray downloadPublishedTable(const QUrl& address) {
  QNetworkAccessManager network;
  QNetworkRequest request(address);
  // Redirects are followed, but never from an encrypted address to a clear one.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(kStallTimeoutMs);
  QNetworkReply* reply = network.get(request);
  QEventLoop loop;
  QTimer connectGuard;
  connectGuard.setSingleShot(true);
  QObject::connect(&connectGuard, &QTimer::timeout, reply, &QNetworkReply::abort);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &connectGuard, &QTimer::stop);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  connectGuard.start(kConnectTimeoutMs);
  if (!reply->isFinished()) loop.exec();
  QByteArray body;
  if (reply->error() == QNetworkReply::NoError) {
    body = reply->readAll();
  } else {
    LOG(ERROR) << "download iOS model table failed" << address.toString().toStdString()
               << reply->errorString().toStdString();
  }
  delete reply;
  return body;
}

}  // namespace

QUrl publishedIosDeviceTableAddress() {
  const QUrl address(CLangMgr::getIosDeviceInfoUrl());
  const QString host = address.host();
  if (!address.isValid() || host.isEmpty() || host == QLatin1String("invalid") ||
      host.endsWith(QLatin1String(".invalid"))) {
    return {};
  }
  return address;
}

void loadIosDeviceResolutionTable() { loadIosDeviceResolutionTableFrom(publishedIosDeviceTableAddress()); }

void loadIosDeviceResolutionTableFrom(const QUrl& address) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  if (t.loaded) return;
  const QByteArray published = address.isEmpty() ? QByteArray() : downloadPublishedTable(address);
  loadTableLocked(t, published);
}

void loadIosDeviceResolutionTable(const QByteArray& published) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  if (t.loaded) return;
  loadTableLocked(t, published);
}

namespace {

void loadTableLocked(Table& t, const QByteArray& published) {
  QFile builtIn(QString::fromLatin1(kBuiltInTable));
  const QByteArray builtInText = builtIn.open(QIODevice::ReadOnly) ? builtIn.readAll() : QByteArray();
  for (const QByteArray& candidate : {published, builtInText}) {
    QMap<QString, QSize> sizes;
    if (parseTable(candidate, &sizes)) {
      t.sizes = sizes;
      break;
    }
  }
  t.loaded = true;
}

}  // namespace

QSize iosDeviceResolutionForModel(const QString& model) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  return t.loaded ? t.sizes.value(model, QSize(-1, -1)) : QSize(-1, -1);
}

void resetIosDeviceResolutionTableForTesting() {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  t.sizes.clear();
  t.loaded = false;
}
