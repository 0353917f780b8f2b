#include "user/trust_list.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <json/json.h>

#include <optional>
#include <string>

#include "base/legacy_text_codecs.h"
#include "config/settings.h"
#include "network/msg_forward_center.h"

namespace {

// What reading the stored list found.
enum class ReadOutcome { kMissing, kRead, kUnreadable };

QString listFile() { return Settings::instance()->getTrustListFile(); }

std::string encodeId(const QString& id) {
  const QByteArray bytes = id.toUtf8();
  return base::URLEncoder_B64_3DES(std::string(), bytes.constData(), static_cast<int>(bytes.size()));
}

QString decodeId(const std::string& stored) {
  return QString::fromStdString(base::URLDecoder_B64_3DES(std::string(), stored));
}

QString stringMember(const Json::Value& object, const char* name) {
  const Json::Value& value = object[name];
  return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

template <typename Integer>
Integer integerMember(const Json::Value& object, const char* name) {
  const Json::Value& value = object[name];
  if (!value.isIntegral()) return 0;
  if constexpr (sizeof(Integer) == 8) {
    return static_cast<Integer>(value.asInt64());
  } else {
    return value.isInt() ? static_cast<Integer>(value.asInt()) : 0;
  }
}

// Reads the list. An empty or missing file is an empty list that may be written over; a file
// that cannot be opened or parsed, or holds something other than an array, is kUnreadable.
ReadOutcome readEntries(QList<TrustUserInfo>& list) {
  QFile file(listFile());
  if (!file.exists()) return ReadOutcome::kMissing;
  if (!file.open(QIODevice::ReadOnly)) return ReadOutcome::kUnreadable;
  const QByteArray text = file.readAll();
  if (text.isEmpty()) return ReadOutcome::kMissing;

  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.constData(), text.constData() + text.size(), &root, &errors)) {
    return ReadOutcome::kUnreadable;
  }
  if (!root.isNull() && !root.isArray()) return ReadOutcome::kUnreadable;
  for (const Json::Value& object : root) {
    if (!object.isObject()) return ReadOutcome::kUnreadable;
  }
  for (const Json::Value& object : root) {
    TrustUserInfo entry;
    entry.id = object["id"].isString() ? decodeId(object["id"].asString()) : QString();
    entry.phoneNumber = stringMember(object, "phoneNumber");
    entry.reMark = stringMember(object, "reMark");
    entry.trustTime = integerMember<int64_t>(object, "trustTime");
    entry.lastCastScreenTime = integerMember<int64_t>(object, "lastCastScreenTime");
    entry.lastCastScreenType = integerMember<int32_t>(object, "lastCastScreenType");
    list.append(entry);
  }
  return ReadOutcome::kRead;
}

qsizetype indexOf(const QList<TrustUserInfo>& list, const QString& id) {
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i].id == id) return i;
  }
  return -1;
}

void announce(const TrustUserInfo& entry, CMsgForwardCenter::TrustListChangedFlag flag) {
  emit CMsgForwardCenter::instance()->signalTrustUserChanged(entry, flag);
}

}  // namespace

bool readTrustInfo(QString& text) {
  QFile file(listFile());
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) return false;
  text = QString::fromUtf8(bytes);
  return true;
}

bool readTrustList(QList<TrustUserInfo>& list) {
  QList<TrustUserInfo> read;
  if (readEntries(read) != ReadOutcome::kRead) return false;
  list.append(read);
  return true;
}

bool writeTrustList(QList<TrustUserInfo>& list) {
  Json::Value root;  // null: the form of an empty list
  const int64_t now = QDateTime::currentSecsSinceEpoch();
  for (const TrustUserInfo& entry : list) {
    Json::Value object(Json::objectValue);
    object["id"] = encodeId(entry.id);
    object["phoneNumber"] = entry.phoneNumber.toStdString();
    object["reMark"] = entry.reMark.toStdString();
    object["trustTime"] = static_cast<Json::UInt64>(entry.trustTime == 0 ? now : entry.trustTime);
    object["lastCastScreenTime"] = static_cast<Json::UInt64>(entry.lastCastScreenTime);
    object["lastCastScreenType"] = entry.lastCastScreenType;
    root.append(object);
  }
  const std::string text = root.toStyledString();
  QSaveFile file(listFile());
  // Unbuffered, so that a failed write shows in write() itself: a buffered one that only
  // fails while flushing at commit() would still be committed.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const auto size = static_cast<qint64>(text.size());
  if (file.write(text.data(), size) != size) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool addTrustUser(TrustUserInfo& entry) {
  QList<TrustUserInfo> list;
  if (readEntries(list) == ReadOutcome::kUnreadable) return false;
  const qsizetype index = indexOf(list, entry.id);
  if (index >= 0) {
    list[index] = entry;
  } else {
    list.append(entry);
  }
  if (!writeTrustList(list)) return false;
  announce(entry, CMsgForwardCenter::TrustListAdd);
  return true;
}

bool updateTrustUser(const TrustUserInfo& entry) {
  QList<TrustUserInfo> list;
  if (readEntries(list) != ReadOutcome::kRead) return false;
  const qsizetype index = indexOf(list, entry.id);
  if (index < 0) return false;
  list[index] = entry;
  if (!writeTrustList(list)) return false;
  announce(entry, CMsgForwardCenter::TrustListUpdate);
  return true;
}

bool removeTrustUser(const TrustUserInfo& entry) {
  QList<TrustUserInfo> list;
  if (readEntries(list) != ReadOutcome::kRead) return false;
  const qsizetype index = indexOf(list, entry.id);
  if (index >= 0) list.removeAt(index);
  if (!writeTrustList(list)) return false;
  announce(entry, CMsgForwardCenter::TrustListRemove);
  return true;
}

bool getTrustUser(const QString& id, TrustUserInfo& entry) {
  QList<TrustUserInfo> list;
  if (readEntries(list) != ReadOutcome::kRead) return false;
  const qsizetype index = indexOf(list, id);
  if (index < 0) return false;
  entry = list[index];
  return true;
}
