#include "common/usb_utils.h"

#include <json/json.h>

#include <QRegularExpression>

#include <array>
#include <memory>
#include <sstream>

#include "main/global_texts.h"

namespace {

constexpr std::array kHubServices = {"usbhub",   "usbhub3",   "usb3hub",  "nusb3hub", "rusb3hub",
                                     "flxhcih",  "tihub3",    "etronhub3", "viahub3", "asmthub3",
                                     "iusb3hub", "vusb3hub",  "amdhub30", "vhhub"};
constexpr std::array kOtherDeviceWords = {"wlan",     "mouse",    "keyboard", "wireless", "hidusb",
                                          "usbvideo", "bthusb",   "Receiver", "Audio"};
constexpr std::array<std::int32_t, 22> kAndroidVendors = {
    0x04DD, 0x04E8, 0x05C6, 0x0A9D, 0x0E8D, 0x0FCE, 0x1004, 0x12D1, 0x17EF, 0x18D1, 0x19D2,
    0x22B8, 0x22D9, 0x2717, 0x29A9, 0x2A45, 0x2A70, 0x2B5B, 0x2C73, 0x2D95, 0x31CE, 0x339B};
constexpr std::array kInputClasses = {"Keyboard", "HIDClass", "Mouse"};

constexpr std::int32_t kGoogleVendor = 0x18D1;
constexpr std::int32_t kAccessoryProductHigh = 0x2D0;  // products 2D00 to 2D0F
// Vendors whose hardware id may name no product: the product that id stands for.
constexpr std::int32_t kImpliedVendor = 0x339B;
constexpr std::int32_t kImpliedProduct = 0x107D;

const QRegularExpression& withInterface() {
  static const QRegularExpression pattern(
      QStringLiteral("(vid_[0-9a-f]{4})&(pid_[0-9a-f]{4}).*(MI_[0-9a-f]{2})"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

const QRegularExpression& vendorAndProduct() {
  static const QRegularExpression pattern(QStringLiteral("(vid_[0-9a-f]{4})&(pid_[0-9a-f]{4})"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

const QRegularExpression& vendorOnly() {
  static const QRegularExpression pattern(QStringLiteral("(vid_[0-9a-f]{4})"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

// The four digits after "vid_" or "pid_".
std::int32_t hexAfterPrefix(const QString& captured) {
  return static_cast<std::int32_t>(captured.mid(4).toInt(nullptr, 16));
}

bool containsAnyOf(const QString& text, const auto& words) {
  for (const auto& word : words) {
    if (text.contains(QString(word), Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

bool USBUtils::isOtherDevice(const USBDeviceInfo& info) {
  if (info.pid == -1) return true;
  for (const char* hub : kHubServices) {
    if (info.service.compare(QLatin1String(hub), Qt::CaseInsensitive) == 0) return true;
  }
  for (const char* word : kOtherDeviceWords) {
    if (info.service.contains(QLatin1String(word), Qt::CaseInsensitive) ||
        info.deviceDesc.contains(QLatin1String(word), Qt::CaseInsensitive)) {
      return true;
    }
  }
  return containsAnyOf(info.deviceDesc, getAndroidUsbDeviceDescFilter());
}

QStringList USBUtils::getAndroidUsbDeviceDescFilter() {
  const std::string text = g_AndroidUsbDeviceFilterSetting.get().toStdString();
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
    return {};
  }
  const Json::Value& descriptions = root["Description"];
  if (!descriptions.isArray()) return {};
  QStringList list;
  for (const Json::Value& entry : descriptions) {
    // Numbers and other scalars count by their text; arrays, objects and null are skipped.
    if (entry.isString() || entry.isNumeric() || entry.isBool()) {
      list << QString::fromStdString(entry.asString());
    }
  }
  return list;
}

bool USBUtils::isAndroidDevice(const USBDeviceInfo& info) {
  if (info.vid == 0 || info.pid == 0 || info.isComposite) return false;
  for (const char* inputClass : kInputClasses) {
    if (info.className.contains(QLatin1String(inputClass), Qt::CaseSensitive)) return false;
  }
  for (const std::int32_t vendor : kAndroidVendors) {
    if (info.vid == vendor) return !isAOA(info.vid, info.pid);
  }
  return false;
}

bool USBUtils::isAOA(std::int32_t vid, std::int32_t pid) {
  return vid == kGoogleVendor && (pid >> 4) == kAccessoryProductHigh;
}

bool USBUtils::isAOA(const USBDeviceInfo& info) { return isAOA(info.vid, info.pid); }

bool USBUtils::isAOA(const QString& hardwareId) {
  const QRegularExpressionMatch match = vendorAndProduct().match(hardwareId);
  if (!match.hasMatch()) return false;
  return isAOA(hexAfterPrefix(match.captured(1)), hexAfterPrefix(match.captured(2)));
}

bool extractHardwareId(const QString& text, std::int32_t& vid, std::int32_t& pid,
                       std::int32_t& mi) {
  vid = -1;
  pid = -1;
  mi = -1;
  if (const auto match = withInterface().match(text); match.hasMatch()) {
    vid = hexAfterPrefix(match.captured(1));
    pid = hexAfterPrefix(match.captured(2));
    // The interface number is read as decimal digits; a hexadecimal letter ends it.
    mi = 0;
    for (const QChar c : match.captured(3).mid(3)) {
      if (!c.isDigit()) break;
      mi = mi * 10 + c.digitValue();
    }
    return true;
  }
  if (const auto match = vendorAndProduct().match(text); match.hasMatch()) {
    vid = hexAfterPrefix(match.captured(1));
    pid = hexAfterPrefix(match.captured(2));
    return true;
  }
  if (const auto match = vendorOnly().match(text); match.hasMatch()) {
    vid = hexAfterPrefix(match.captured(1));
    if (vid == kImpliedVendor) {
      pid = kImpliedProduct;
      return true;
    }
  }
  return false;
}

std::wstring ToMultiString(const std::vector<std::wstring>& texts) {
  std::wstring out;
  for (const std::wstring& text : texts) {
    out += text;
    out += L'\0';
  }
  out += L'\0';
  return out;
}
