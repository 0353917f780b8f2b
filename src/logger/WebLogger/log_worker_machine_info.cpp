// The machine members of a usage record: this computer's device record, its locale and a
// snapshot of the main settings.
#include "common/utils.h"
#include "config/settings.h"
#include "logger/WebLogger/log_worker.h"

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// Every setting as an integer, switches as 0 or 1.
Json::Value userSettings() {
  const Settings& s = *Settings::instance();
  Json::Value settings(Json::objectValue);
  settings["securityscreenMode"] = s.getAccountSecurityScreenProjectionMode();
  settings["castScreenWinMode"] = s.getCastscreenSettingWindowsMode();
  settings["castHardCode"] = int(s.getCastscreenSettingHardCode());
  settings["castHardDecode"] = int(s.getCastscreenSettingHardDecode());
  settings["castAutoPlayReceiveSound"] = s.getCastscreenSettingSoundSource();
  settings["castSendLocalAudioSource"] = s.getCastscreenSettingLocalAudioSource();
  settings["castShowSystemTime"] = int(s.getCastscreenSettingShowSystemTime());
  settings["castHideMouse"] = int(s.getCastscreenSettingHideMouse());
  settings["castWatermarkMode"] = s.getWatermarkSettingMode();
  settings["recordClarityLevel"] = s.getRecordSettingClarityLevel();
  settings["recordFpsLevel"] = s.getRecordSettingFPSLevel();
  settings["recordSoundSource"] = s.getRecordSettingRecordSoundSource();
  settings["recordFragmentStorage"] = int(s.getRecordSettingFragmentStorage());
  settings["recordFragmentTime"] = s.getRecordSettingFragmentTime();
  settings["startingUp"] = int(s.getBaseSettingAutoStart());
  settings["autoLogin"] = int(s.getBaseSettingAutoLogin());
  settings["upgradeMode"] = s.getBaseSettingUpgradeMode();
  settings["mainWindowCloseMode"] = s.getBaseSettingMainwindowCloseMode();
  return settings;
}

}  // namespace

void QLogWorker::appendMechineInfo(Json::Value& record, const CRemoteDevice* device) {
  if (device == nullptr) return;
  const CRemoteDevice& d = *device;
  record["connectionCode"] = utf8(d.connectionCode);
  record["clientPlatform"] = d.platform;
  record["pcProtocolVer"] = utf8(d.protocolVersion);

  Json::Value local(Json::objectValue);
  local["macAddress"] = utf8(d.macAddress);
  local["deviceName"] = utf8(d.deviceName);
  local["privateIP"] = utf8(d.privateIp);
  local["publicIP"] = utf8(d.publicIp);
  local["systemOsVer"] = utf8(d.systemVersion);
  local["is64bit"] = d.is64Bit;
  local["cpuInfo"] = utf8(d.cpuInfo);
  local["memoryInfo"] = utf8(d.memoryInfo);
  local["screenInfo"] = utf8(d.screenInfo);
  local["graphicsInfo"] = utf8(d.graphicsInfo);
  local["netCardInfo"] = utf8(d.netCardInfo);
  local["hardDiskInfo"] = utf8(d.hardDiskInfo);
  local["baseBoardInfo"] = utf8(d.baseBoardInfo);
  local["screenQuantity"] = Utils::GetDisplayMonitorNum();
  local["isBind"] = d.isBind;
  record["localDeviceInfo"] = local;

  Json::Value locale(Json::objectValue);
  locale["country"] = utf8(d.countryName);
  locale["countryID"] = d.countryId;
  locale["lang"] = utf8(d.languageName);
  locale["langID"] = d.languageId;
  locale["nativeCountryName"] = utf8(d.nativeCountryName);
  locale["nativeLanguageName"] = utf8(d.nativeLanguageName);
  record["localInfo"] = locale;

  record["userSetting"] = userSettings();
}
