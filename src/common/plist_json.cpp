#include "common/plist_json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using MallocPtr = std::unique_ptr<T, FreeDeleter>;

// Property list dates count seconds from 2001-01-01 UTC.
constexpr qint64 kPlistEpochSecs = 978307200;

}  // namespace

QJsonValue plistToJson(plist_t node) {
  if (!node) return QJsonValue();
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    case PLIST_UINT: {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return static_cast<qint64>(value);
    }
    case PLIST_UID: {
      uint64_t value = 0;
      plist_get_uid_val(node, &value);
      return static_cast<qint64>(value);
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return value;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      char* raw = nullptr;
      if (plist_get_node_type(node) == PLIST_STRING) {
        plist_get_string_val(node, &raw);
      } else {
        plist_get_key_val(node, &raw);
      }
      const MallocPtr<char> text(raw);
      return QString::fromUtf8(text ? text.get() : "");
    }
    case PLIST_DATA: {
      char* raw = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &raw, &length);
      const MallocPtr<char> data(raw);
      return QString::fromLatin1(
          QByteArray(data.get(), static_cast<qsizetype>(length)).toBase64());
    }
    case PLIST_DATE: {
      int32_t seconds = 0;
      int32_t microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      const QDateTime time = QDateTime::fromMSecsSinceEpoch(
          (kPlistEpochSecs + seconds) * 1000 + microseconds / 1000, QTimeZone::utc());
      return time.toString(Qt::ISODateWithMs);
    }
    case PLIST_ARRAY: {
      QJsonArray array;
      const uint32_t size = plist_array_get_size(node);
      for (uint32_t i = 0; i < size; ++i) array.append(plistToJson(plist_array_get_item(node, i)));
      return array;
    }
    case PLIST_DICT: {
      QJsonObject object;
      plist_dict_iter rawIter = nullptr;
      plist_dict_new_iter(node, &rawIter);
      const MallocPtr<void> iter(rawIter);
      for (;;) {
        char* rawKey = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, rawIter, &rawKey, &value);
        const MallocPtr<char> key(rawKey);
        if (!key) break;
        object.insert(QString::fromUtf8(key.get()), plistToJson(value));
      }
      return object;
    }
    default:
      return QJsonValue();
  }
}
