// The older flat keys at the top level of ClientConfig.ini: recording options, thirteen
// shortcut keys and a live push address with the list file livelist.json.
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <array>

#include "config/settings.h"

namespace {

const QString kTop;  // the empty group

constexpr int kAlt = static_cast<int>(Qt::AltModifier);
constexpr int kControl = static_cast<int>(Qt::ControlModifier);

int shortcutDefault(const QString& key) {
  // "shortcutKey_1_<n>": Alt with digit n; "shortcutKey_2_<n>": Control with digit n.
  const int digit = key.back().digitValue();
  const int modifier = key.at(12) == QLatin1Char('1') ? kAlt : kControl;
  return modifier | (Qt::Key_0 + digit);
}

}  // namespace

int Settings::recordQuality() const {
  return getConfigValueFromFile(kTop, QStringLiteral("recordQuality"), 1).toInt();
}
void Settings::setRecordQuality(int level) {
  setConfigValueToFile(kTop, QStringLiteral("recordQuality"), level);
}

int Settings::recordFPS() const {
  return getConfigValueFromFile(kTop, QStringLiteral("recordFPS"), 0).toInt();
}
void Settings::setRecordFPS(int level) {
  setConfigValueToFile(kTop, QStringLiteral("recordFPS"), level);
}

bool Settings::recordRender() const {
  return getConfigValueFromFile(kTop, QStringLiteral("recordRender"), true).toBool();
}
void Settings::setRecordRender(bool on) {
  setConfigValueToFile(kTop, QStringLiteral("recordRender"), on);
}

int Settings::voiceType() const {
  return getConfigValueFromFile(kTop, QStringLiteral("voiceType"), 0).toInt();
}
void Settings::setVoiceType(int type, bool silent) {
  setConfigValueToFile(kTop, QStringLiteral("voiceType"), type, silent);
}

bool Settings::autoSplit() const {
  return getConfigValueFromFile(kTop, QStringLiteral("autoSplit"), false).toBool();
}
void Settings::setAutoSplit(bool on) { setConfigValueToFile(kTop, QStringLiteral("autoSplit"), on); }

int Settings::splitTime() const {
  return getConfigValueFromFile(kTop, QStringLiteral("splitTime"), 0).toInt();
}
void Settings::setSplitTime(int level) {
  setConfigValueToFile(kTop, QStringLiteral("splitTime"), level);
}

QString Settings::recordPath() const {
  return getConfigValueFromFile(kTop, QStringLiteral("recordPath"), defaultRecordPath()).toString();
}
void Settings::setRecordPath(const QString& path) {
  setConfigValueToFile(kTop, QStringLiteral("recordPath"), path);
}

int Settings::audioInputIndex() const {
  return getConfigValueFromFile(kTop, QStringLiteral("audioInputIndex"), 0).toInt();
}
void Settings::setAudioInputIndex(int index) {
  setConfigValueToFile(kTop, QStringLiteral("audioInputIndex"), index);
}

QString Settings::defaultRecordPath() const { return getConfigPath(); }

QStringList Settings::getRecordQualityStrs() {
  return {tr("普通1M"), tr("高清2M"), tr("蓝光4M"), tr("蓝光8M"), tr("原画录制")};
}
QStringList Settings::getRecordFpsStrs() { return {"25", "30"}; }
QStringList Settings::getVoiceTypeStrs() {
  return {tr("投屏音源"), tr("系统声音&麦克风"), tr("系统声音"), tr("麦克风"), tr("不录制声音")};
}
QStringList Settings::getSplitTimeStrs() { return {tr("15分钟"), tr("30分钟"), tr("1小时")}; }

int Settings::getRecordFPS() const { return recordFPS() == 1 ? 30 : 25; }

int Settings::getSplitTime() const {
  switch (splitTime()) {
    case 1: return 1'800'000;
    case 2: return 3'600'000;
    default: return 900'000;
  }
}

// ---- Shortcut keys: modifier bits OR-ed with the key code ----

