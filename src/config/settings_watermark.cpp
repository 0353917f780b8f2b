// The global watermark (group WatermarkSetting, read through the cache) and each device's
// own watermark, the member "Watermark" of its record profile.
#include "base/log_msg.h"
#include "config/json_members.h"
#include "config/private_settings_file.h"
#include "config/settings.h"

namespace {

const QString kGroup = QStringLiteral("WatermarkSetting");
constexpr char kWatermarkMember[] = "Watermark";

// One field of the record with its key; the table keeps every pass in field order.
struct Field {
  const char* key;
  int WatermarkSetting::*intField = nullptr;
  bool WatermarkSetting::*boolField = nullptr;
  QString WatermarkSetting::*textField = nullptr;
};

constexpr Field intField(const char* key, int WatermarkSetting::*field) { return {key, field}; }
constexpr Field boolField(const char* key, bool WatermarkSetting::*field) {
  return {key, nullptr, field};
}
constexpr Field textField(const char* key, QString WatermarkSetting::*field) {
  return {key, nullptr, nullptr, field};
}

const Field kFields[] = {
    intField("mode", &WatermarkSetting::mode),
    intField("watermarkType", &WatermarkSetting::type),
    intField("showType", &WatermarkSetting::showType),
    intField("alphaValue", &WatermarkSetting::alphaValue),
    intField("alignmentH", &WatermarkSetting::alignmentH),
    intField("alignmentV", &WatermarkSetting::alignmentV),
    intField("positionX", &WatermarkSetting::positionX),
    intField("positionY", &WatermarkSetting::positionY),
    textField("watermarkText", &WatermarkSetting::watermarkText),
    intField("watermarkFontSize", &WatermarkSetting::watermarkFontSize),
    textField("watermarkColor", &WatermarkSetting::watermarkColor),
    boolField("bold", &WatermarkSetting::bold),
    boolField("italic", &WatermarkSetting::italic),
    boolField("underline", &WatermarkSetting::underline),
    intField("labelWidth", &WatermarkSetting::labelWidth),
    textField("watermarkImage", &WatermarkSetting::watermarkImage),
    intField("imageZoom", &WatermarkSetting::imageZoom),
};

QVariant fieldValue(const WatermarkSetting& setting, const Field& field) {
  if (field.intField) return setting.*field.intField;
  if (field.boolField) return setting.*field.boolField;
  return setting.*field.textField;
}

Json::Value toJson(const WatermarkSetting& setting) {
  Json::Value object(Json::objectValue);
  for (const Field& field : kFields) {
    if (field.intField) object[field.key] = setting.*field.intField;
    else if (field.boolField) object[field.key] = setting.*field.boolField;
    else object[field.key] = (setting.*field.textField).toStdString();
  }
  return object;
}

// Members missing from the object keep the record's defaults, never the global values.
WatermarkSetting fromJson(const Json::Value& object) {
  WatermarkSetting setting;
  for (const Field& field : kFields) {
    if (field.intField) {
      setting.*field.intField = jsonMemberInt(object, field.key, setting.*field.intField);
    } else if (field.boolField) {
      setting.*field.boolField = jsonMemberBool(object, field.key, setting.*field.boolField);
    } else {
      setting.*field.textField = jsonMemberString(object, field.key, setting.*field.textField);
    }
  }
  return setting;
}

const WatermarkSetting& defaults() {
  static const WatermarkSetting setting;
  return setting;
}

}  // namespace

// ---- Global accessors ----

// Each pair reads through the cache with the record's default and writes through it.
#define ZEPH_WATERMARK_ACCESSORS(Name, Type, ArgType, key, member, convert)              \
  Type Settings::getWatermarkSetting##Name() const {                                     \
    return getCachedConfigValue(kGroup, QStringLiteral(key), defaults().member).convert(); \
  }                                                                                      \
  void Settings::setWatermarkSetting##Name(ArgType value) {                              \
    setCachedConfigValue(kGroup, QStringLiteral(key), value);                            \
  }

ZEPH_WATERMARK_ACCESSORS(Mode, int, int, "mode", mode, toInt)
ZEPH_WATERMARK_ACCESSORS(Type, int, int, "watermarkType", type, toInt)
ZEPH_WATERMARK_ACCESSORS(ShowType, int, int, "showType", showType, toInt)
ZEPH_WATERMARK_ACCESSORS(AlignmentH, int, int, "alignmentH", alignmentH, toInt)
ZEPH_WATERMARK_ACCESSORS(AlignmentV, int, int, "alignmentV", alignmentV, toInt)
ZEPH_WATERMARK_ACCESSORS(PositionX, int, int, "positionX", positionX, toInt)
ZEPH_WATERMARK_ACCESSORS(PositionY, int, int, "positionY", positionY, toInt)
ZEPH_WATERMARK_ACCESSORS(WatermarkText, QString, const QString&, "watermarkText", watermarkText,
                         toString)
ZEPH_WATERMARK_ACCESSORS(FontSize, int, int, "watermarkFontSize", watermarkFontSize, toInt)
ZEPH_WATERMARK_ACCESSORS(Color, QString, const QString&, "watermarkColor", watermarkColor,
                         toString)
