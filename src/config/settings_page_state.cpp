// Page state, tool-bar click counts and the connection code.
#include <array>
#include <span>

#include "config/settings.h"

namespace {

const QString kOtherGroup = QStringLiteral("OtherSetting");
const QString kToolbarGroup = QStringLiteral("Toolbar");
const QString kDeviceManagerGroup = QStringLiteral("DeviceManager");

// One guide section of the receive page: its key and whether it starts expanded.
struct ExpandEntry {
  const char* key;
  bool expandedByDefault;
};

// Indexed by section type.
constexpr std::array<ExpandEntry, 4> kiOSSections = {{{"receiveCastiOSNetExpand", true},
                                                      {"receiveCastiOSUsbExpand", false},
                                                      {"receiveCastiOSDlnaExpand", false},
                                                      {"receiveCastiOSMirrorExpand", false}}};
constexpr std::array<ExpandEntry, 3> kAndroidSections = {{{"receiveCastAndroidNetExpand", true},
                                                          {"receiveCastAndroidUsbExpand", false},
                                                          {"receiveCastAndroidDlnaExpand", false}}};
constexpr std::array<ExpandEntry, 3> kWindowsSections = {{{"receiveCastWindowsNetExpand", true},
                                                          {"receiveCastWindowsUsbExpand", false},
                                                          {"receiveCastWindowsDlnaExpand", false}}};
constexpr std::array<ExpandEntry, 3> kHarmonySections = {{{"receiveCastHarmonyNetExpand", true},
                                                          {"receiveCastHarmonyUsbExpand", false},
                                                          {"receiveCastHarmonyDlnaExpand", false}}};

// The section of `type`, or null for a type outside the platform's row.
const ExpandEntry* sectionOf(std::span<const ExpandEntry> row, int type) {
  if (type < 0 || static_cast<std::size_t>(type) >= row.size()) return nullptr;
  return &row[static_cast<std::size_t>(type)];
}

// A type outside the row reads as expanded and touches no key.
bool readExpand(const Settings& settings, std::span<const ExpandEntry> row, int type) {
  const ExpandEntry* section = sectionOf(row, type);
  if (section == nullptr) return true;
  return settings
      .getConfigValueFromFile(kOtherGroup, QLatin1String(section->key), section->expandedByDefault)
      .toBool();
}

void writeExpand(Settings& settings, std::span<const ExpandEntry> row, int type, bool expand) {
  if (const ExpandEntry* section = sectionOf(row, type)) {
    settings.setConfigValueToFile(kOtherGroup, QLatin1String(section->key), expand);
  }
}

}  // namespace

int Settings::getMainNavSelectedIndex() const {
  return getConfigValueFromFile(kOtherGroup, QStringLiteral("mainNavSelectedIndex"), 0).toInt();
}
void Settings::setMainNavSelectedIndex(int index) {
  setConfigValueToFile(kOtherGroup, QStringLiteral("mainNavSelectedIndex"), index);
}

int Settings::getReceiveCastTabSelectedIndex() const {
  return getConfigValueFromFile(kOtherGroup, QStringLiteral("receiveCastTabSelectedIndex"), 0).toInt();
}
void Settings::setReceiveCastTabSelectedIndex(int index) {
  setConfigValueToFile(kOtherGroup, QStringLiteral("receiveCastTabSelectedIndex"), index);
}

int Settings::getSentCastTabSelectedIndex() const {
  return getConfigValueFromFile(kOtherGroup, QStringLiteral("sentCastTabSelectedIndex"), 0).toInt();
}
void Settings::setSentCastTabSelectedIndex(int index) {
  setConfigValueToFile(kOtherGroup, QStringLiteral("sentCastTabSelectedIndex"), index);
}

bool Settings::getReceiveCastiOSExpand(int type) const { return readExpand(*this, kiOSSections, type); }
void Settings::setReceiveCastiOSExpand(int type, bool expand) {
  writeExpand(*this, kiOSSections, type, expand);
}
bool Settings::getReceiveCastAndroidExpand(int type) const {
  return readExpand(*this, kAndroidSections, type);
}
void Settings::setReceiveCastAndroidExpand(int type, bool expand) {
  writeExpand(*this, kAndroidSections, type, expand);
}
bool Settings::getReceiveCastWinExpand(int type) const {
  return readExpand(*this, kWindowsSections, type);
}
void Settings::setReceiveCastWinExpand(int type, bool expand) {
  writeExpand(*this, kWindowsSections, type, expand);
}
bool Settings::getReceiveCastHarmonyExpand(int type) const {
  return readExpand(*this, kHarmonySections, type);
}
void Settings::setReceiveCastHarmonyExpand(int type, bool expand) {
  writeExpand(*this, kHarmonySections, type, expand);
}

int Settings::getToolbarBtnClickedCount(const QString& name) const {
  // A count that is not a number reads as 0.
  return getConfigValueFromFile(kToolbarGroup, name, 0).toInt();
}
bool Settings::addToolbarBtnClickedCount(const QString& name) {
  setConfigValueToFile(kToolbarGroup, name, getToolbarBtnClickedCount(name) + 1);
  return true;
}

QString Settings::getQRCode() const {
  return getConfigValueFromFile(QString(), QStringLiteral("QRCode"), QString()).toString();
}
void Settings::setQRCode(const QString& code) {
  setConfigValueToFile(QString(), QStringLiteral("QRCode"), code);
}

bool Settings::getOpenVirtualCamera() const {
  return getConfigValueFromFile(kOtherGroup, QStringLiteral("openVirtualCamera"), true).toBool();
}
void Settings::setOpenVirtualCamera(bool open) {
  setConfigValueToFile(kOtherGroup, QStringLiteral("openVirtualCamera"), open);
}

bool Settings::showTip_immersionMode() const {
  return getConfigValueFromFile(QString(), QStringLiteral("showTip_immersionMode"), true).toBool();
}
void Settings::setShowTip_immersionMode(bool show) {
  setConfigValueToFile(QString(), QStringLiteral("showTip_immersionMode"), show);
}

QString Settings::getTrustDevice() const {
  return getConfigValueFromFile(kDeviceManagerGroup, QStringLiteral("TrustData"), QString()).toString();
}
void Settings::setTrustDevice(const QString& data) {
  setConfigValueToFile(kDeviceManagerGroup, QStringLiteral("TrustData"), data);
}

QString Settings::getHistoryDevice() const {
  return getConfigValueFromFile(kDeviceManagerGroup, QStringLiteral("HistoryData"), QString())
      .toString();
}
void Settings::setHistoryDevice(const QString& data) {
  setConfigValueToFile(kDeviceManagerGroup, QStringLiteral("HistoryData"), data);
}
