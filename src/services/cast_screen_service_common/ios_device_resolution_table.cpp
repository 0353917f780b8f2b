#include "services/cast_screen_service_common/ios_device_resolution_table.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

#include <mutex>

namespace {

constexpr const char* kBuiltInTable = ":/resource/res/misc/devices_table.txt";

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

}  // namespace

void loadIosDeviceResolutionTable() { loadIosDeviceResolutionTable(QByteArray()); }

void loadIosDeviceResolutionTable(const QByteArray& published) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  if (t.loaded) return;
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
