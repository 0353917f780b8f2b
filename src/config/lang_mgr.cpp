#include "config/lang_mgr.h"

#include <QStringList>
#include <QUrl>

#include <mutex>
#include <utility>

#include "config/deployment_config.h"
#include "user/current_user.h"
#include "main/client_version.h"

namespace {

constexpr const char* kFullVersion = kClientVersion;
constexpr int kWechatAppId = 3847;
constexpr int kWechatLoginPlatform = 33;
constexpr char kHarmonyPackage[] = "com.zephlumiray.sender";

std::mutex g_sourceLock;
CLangMgr::DevelopBuildSource g_developBuildSource;  // guarded by g_sourceLock

using Host = std::string DeploymentConfig::Values::*;

// "scheme://host[:port]" of an entry; an entry without a scheme is https.
QString origin(Host host) {
  QString entry = QString::fromStdString(DeploymentConfig::current().get()->*host);
  while (entry.endsWith(QLatin1Char('/'))) entry.chop(1);
  if (!entry.contains(QStringLiteral("://"))) entry.prepend(QStringLiteral("https://"));
  return entry;
}

QString byMode(Host test, Host production, const QString& path = QString()) {
  return origin(CLangMgr::isDevelopBuild() ? test : production) + path;
}

QString article(int number) {
  return origin(&DeploymentConfig::Values::websiteHost) +
         QStringLiteral("/news_detail_%1.html").arg(number);
}

QString staticPage(const char* name) {
  return origin(&DeploymentConfig::Values::staticPagesHost) +
         QStringLiteral("/pages/zephlumiray/") + QLatin1String(name);
}

}  // namespace

void CLangMgr::setDevelopBuildSource(DevelopBuildSource source) {
  std::lock_guard lock(g_sourceLock);
  g_developBuildSource = std::move(source);
}

bool CLangMgr::isDevelopBuild() {
  DevelopBuildSource source;
  {
    std::lock_guard lock(g_sourceLock);
    source = g_developBuildSource;
  }
  return source && source();
}

// ---- Product texts ----

QString CLangMgr::getToolsName() { return QStringLiteral("Zephy投屏"); }
QString CLangMgr::getIosToolsName() { return QStringLiteral("Zephy"); }
QString CLangMgr::getMainExeBaseName() { return QStringLiteral("ZephLumiray"); }
QString CLangMgr::getMainExeFullName() { return QStringLiteral("ZephLumiray.exe"); }
std::wstring CLangMgr::getRegDisplayName() { return L"Zephy投屏"; }
QString CLangMgr::getCompanyName() { return QStringLiteral("泽菲光芒科技有限公司"); }
QString CLangMgr::getCompanyCopyright() {
  return QStringLiteral("Copyright © 2026 ZephLumiray. All rights reserved.");
}

QString CLangMgr::getVersion() {
  const QString version = QString::fromLatin1(kFullVersion);
  if (isDevelopBuild()) return version;
  return version.split(QLatin1Char('.')).mid(0, 3).join(QLatin1Char('.'));
}

QString CLangMgr::getFontFamily() { return QStringLiteral("Noto Sans CJK SC"); }

// ---- Service bases and account pages ----

using V = DeploymentConfig::Values;

QString CLangMgr::getUrlLumiray() { return byMode(&V::webApiTestHost, &V::webApiHost); }
QString CLangMgr::getUserCenterInterface() {
  return byMode(&V::userCenterTestHost, &V::userCenterHost);
}
QString CLangMgr::getUrlLogin() { return getUserCenterInterface(); }
QString CLangMgr::getUrlScreenWallState() { return byMode(&V::productTestHost, &V::webApiHost); }
QString CLangMgr::getUpdateUrl() { return byMode(&V::webApiTestHost, &V::appWebHost); }

QString CLangMgr::getUserCenter() {
  return isDevelopBuild()
             ? origin(&V::productTestHost) + QStringLiteral("/admin/functional/services?")
             : origin(&V::productUserHost) + QStringLiteral("/functional/services?");
}

QString CLangMgr::getTutorialsCenter() {
  return byMode(&V::productTestHost, &V::webApiHost, QStringLiteral("/pc_active/#/tutorial"));
}

QString CLangMgr::getTVPlayTaskUrl() {
  return byMode(&V::productTestHost, &V::webApiHost,
                QStringLiteral("/web_activity/#/playback-task/list"));
}

