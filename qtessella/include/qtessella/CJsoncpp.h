// JSON parsing with typed member reads, and the clipboard helper.
#pragma once

#include <json/json.h>

#include <string>

#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT CJsoncpp {
 public:
  static bool sc_parseJson(const std::string &text, Json::Value &root);

  // Reads member `key` of `root` as T. An absent member, a member of another type, or a root
  // that is not an object clear `out` and give false.
  template <typename T>
  static bool sc_getJsonVal(Json::Value &root, T &out, const char *key, bool unused = false);
};

extern template QTESSELLA_EXPORT bool CJsoncpp::sc_getJsonVal<int>(Json::Value &, int &,
                                                                     const char *, bool);
extern template QTESSELLA_EXPORT bool CJsoncpp::sc_getJsonVal<unsigned int>(Json::Value &,
                                                                              unsigned int &,
                                                                              const char *, bool);
extern template QTESSELLA_EXPORT bool CJsoncpp::sc_getJsonVal<long long>(Json::Value &,
                                                                           long long &,
                                                                           const char *, bool);
extern template QTESSELLA_EXPORT bool CJsoncpp::sc_getJsonVal<unsigned long long>(
    Json::Value &, unsigned long long &, const char *, bool);
extern template QTESSELLA_EXPORT bool CJsoncpp::sc_getJsonVal<bool>(Json::Value &, bool &,
                                                                      const char *, bool);
extern template QTESSELLA_EXPORT bool CJsoncpp::sc_getJsonVal<float>(Json::Value &, float &,
                                                                       const char *, bool);
extern template QTESSELLA_EXPORT bool CJsoncpp::sc_getJsonVal<double>(Json::Value &, double &,
                                                                        const char *, bool);
extern template QTESSELLA_EXPORT bool CJsoncpp::sc_getJsonVal<std::string>(Json::Value &,
                                                                             std::string &,
                                                                             const char *, bool);

class QTESSELLA_EXPORT usyshelper {
 public:
  static void copyTextToClipboard(const char *text);
  static void copyTextToClipboard(const wchar_t *text);
};
