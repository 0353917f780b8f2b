// Record profiles: each device's own recording choices, stored as JSON text in the group
// RecordSetting under a key made from the device identifier.
#include <QUrl>

#include <array>

#include "base/log_msg.h"
#include "config/json_members.h"
#include "config/settings.h"

namespace {

const QString kGroup = QStringLiteral("RecordSetting");

// The computer-wide keys of the group; no device key may take one of their names.
constexpr std::array kComputerWideKeys = {
    "clarityLevel",   "fpsLevel",     "recordSoundSource",  "microphone",
    "microphoneName", "recordFileSavePath", "fragmentStorage", "fragmentTime",
    "screenshotSavePath", "screenshotSaveType", "hideMouse"};

constexpr int kDefaultFrameRate = 20;

int planValueForFragmentTime(int fragmentTime) {
  return fragmentTime >= 1 && fragmentTime <= 3 ? fragmentTime * 900 + 900 : 900;
}

}  // namespace

// Identifiers come from peers: percent-encoding keeps "/" from nesting groups, and an
// identifier spelt like a computer-wide key gets its first character encoded as well, so
// no peer can overwrite that key.
QString Settings::recordProfileKey(const QString& deviceId) {
  QByteArray key = QUrl::toPercentEncoding(deviceId);
  for (const char* reserved : kComputerWideKeys) {
    if (key == reserved) {
      // Each key starts with a letter, so its code has two hexadecimal digits.
      key = '%' + QByteArray::number(static_cast<unsigned char>(key[0]), 16).toUpper() + key.mid(1);
      break;
    }
  }
  return QString::fromLatin1(key);
}

QString Settings::defualtRecordSetting() const {
  Json::Value profile(Json::objectValue);
  profile["ClarityLevel"] = getRecordSettingClarityLevel();
  profile["FPSLevel"] = getRecordSettingFPSLevel();
  profile["SoundSource"] = getRecordSettingRecordSoundSource();
  profile["MicrophoneName"] = getRecordSettingMicrophoneName().toStdString();
  profile["PlanEnabled"] = getRecordSettingFragmentStorage();
  profile["PlanType"] = 0;
  profile["FrameRate"] = kDefaultFrameRate;
  profile["PlanValue"] = planValueForFragmentTime(getRecordSettingFragmentTime());
  profile["FrameType"] = 0;
  return styledJson(profile);
}

bool Settings::readRecordProfile(const QString& deviceId, Json::Value& profile) const {
  const QString defaultProfile = defualtRecordSetting();
  const QString text = deviceId.isEmpty()
                           ? defaultProfile
                           : getConfigValueFromFile(kGroup, recordProfileKey(deviceId),
                                                    defaultProfile)
                                 .toString();
  if (parseJson(text, profile) && profile.isObject()) return true;
  LOG(WARNING) << "RecordSetting profile parse failed, id:" << deviceId.toStdString();
  return false;
}

bool Settings::updateRecordProfile(const QString& deviceId, const RecordProfileStep& step) {
  if (deviceId.isEmpty()) return false;
  Json::Value profile;
  if (!readRecordProfile(deviceId, profile)) {
    // A damaged profile would swallow every later change; start again from the default.
    profile = Json::Value();
    parseJson(defualtRecordSetting(), profile);
  }
  step(profile);
  setConfigValueToFileSilently(kGroup, recordProfileKey(deviceId), styledJson(profile));
  // The identifier, not the encoded key it is stored under, names the change.
  emit settingChanged(deviceId);
  return true;
}

namespace {

template <typename T, typename Read>
T profileMember(const Settings& settings, const QString& deviceId, T fallback, Read read) {
  Json::Value profile;
  if (!settings.readRecordProfile(deviceId, profile)) return fallback;
  return read(profile, fallback);
}

int intMember(const Settings& s, const QString& id, const char* key, int fallback) {
  return profileMember<int>(s, id, fallback, [key](const Json::Value& p, int f) {
    return jsonMemberInt(p, key, f);
  });
}

}  // namespace

int Settings::getRecordSettingClarityLevel(const QString& deviceId) const {
  return intMember(*this, deviceId, "ClarityLevel", 0);
}
void Settings::setRecordSettingClarityLevel(const QString& deviceId, int level) {
  updateRecordProfile(deviceId, [level](Json::Value& p) { p["ClarityLevel"] = level; });
}

int Settings::getRecordSettingFPSLevel(const QString& deviceId) const {
  return intMember(*this, deviceId, "FPSLevel", 0);
}
void Settings::setRecordSettingFPSLevel(const QString& deviceId, int level) {
  updateRecordProfile(deviceId, [level](Json::Value& p) { p["FPSLevel"] = level; });
}

int Settings::getRecordSettingRecordSoundSource(const QString& deviceId) const {
  return intMember(*this, deviceId, "SoundSource", 0);
}
void Settings::setRecordSettingRecordSoundSource(const QString& deviceId, int source) {
  updateRecordProfile(deviceId, [source](Json::Value& p) { p["SoundSource"] = source; });
}

int Settings::getRecordSettingMicrophone(const QString&) const { return 0; }
void Settings::setRecordSettingMicrophone(const QString&, int) {}

QString Settings::getRecordSettingMicrophoneName(const QString& deviceId) const {
  return profileMember<QString>(*this, deviceId, QString(),
                                [](const Json::Value& p, const QString& f) {
                                  return jsonMemberString(p, "MicrophoneName", f);
                                });
}
void Settings::setRecordSettingMicrophoneName(const QString& deviceId, const QString& name) {
  const std::string utf8 = name.toStdString();
  updateRecordProfile(deviceId, [&utf8](Json::Value& p) { p["MicrophoneName"] = utf8; });
}

bool Settings::getRecordSettingRecordPlanEnabled(const QString& deviceId) const {
  return profileMember<bool>(*this, deviceId, false, [](const Json::Value& p, bool f) {
    return jsonMemberBool(p, "PlanEnabled", f);
  });
}
void Settings::setRecordSettingRecordPlanEnabled(const QString& deviceId, bool on) {
  updateRecordProfile(deviceId, [on](Json::Value& p) { p["PlanEnabled"] = on; });
}

int Settings::getRecordSettingRecordPlanType(const QString& deviceId) const {
  return intMember(*this, deviceId, "PlanType", 0);
}
void Settings::setRecordSettingRecordPlanType(const QString& deviceId, int type) {
  updateRecordProfile(deviceId, [type](Json::Value& p) { p["PlanType"] = type; });
}

int Settings::getRecordSettingRecordPlanValue(const QString& deviceId) const {
  return intMember(*this, deviceId, "PlanValue", 0);
}
void Settings::setRecordSettingRecordPlanValue(const QString& deviceId, int value) {
  updateRecordProfile(deviceId, [value](Json::Value& p) { p["PlanValue"] = value; });
}

int Settings::getRecordSettingFrameRate(const QString& deviceId) const {
  return intMember(*this, deviceId, "FrameRate", kDefaultFrameRate);
}
void Settings::setRecordSettingFrameRate(const QString& deviceId, int rate) {
  updateRecordProfile(deviceId, [rate](Json::Value& p) { p["FrameRate"] = rate; });
}

int Settings::getRecordSettingFrameType(const QString& deviceId) const {
  return intMember(*this, deviceId, "FrameType", 0);
}
void Settings::setRecordSettingFrameType(const QString& deviceId, int type) {
  updateRecordProfile(deviceId, [type](Json::Value& p) { p["FrameType"] = type; });
}
