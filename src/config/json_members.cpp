#include "config/json_members.h"

#include <json/reader.h>

#include <memory>

namespace {
const Json::Value* member(const Json::Value& object, const char* key) {
  if (!object.isObject()) return nullptr;
  return object.find(key, key + std::char_traits<char>::length(key));
}
}  // namespace

int jsonMemberInt(const Json::Value& object, const char* key, int fallback) {
  const Json::Value* value = member(object, key);
  return value && value->isInt() ? value->asInt() : fallback;
}

bool jsonMemberBool(const Json::Value& object, const char* key, bool fallback) {
  const Json::Value* value = member(object, key);
  return value && value->isBool() ? value->asBool() : fallback;
}

QString jsonMemberString(const Json::Value& object, const char* key, const QString& fallback) {
  const Json::Value* value = member(object, key);
  return value && value->isString() ? QString::fromStdString(value->asString()) : fallback;
}

bool parseJson(const QString& text, Json::Value& value) {
  const std::string utf8 = text.toStdString();
  Json::CharReaderBuilder builder;
  builder["collectComments"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  return reader->parse(utf8.data(), utf8.data() + utf8.size(), &value, nullptr);
}

QString styledJson(const Json::Value& value) {
  return QString::fromStdString(value.toStyledString());
}
