// The older flat keys at the top level of ClientConfig.ini: cast quality levels, display
// switches and capture folders, with their option texts and level tables.
#include <QStandardPaths>

#include "config/settings.h"

namespace {

const QString kTop;  // the empty group

QString standardFolder(QStandardPaths::StandardLocation location) {
  return QStandardPaths::writableLocation(location);
}

// Android size table, shared by the USB and Wi-Fi levels: 0 x 0 is the phone's own size.
QSize androidSize(int level) {
  switch (level) {
    case 1: return {720, 720};
    case 2: return {1080, 1080};
    case 3: return {1440, 1440};
    case 4: return {1920, 1920};
    case 5: return {2560, 2560};
    default: return {0, 0};
  }
}

}  // namespace

QString Settings::capturePath() const {
  return getConfigValueFromFile(kTop, QStringLiteral("capturePath"),
                                standardFolder(QStandardPaths::PicturesLocation))
      .toString();
}
void Settings::setCapturePath(const QString& path) {
  setConfigValueToFile(kTop, QStringLiteral("capturePath"), path);
}

QString Settings::cropPath() const {
  return getConfigValueFromFile(kTop, QStringLiteral("cropPath"),
                                standardFolder(QStandardPaths::MoviesLocation))
      .toString();
}
void Settings::setCropPath(const QString& path) {
  setConfigValueToFile(kTop, QStringLiteral("cropPath"), path);
}

int Settings::canvasResolution() const {
  return getConfigValueFromFile(kTop, QStringLiteral("canvasResolution"), 5).toInt();
}
void Settings::setCanvasResolution(int level) {
  setConfigValueToFile(kTop, QStringLiteral("canvasResolution"), level);
}

int Settings::pcResolution() const {
  return getConfigValueFromFile(kTop, QStringLiteral("PcResolution"), 1).toInt();
}
void Settings::setPcResolution(int level) {
  setConfigValueToFile(kTop, QStringLiteral("PcResolution"), level);
}

int Settings::getPcFPS() const {
  return getConfigValueFromFile(kTop, QStringLiteral("PcFps"), 30).toInt();
}
void Settings::setPcFPS(int fps) { setConfigValueToFile(kTop, QStringLiteral("PcFps"), fps); }

int Settings::getOpenGLSettingIndex() const {
  return getConfigValueFromFile(kTop, QStringLiteral("OpenGLIndex"), -1).toInt();
}
void Settings::setOpenGLSettingIndex(int index) {
  setConfigValueToFile(kTop, QStringLiteral("OpenGLIndex"), index);
}

int Settings::airplayResolution() const {
  return getConfigValueFromFile(kTop, QStringLiteral("airplayResolution"), 1).toInt();
}
void Settings::setAirplayResolution(int level) {
  setConfigValueToFile(kTop, QStringLiteral("airplayResolution"), level);
}

int Settings::airplayFPS() const {
  return getConfigValueFromFile(kTop, QStringLiteral("airplayFPS"), 1).toInt();
}
void Settings::setAirplayFPS(int level) {
  setConfigValueToFile(kTop, QStringLiteral("airplayFPS"), level);
}

bool Settings::airplaySupportControl() const {
  return getConfigValueFromFile(kTop, QStringLiteral("airplaySupportControl"), false).toBool();
}
void Settings::setAirplaySupportControl(bool on) {
  setConfigValueToFile(kTop, QStringLiteral("airplaySupportControl"), on);
}

int Settings::androidResolution() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidResolution"), 1).toInt();
}
void Settings::setAndroidResolution(int level) {
  setConfigValueToFile(kTop, QStringLiteral("androidResolution"), level);
}

int Settings::androidFPS() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidFPS"), 0).toInt();
}
void Settings::setAndroidFPS(int level) {
  setConfigValueToFile(kTop, QStringLiteral("androidFPS"), level);
}

int Settings::androidCodeRate() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidCodeRate"), 0).toInt();
}
void Settings::setAndroidCodeRate(int level) {
  setConfigValueToFile(kTop, QStringLiteral("androidCodeRate"), level);
}

bool Settings::androidSupportControl() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidSupportControl"), false).toBool();
}
void Settings::setAndroidSupportControl(bool on) {
  setConfigValueToFile(kTop, QStringLiteral("androidSupportControl"), on);
}

bool Settings::androidSupportMIC() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidSupportMIC"), false).toBool();
}
void Settings::setAndroidSupportMIC(bool on) {
  setConfigValueToFile(kTop, QStringLiteral("androidSupportMIC"), on);
}

int Settings::androidWifiResolution() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidWifiResolution"), 1).toInt();
}
void Settings::setAndroidWifiResolution(int level) {
  setConfigValueToFile(kTop, QStringLiteral("androidWifiResolution"), level);
}

int Settings::androidWifiFPS() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidWifiFPS"), 0).toInt();
}

int Settings::androidWifiCodeRate() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidWifiCodeRate"), 0).toInt();
}
void Settings::setAndroidWifiCodeRate(int level) {
  setConfigValueToFile(kTop, QStringLiteral("androidWifiCodeRate"), level);
}

bool Settings::androidWifiSupportControl() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidWifiSupportControl"), false).toBool();
}
void Settings::setAndroidWifiSupportControl(bool on) {
  setConfigValueToFile(kTop, QStringLiteral("androidWifiSupportControl"), on);
}