ZEPH_WATERMARK_ACCESSORS(Bold, bool, bool, "bold", bold, toBool)
ZEPH_WATERMARK_ACCESSORS(Italic, bool, bool, "italic", italic, toBool)
ZEPH_WATERMARK_ACCESSORS(Underline, bool, bool, "underline", underline, toBool)
ZEPH_WATERMARK_ACCESSORS(LabelWidth, int, int, "labelWidth", labelWidth, toInt)
ZEPH_WATERMARK_ACCESSORS(ImagePath, QString, const QString&, "watermarkImage", watermarkImage,
                         toString)
ZEPH_WATERMARK_ACCESSORS(ImageZoom, int, int, "imageZoom", imageZoom, toInt)
#undef ZEPH_WATERMARK_ACCESSORS

// A stored transparency outside 1 to 100 reads as opaque.
int Settings::getWatermarkSettingAlphaValue() const {
  const int alpha =
      getCachedConfigValue(kGroup, QStringLiteral("alphaValue"), defaults().alphaValue).toInt();
  return alpha >= 1 && alpha <= 100 ? alpha : 0;
}
void Settings::setWatermarkSettingAlphaValue(int alpha) {
  setCachedConfigValue(kGroup, QStringLiteral("alphaValue"), alpha);
}

// ---- Whole records ----

void Settings::resetWatermarkSetting(const WatermarkSetting& setting) {
  for (const Field& field : kFields) {
    m_cache.setValue(kGroup, QString::fromLatin1(field.key), fieldValue(setting, field));
  }
  const QString path = getClientConfigFile();
  makePrivateSettingsFile(path);
  QSettings file(path, QSettings::IniFormat);
  file.setAtomicSyncRequired(true);
  file.beginGroup(kGroup);
  for (const Field& field : kFields) {
    file.setValue(QString::fromLatin1(field.key), fieldValue(setting, field));
  }
  file.endGroup();
  if (syncChecked(file, kGroup, QStringLiteral("*")) != QSettings::NoError) {
    for (const Field& field : kFields) m_cache.removeValue(kGroup, QString::fromLatin1(field.key));
  }
}

void Settings::saveWatermarkForDevice(const QString& deviceId, const WatermarkSetting& setting) {
  if (deviceId.isEmpty()) {
    setWatermarkSettingMode(setting.mode);
    setWatermarkSettingType(setting.type);
    setWatermarkSettingShowType(setting.showType);
    setWatermarkSettingAlphaValue(setting.alphaValue);
    setWatermarkSettingAlignmentH(setting.alignmentH);
    setWatermarkSettingAlignmentV(setting.alignmentV);
    setWatermarkSettingPositionX(setting.positionX);
    setWatermarkSettingPositionY(setting.positionY);
    setWatermarkSettingWatermarkText(setting.watermarkText);
    setWatermarkSettingFontSize(setting.watermarkFontSize);
    setWatermarkSettingColor(setting.watermarkColor);
    setWatermarkSettingBold(setting.bold);
    setWatermarkSettingItalic(setting.italic);
    setWatermarkSettingUnderline(setting.underline);
    setWatermarkSettingLabelWidth(setting.labelWidth);
    setWatermarkSettingImagePath(setting.watermarkImage);
    setWatermarkSettingImageZoom(setting.imageZoom);
    return;
  }
  const Json::Value watermark = toJson(setting);
  updateRecordProfile(deviceId, [&watermark](Json::Value& profile) {
    profile[kWatermarkMember] = watermark;
  });
}

WatermarkSetting Settings::loadWatermarkForDevice(const QString& deviceId) const {
  if (!deviceId.isEmpty()) {
    Json::Value profile;
    if (readRecordProfile(deviceId, profile) && profile[kWatermarkMember].isObject()) {
      return fromJson(profile[kWatermarkMember]);
    }
  }
  WatermarkSetting setting;
  setting.mode = getWatermarkSettingMode();
  setting.type = getWatermarkSettingType();
  setting.showType = getWatermarkSettingShowType();
  setting.alphaValue = getWatermarkSettingAlphaValue();
  setting.alignmentH = getWatermarkSettingAlignmentH();
  setting.alignmentV = getWatermarkSettingAlignmentV();
  setting.positionX = getWatermarkSettingPositionX();
  setting.positionY = getWatermarkSettingPositionY();
  setting.watermarkText = getWatermarkSettingWatermarkText();
  setting.watermarkFontSize = getWatermarkSettingFontSize();
  setting.watermarkColor = getWatermarkSettingColor();
  setting.bold = getWatermarkSettingBold();
  setting.italic = getWatermarkSettingItalic();
  setting.underline = getWatermarkSettingUnderline();
  setting.labelWidth = getWatermarkSettingLabelWidth();
  setting.watermarkImage = getWatermarkSettingImagePath();
  setting.imageZoom = getWatermarkSettingImageZoom();
  return setting;
}

bool Settings::hasDeviceOwnWatermark(const QString& deviceId) const {
  if (deviceId.isEmpty()) return false;
  Json::Value profile;
  return readRecordProfile(deviceId, profile) && profile[kWatermarkMember].isObject();
}
