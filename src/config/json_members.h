#ifndef ZEPH_CONFIG_JSON_MEMBERS_H
#define ZEPH_CONFIG_JSON_MEMBERS_H

#include <QString>

#include <json/value.h>

// Typed reads of one member of a JSON object that profiles and watermarks store. A member
// that is missing, null or of another type gives `fallback` (jsoncpp's own conversions
// would throw on a string where a number belongs).
int jsonMemberInt(const Json::Value& object, const char* key, int fallback);
bool jsonMemberBool(const Json::Value& object, const char* key, bool fallback);
QString jsonMemberString(const Json::Value& object, const char* key, const QString& fallback);

// Parses `text` as JSON into `value`; false on a syntax error.
bool parseJson(const QString& text, Json::Value& value);
// jsoncpp's styled text of the value.
QString styledJson(const Json::Value& value);

#endif  // ZEPH_CONFIG_JSON_MEMBERS_H
