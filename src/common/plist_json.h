#ifndef ZEPH_COMMON_PLIST_JSON_H
#define ZEPH_COMMON_PLIST_JSON_H

#include <QJsonValue>

#include <plist/plist.h>

// A property list node as JSON: dictionaries as objects, arrays as arrays, data as Base64
// text, dates as ISO 8601 text (UTC), UIDs as numbers. Null for a null node.
QJsonValue plistToJson(plist_t node);

#endif  // ZEPH_COMMON_PLIST_JSON_H