#define ZEPH_FLAT_SHORTCUT(row_column)                                                   \
  int Settings::shortcutKey_##row_column() const {                                       \
    const QString key = QStringLiteral("shortcutKey_" #row_column);                      \
    return getConfigValueFromFile(kTop, key, shortcutDefault(key)).toInt();              \
  }                                                                                      \
  void Settings::setShortcutKey_##row_column(int key) {                                  \
    setConfigValueToFile(kTop, QStringLiteral("shortcutKey_" #row_column), key);         \
  }

ZEPH_FLAT_SHORTCUT(1_1)
ZEPH_FLAT_SHORTCUT(1_2)
ZEPH_FLAT_SHORTCUT(1_3)
ZEPH_FLAT_SHORTCUT(1_4)
ZEPH_FLAT_SHORTCUT(1_5)
ZEPH_FLAT_SHORTCUT(1_6)
ZEPH_FLAT_SHORTCUT(1_7)
ZEPH_FLAT_SHORTCUT(1_8)
ZEPH_FLAT_SHORTCUT(2_1)
ZEPH_FLAT_SHORTCUT(2_2)
ZEPH_FLAT_SHORTCUT(2_3)
ZEPH_FLAT_SHORTCUT(2_4)
ZEPH_FLAT_SHORTCUT(2_5)
#undef ZEPH_FLAT_SHORTCUT

// Every one of the thirteen keys counts, the eighth Alt key included: a key taken by any
// of them is taken.
bool Settings::containsShortcutKey(int key) const {
  using Getter = int (Settings::*)() const;
  static constexpr std::array<Getter, 13> kGetters = {
      &Settings::shortcutKey_1_1, &Settings::shortcutKey_1_2, &Settings::shortcutKey_1_3,
      &Settings::shortcutKey_1_4, &Settings::shortcutKey_1_5, &Settings::shortcutKey_1_6,
      &Settings::shortcutKey_1_7, &Settings::shortcutKey_1_8, &Settings::shortcutKey_2_1,
      &Settings::shortcutKey_2_2, &Settings::shortcutKey_2_3, &Settings::shortcutKey_2_4,
      &Settings::shortcutKey_2_5};
  for (const Getter getter : kGetters) {
    if ((this->*getter)() == key) return true;
  }
  return false;
}

// ---- Live push ----

QString Settings::liveUrl() const {
  return getConfigValueFromFile(kTop, QStringLiteral("liveUrl"), QString()).toString();
}
void Settings::setLiveUrl(const QString& url) {
  setConfigValueToFile(kTop, QStringLiteral("liveUrl"), url);
}

QString Settings::liveCode() const {
  return getConfigValueFromFile(kTop, QStringLiteral("liveCode"), QString()).toString();
}
void Settings::setLiveCode(const QString& code) {
  setConfigValueToFile(kTop, QStringLiteral("liveCode"), code);
}

QList<std::pair<QString, QString>> Settings::liveSettings() const {
  QList<std::pair<QString, QString>> pairs;
  QFile file(getLiveListJsonFile());
  if (!file.open(QIODevice::ReadOnly)) return pairs;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError) {
    qCritical() << "liveSettings" << error.errorString();
    return pairs;
  }
  for (const QJsonValue& element : document.array()) {
    const QJsonObject pair = element.toObject();
    pairs.append({pair.value(QStringLiteral("liveUrl")).toString(),
                  pair.value(QStringLiteral("liveCode")).toString()});
  }
  return pairs;
}

// The list holds stream keys: it is written owner-only and replaced in one step, so a
// failed write leaves the old list whole.
bool Settings::setLiveSettings(const QList<std::pair<QString, QString>>& settings) {
  QJsonArray array;
  for (const auto& [url, code] : settings) {
    array.append(QJsonObject{{QStringLiteral("liveUrl"), url}, {QStringLiteral("liveCode"), code}});
  }
  QSaveFile file(getLiveListJsonFile());
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    qWarning("Couldn't open save file.");
    return false;
  }
  file.write(QJsonDocument(array).toJson(QJsonDocument::Indented));
  if (!file.commit()) {
    qWarning("Couldn't open save file.");
    return false;
  }
  return true;
}
