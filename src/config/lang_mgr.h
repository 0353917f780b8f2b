#ifndef ZEPH_CONFIG_LANG_MGR_H
#define ZEPH_CONFIG_LANG_MGR_H

#include <QString>

#include <string>

// Product texts and the addresses of the web services.
class CLangMgr {
 public:
  // "https://" and the web API host (the test host in a development build), no final "/".
  static QString getUrlLumiray();
  // "https://" and the account centre host (test host in a development build).
  static QString getUserCenterInterface();
  // The crash and log upload service: "https://" on the log host, the same in every build.
  static std::wstring getUrlCrashLog();
  // The product's display name.
  static QString getToolsName();
  // "ZephLumiray": the program's base name, which also names its folders.
  static QString getMainExeBaseName();

 private:
  // Development builds talk to the test hosts; the settings store decides this.
  static bool isDevelopBuild();
};

#endif  // ZEPH_CONFIG_LANG_MGR_H