QString CLangMgr::getLoginWeiXinOrUrl() {
  return byMode(&V::partsTestHost, &V::partsHost,
                QStringLiteral("/wxlogin.html?appid=%1&platform=%2")
                    .arg(kWechatAppId)
                    .arg(kWechatLoginPlatform));
}

QString CLangMgr::getWechatBindUrl() {
  // Every character but the unreserved ones is encoded, so "+", "/" and "=" of a token
  // survive the query.
  const QByteArray token = QUrl::toPercentEncoding(currentUserToken());
  return byMode(&V::partsTestHost, &V::partsHost,
                QStringLiteral("/wxlogin.html?appid=%1&bind=1").arg(kWechatAppId)) +
         QStringLiteral("&json=") + QString::fromLatin1(token);
}

QString CLangMgr::getWechatCloseAccount() {
  return byMode(&V::accountTestHost, &V::accountHost, QStringLiteral("/destroy.html"));
}

// ---- Fixed pages and endpoints ----

QString CLangMgr::getUrlRemoteServiceProtocol() { return staticPage("agreement.html"); }
QString CLangMgr::getUrlPrivacyStatement() { return staticPage("privacy.html"); }
QString CLangMgr::getAndroidAppDownloadUrl() { return staticPage("index.html"); }

QString CLangMgr::getHarmonyAppDownloadUrl() {
  return origin(&V::harmonyStoreHost) + QStringLiteral("/app/detail?id=") +
         QLatin1String(kHarmonyPackage);
}

QString CLangMgr::getOfficalWebsite() {
  return origin(&V::websiteHost) + QStringLiteral("/pro_screen.html");
}
QString CLangMgr::getFeedbackUrl() {
  return origin(&V::appWebHost) + QStringLiteral("/opinionput.xhtml");
}
QString CLangMgr::getUrlBugFeedback() {
  return origin(&V::appWebHost) + QStringLiteral("/pc_feedback/index.html");
}

std::string CLangMgr::getUrlLog() {
  return (origin(&V::usageLogHost) + QStringLiteral("/log/info/uploadLog.go?type=")).toStdString();
}

// Dumps hold the program's memory, so they travel over https whatever the entry says.
std::wstring CLangMgr::getUrlCrashLog() {
  QString crashLog = origin(&V::crashLogHost);
  crashLog.replace(0, crashLog.indexOf(QStringLiteral("://")), QStringLiteral("https"));
  return (crashLog + QStringLiteral("/log/info/uploadLogFile.go")).toStdWString();
}

std::string CLangMgr::getUrlAuth(int index) {
  // A negative odd index leaves -1 and so takes the second host.
  const Host host = index % 2 == 1 ? &V::authHost1 : &V::authHost2;
  return (origin(host) + QStringLiteral("/?pc_vs=") + QLatin1String(kFullVersion)).toStdString();
}

QString CLangMgr::getIosDeviceInfoUrl() {
  return origin(&V::shortLinkHost) + QStringLiteral("/rYjQj2aa");
}

// ---- Tutorial articles ----

QString CLangMgr::getIosWirelessTutorialUrl() { return article(55718); }
QString CLangMgr::getDLANTutorialUrl() { return article(55677); }
QString CLangMgr::getOpenDebugModeUrl() { return article(55680); }
QString CLangMgr::getCloseLumirayDeviceManagementServiceTutorialUrl() { return article(56103); }
QString CLangMgr::getCastAndToLiveStreamTutorialUrl(int type) {
  if (type == 2) return article(55718);
  if (type == 1) return article(55728);
  return QString();
}
QString CLangMgr::getBojourServerRepairTuoriaUrl() { return article(55710); }
QString CLangMgr::getUsbInitializeFalidTuoriaUrl() { return article(55729); }
QString CLangMgr::getAppleMobileDeviceRepairTuoriaUrl() { return article(55720); }
QString CLangMgr::getIosUsbRebootFalidTuoriaUrl() { return article(55851); }
QString CLangMgr::getNetworkConfigTuoriaUrl() { return article(55708); }
QString CLangMgr::getDownloadAndInstallUsbDirverUrl() { return article(55988); }
QString CLangMgr::getFirewallRepairTutorialUrl() { return article(55584); }
QString CLangMgr::getCameraStreamingTutorialUrl() { return article(56160); }
QString CLangMgr::getVirtualCameraExtensionTutorialUrl() { return article(56242); }
