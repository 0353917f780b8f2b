#ifndef ZEPH_CONFIG_LANG_MGR_H
#define ZEPH_CONFIG_LANG_MGR_H

#include <QObject>
#include <QString>

#include <functional>
#include <string>

// The product texts and the address of every web page and web service the program opens
// or calls, each from one getter so that a page moves in one place. Hosts come from the
// deployment file; where a service has a test environment the getter returns the test
// address while developer mode is on, asked anew at every call.
class CLangMgr : public QObject {
  Q_OBJECT

 public:
  // ---- Product texts ----
  static QString getToolsName();
  static QString getIosToolsName();
  // "ZephLumiray": the program's base name, which also names its folders.
  static QString getMainExeBaseName();
  static QString getMainExeFullName();
  static std::wstring getRegDisplayName();
  static QString getCompanyName();
  static QString getCompanyCopyright();
  // "6.0.3.17" in developer mode, else its first three parts.
  static QString getVersion();
  static QString getFontFamily();

  // ---- Service bases and account pages (test hosts in developer mode) ----
  // No final "/": callers append "/" and the endpoint.
  static QString getUrlLumiray();
  static QString getUserCenterInterface();
  static QString getUrlLogin();
  static QString getUrlScreenWallState();
  static QString getUpdateUrl();
  // Ends in "?" for the caller's query.
  static QString getUserCenter();
  static QString getTutorialsCenter();
  static QString getTVPlayTaskUrl();
  static QString getLoginWeiXinOrUrl();
  // Carries the signed-in user's token in its query, which the page reads there: the
  // address must never be logged.
  static QString getWechatBindUrl();
  static QString getWechatCloseAccount();

  // ---- Fixed pages and endpoints ----
  static QString getUrlRemoteServiceProtocol();
  static QString getUrlPrivacyStatement();
  static QString getAndroidAppDownloadUrl();
  static QString getHarmonyAppDownloadUrl();
  static QString getOfficalWebsite();
  static QString getFeedbackUrl();
  static QString getUrlBugFeedback();
  // Ends in "type=": the caller appends the log type.
  static std::string getUrlLog();
  static std::wstring getUrlCrashLog();
  // The first authorisation host for an odd argument (remainder 1), else the second.
  static std::string getUrlAuth(int index);
  static QString getIosDeviceInfoUrl();

  // ---- Tutorial articles ----
  static QString getIosWirelessTutorialUrl();
  static QString getDLANTutorialUrl();
  static QString getOpenDebugModeUrl();
  static QString getCloseLumirayDeviceManagementServiceTutorialUrl();
  // Type 2 and 1 have articles; any other type gives the empty text.
  static QString getCastAndToLiveStreamTutorialUrl(int type);
  static QString getBojourServerRepairTuoriaUrl();
  static QString getUsbInitializeFalidTuoriaUrl();
  static QString getAppleMobileDeviceRepairTuoriaUrl();
  static QString getIosUsbRebootFalidTuoriaUrl();
  static QString getNetworkConfigTuoriaUrl();
  static QString getDownloadAndInstallUsbDirverUrl();
  static QString getFirewallRepairTutorialUrl();
  static QString getCameraStreamingTutorialUrl();
  static QString getVirtualCameraExtensionTutorialUrl();

  // Where developer mode is read. The settings store installs its reader when it is
  // created (it depends on this library, not the other way round); without one every
  // getter gives the production address.
  using DevelopBuildSource = std::function<bool()>;
  static void setDevelopBuildSource(DevelopBuildSource source);
  static bool isDevelopBuild();
};

#endif  // ZEPH_CONFIG_LANG_MGR_H
