#include "qtessella/CJsoncpp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <cwchar>
#include <memory>

namespace {

template <typename T>
struct JsonRead;

template <>
struct JsonRead<int> {
  static bool accepts(const Json::Value &v) { return v.isInt(); }
  static int read(const Json::Value &v) { return v.asInt(); }
};
template <>
struct JsonRead<unsigned int> {
  static bool accepts(const Json::Value &v) { return v.isUInt(); }
  static unsigned int read(const Json::Value &v) { return v.asUInt(); }
};
template <>
struct JsonRead<long long> {
  static bool accepts(const Json::Value &v) { return v.isInt64(); }
  static long long read(const Json::Value &v) { return v.asInt64(); }
};
template <>
struct JsonRead<unsigned long long> {
  static bool accepts(const Json::Value &v) { return v.isUInt64(); }
  static unsigned long long read(const Json::Value &v) { return v.asUInt64(); }
};
template <>
struct JsonRead<bool> {
  static bool accepts(const Json::Value &v) { return v.isBool(); }
  static bool read(const Json::Value &v) { return v.asBool(); }
};
template <>
struct JsonRead<float> {
  static bool accepts(const Json::Value &v) { return v.isDouble(); }
  static float read(const Json::Value &v) { return v.asFloat(); }
};
template <>
struct JsonRead<double> {
  static bool accepts(const Json::Value &v) { return v.isDouble(); }
  static double read(const Json::Value &v) { return v.asDouble(); }
};
template <>
struct JsonRead<std::string> {
  static bool accepts(const Json::Value &v) { return v.isString(); }
  static std::string read(const Json::Value &v) { return v.asString(); }
};

}  // namespace

bool CJsoncpp::sc_parseJson(const std::string &text, Json::Value &root) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
}

template <typename T>
bool CJsoncpp::sc_getJsonVal(Json::Value &root, T &out, const char *key, bool) {
  out = T{};
  // Member access on anything but null or an object throws inside jsoncpp.
  if (key == nullptr || !(root.isNull() || root.isObject())) return false;
  const Json::Value &member = root[key];
  if (member.isNull() || !JsonRead<T>::accepts(member)) return false;
  out = JsonRead<T>::read(member);
  return true;
}

template bool CJsoncpp::sc_getJsonVal<int>(Json::Value &, int &, const char *, bool);
template bool CJsoncpp::sc_getJsonVal<unsigned int>(Json::Value &, unsigned int &, const char *,
                                                    bool);
template bool CJsoncpp::sc_getJsonVal<long long>(Json::Value &, long long &, const char *, bool);
template bool CJsoncpp::sc_getJsonVal<unsigned long long>(Json::Value &, unsigned long long &,
                                                          const char *, bool);
template bool CJsoncpp::sc_getJsonVal<bool>(Json::Value &, bool &, const char *, bool);
template bool CJsoncpp::sc_getJsonVal<float>(Json::Value &, float &, const char *, bool);
template bool CJsoncpp::sc_getJsonVal<double>(Json::Value &, double &, const char *, bool);
template bool CJsoncpp::sc_getJsonVal<std::string>(Json::Value &, std::string &, const char *,
                                                   bool);

void usyshelper::copyTextToClipboard(const char *text) {
  if (QClipboard *clipboard = QGuiApplication::clipboard()) {
    clipboard->setText(QString::fromUtf8(text != nullptr ? text : ""), QClipboard::Clipboard);
  }
}

void usyshelper::copyTextToClipboard(const wchar_t *text) {
  if (QClipboard *clipboard = QGuiApplication::clipboard()) {
    const QString value = text != nullptr
                              ? QString::fromUcs4(reinterpret_cast<const char32_t *>(text),
                                                  static_cast<qsizetype>(std::wcslen(text)))
                              : QString();
    clipboard->setText(value, QClipboard::Clipboard);
  }
}