bool Settings::androidWifiSupportMIC() const {
  return getConfigValueFromFile(kTop, QStringLiteral("androidWifiSupportMIC"), false).toBool();
}
void Settings::setAndroidWifiSupportMIC(bool on) {
  setConfigValueToFile(kTop, QStringLiteral("androidWifiSupportMIC"), on);
}

bool Settings::getAirplayrShowTimer() const {
  return getConfigValueFromFile(kTop, QStringLiteral("ScreenModeOrsenta"), false).toBool();
}
void Settings::setAirplayShowTimer(bool on) {
  setConfigValueToFile(kTop, QStringLiteral("ScreenModeOrsenta"), on);
}

bool Settings::showFPS() const {
  return getConfigValueFromFile(kTop, QStringLiteral("showFPS"), false).toBool();
}
void Settings::setShowFPS(bool on) { setConfigValueToFile(kTop, QStringLiteral("showFPS"), on); }

bool Settings::antialiasing() const {
  return getConfigValueFromFile(kTop, QStringLiteral("antialiasing"), false).toBool();
}
void Settings::setAntialiasing(bool on) {
  setConfigValueToFile(kTop, QStringLiteral("antialiasing"), on);
}

// ---- Option texts: a text's position is the level it stands for ----

QStringList Settings::getCanvasResolutionStrs() {
  return {tr("1280*720(通用/游戏)"),     QStringLiteral("1024*768(iPad)"),
          QStringLiteral("640*960(iPhone/iPad)"), QStringLiteral("750*1334(iPhone 6/6s)"),
          QStringLiteral("640*1136(iPhone 5/5c/5s)"),
          QStringLiteral("1080*1920(iPhone 6 Plus/6s Plus)"), tr("跟随投屏画质")};
}
QStringList Settings::getPcResolutionStrs() { return {"720", "1080", "1440", "2160"}; }
QStringList Settings::getPcFpsStrs() { return {"30", "60", "90"}; }
QStringList Settings::getAirplayResolutionStrs() {
  return {"720", "1080", "1440", "1920", "2560", tr("手机屏幕尺寸"), tr("电脑屏幕尺寸")};
}
QStringList Settings::getAirplayFpsStrs() { return {"30", "60"}; }
QStringList Settings::getAndroidResolutionStrs() {
  return {tr("手机屏幕尺寸"), "720", "1080", "1440", "1920", "2560"};
}
QStringList Settings::getAndroidFpsStrs() { return {"30", "60", "90", "120"}; }
QStringList Settings::getAndroidCodeRateStrs() {
  return {"8M", "10M", "20M", "30M", "40M", "50M", "60M"};
}
QStringList Settings::getAndroidWifiResolutionStrs() { return getAndroidResolutionStrs(); }
QStringList Settings::getAndroidWifiFpsStrs() { return {"30", "60"}; }
QStringList Settings::getAndroidWifiCodeRateStrs() {
  return {"500K", "1M", "2M", "4M", "6M", "8M", "10M", "12M", "14M", "16M", "18M", "20M"};
}

// ---- Level tables ----

QSize Settings::getCanvasResolution() const {
  switch (canvasResolution()) {
    case 1: return {1024, 768};
    case 2: return {640, 960};
    case 3: return {750, 1334};
    case 4: return {640, 1136};  // as its option text says
    case 5: return {1080, 1920};
    case 6: return {0, 0};
    default: return {1280, 720};
  }
}

QSize Settings::getPcResolution() const {
  switch (pcResolution()) {
    case 1: return {1080, 1080};
    case 2: return {1440, 1440};
    case 3: return {2160, 2160};
    default: return {720, 720};
  }
}

QSize Settings::getAirplayResolution() const {
  switch (airplayResolution()) {
    case 0: return {720, 720};
    case 1: return {1080, 1080};
    case 2: return {1440, 1440};
    case 3: return {1920, 1920};
    case 4: return {2560, 2560};
    case 6: return {-1, -1};
    default: return {0, 0};
  }
}

QSize Settings::getAndroidResolution() const { return androidSize(androidResolution()); }
QSize Settings::getAndroidWifiResolution() const { return androidSize(androidWifiResolution()); }

int Settings::getAirplayFPS() const { return airplayFPS() == 1 ? 60 : 30; }

int Settings::getAndroidFPS() const {
  switch (androidFPS()) {
    case 1: return 60;
    case 2: return 90;
    case 3: return 120;
    default: return 30;
  }
}

int Settings::getAndroidBitrate() const {
  static constexpr int kRates[] = {8'000'000,  10'000'000, 20'000'000, 30'000'000,
                                   40'000'000, 50'000'000, 60'000'000};
  const int level = androidCodeRate();
  return level >= 0 && level <= 6 ? kRates[level] : 20'000'000;
}

// The stored Wi-Fi level is the option's position minus 3, so 0 stands for "4M".
int Settings::getAndroidWifiBitrate() const {
  static constexpr int kRates[] = {500'000,    1'000'000,  2'000'000,  4'000'000,
                                   6'000'000,  8'000'000,  10'000'000, 12'000'000,
                                   14'000'000, 16'000'000, 18'000'000, 20'000'000};
  const int level = androidWifiCodeRate();
  return level >= -3 && level <= 8 ? kRates[level + 3] : 8'000'000;
}
