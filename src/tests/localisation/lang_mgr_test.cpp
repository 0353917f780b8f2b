// Product texts and service addresses: every getter in both modes, hosts from a
// deployment file, and the shipped file naming only https hosts under .invalid.
#include <gtest/gtest.h>

#include <QSettings>
#include <QUrl>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>

#include "config/deployment_config.h"
#include "config/lang_mgr.h"
#include "tests/fixtures/settings_sandbox.h"
#include "user/current_user.h"

namespace {

using zeph::testing::SettingsSandbox;
using zeph::testing::TemporaryFolder;

std::atomic<bool> g_developMode{false};

// Each host entry names itself, so a result shows which entry it came from.
class LangMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = folder_.path() / "deployment.ini";
    std::ofstream file(path);
    file << "[hosts]\n";
    for (const char* name :
         {"webApi", "webApiTest", "userCenter", "userCenterTest", "crashLog", "usageLog",
          "website", "staticPages", "appWeb", "productTest", "productUser", "parts",
          "partsTest", "account", "accountTest", "auth1", "auth2", "shortLink",
          "harmonyStore"}) {
      file << name << "=" << name << ".example.invalid:8443\n";
    }
    file.close();
    ASSERT_TRUE(DeploymentConfig::useFile(path));
    CLangMgr::setDevelopBuildSource([] { return g_developMode.load(); });
  }
  void TearDown() override {
    CLangMgr::setDevelopBuildSource(nullptr);
    setCurrentUser(User());
  }

  TemporaryFolder folder_;
};

QString host(const char* name) { return QStringLiteral("https://%1.example.invalid:8443").arg(name); }

struct GetterCase {
  const char* name;
  std::function<QString()> get;
  QString production;
  QString test;
};

QString fromStd(const std::string& text) { return QString::fromStdString(text); }
QString fromWide(const std::wstring& text) { return QString::fromStdWString(text); }
QString article(int number) {
  return host("website") + QStringLiteral("/news_detail_%1.html").arg(number);
}

std::vector<GetterCase> getterTable() {
  const QString agreement = host("staticPages") + "/pages/zephlumiray/agreement.html";
  const QString privacy = host("staticPages") + "/pages/zephlumiray/privacy.html";
  const QString android = host("staticPages") + "/pages/zephlumiray/index.html";
  const QString log = host("usageLog") + "/log/info/uploadLog.go?type=";
  const QString crash = host("crashLog") + "/log/info/uploadLogFile.go";
  const QString auth1 = host("auth1") + "/?pc_vs=6.0.3.17";
  const QString auth2 = host("auth2") + "/?pc_vs=6.0.3.17";
  auto same = [](const char* name, std::function<QString()> get, QString both) {
    return GetterCase{name, std::move(get), both, both};
  };
  return {
      same("getToolsName", &CLangMgr::getToolsName, "Zephy投屏"),
      same("getIosToolsName", &CLangMgr::getIosToolsName, "Zephy"),
      same("getMainExeBaseName", &CLangMgr::getMainExeBaseName, "ZephLumiray"),
      same("getMainExeFullName", &CLangMgr::getMainExeFullName, "ZephLumiray.exe"),
      same("getRegDisplayName", [] { return fromWide(CLangMgr::getRegDisplayName()); },
           "Zephy投屏"),
      same("getCompanyName", &CLangMgr::getCompanyName, CLangMgr::getCompanyName()),
      same("getCompanyCopyright", &CLangMgr::getCompanyCopyright,
           CLangMgr::getCompanyCopyright()),
      {"getVersion", &CLangMgr::getVersion, "6.0.3", "6.0.3.17"},
      same("getFontFamily", &CLangMgr::getFontFamily, "Noto Sans CJK SC"),
      {"getUrlLumiray", &CLangMgr::getUrlLumiray, host("webApi"), host("webApiTest")},
      {"getUserCenterInterface", &CLangMgr::getUserCenterInterface, host("userCenter"),
       host("userCenterTest")},
      {"getUrlLogin", &CLangMgr::getUrlLogin, host("userCenter"), host("userCenterTest")},
      {"getUrlScreenWallState", &CLangMgr::getUrlScreenWallState, host("webApi"),
       host("productTest")},
      {"getUpdateUrl", &CLangMgr::getUpdateUrl, host("appWeb"), host("webApiTest")},
      {"getUserCenter", &CLangMgr::getUserCenter, host("productUser") + "/functional/services?",
       host("productTest") + "/admin/functional/services?"},
      {"getTutorialsCenter", &CLangMgr::getTutorialsCenter,
       host("webApi") + "/pc_active/#/tutorial", host("productTest") + "/pc_active/#/tutorial"},
      {"getTVPlayTaskUrl", &CLangMgr::getTVPlayTaskUrl,
       host("webApi") + "/web_activity/#/playback-task/list",
       host("productTest") + "/web_activity/#/playback-task/list"},
      {"getLoginWeiXinOrUrl", &CLangMgr::getLoginWeiXinOrUrl,
       host("parts") + "/wxlogin.html?appid=3847&platform=33",
       host("partsTest") + "/wxlogin.html?appid=3847&platform=33"},
      {"getWechatBindUrl", &CLangMgr::getWechatBindUrl,
       host("parts") + "/wxlogin.html?appid=3847&bind=1&json=",
       host("partsTest") + "/wxlogin.html?appid=3847&bind=1&json="},
      {"getWechatCloseAccount", &CLangMgr::getWechatCloseAccount,
       host("account") + "/destroy.html", host("accountTest") + "/destroy.html"},
      same("getUrlRemoteServiceProtocol", &CLangMgr::getUrlRemoteServiceProtocol, agreement),
      same("getUrlPrivacyStatement", &CLangMgr::getUrlPrivacyStatement, privacy),
      same("getAndroidAppDownloadUrl", &CLangMgr::getAndroidAppDownloadUrl, android),
      same("getHarmonyAppDownloadUrl", &CLangMgr::getHarmonyAppDownloadUrl,
           host("harmonyStore") + "/app/detail?id=com.zephlumiray.sender"),
      same("getOfficalWebsite", &CLangMgr::getOfficalWebsite, host("website") + "/pro_screen.html"),
      same("getFeedbackUrl", &CLangMgr::getFeedbackUrl, host("appWeb") + "/opinionput.xhtml"),
      same("getUrlBugFeedback", &CLangMgr::getUrlBugFeedback,
           host("appWeb") + "/pc_feedback/index.html"),
      same("getUrlLog", [] { return fromStd(CLangMgr::getUrlLog()); }, log),
      same("getUrlCrashLog", [] { return fromWide(CLangMgr::getUrlCrashLog()); }, crash),
      same("getUrlAuth(1)", [] { return fromStd(CLangMgr::getUrlAuth(1)); }, auth1),
      same("getUrlAuth(3)", [] { return fromStd(CLangMgr::getUrlAuth(3)); }, auth1),
      same("getUrlAuth(0)", [] { return fromStd(CLangMgr::getUrlAuth(0)); }, auth2),
      same("getUrlAuth(2)", [] { return fromStd(CLangMgr::getUrlAuth(2)); }, auth2),
      same("getUrlAuth(-1)", [] { return fromStd(CLangMgr::getUrlAuth(-1)); }, auth2),
      same("getIosDeviceInfoUrl", &CLangMgr::getIosDeviceInfoUrl, host("shortLink") + "/rYjQj2aa"),
      same("getIosWirelessTutorialUrl", &CLangMgr::getIosWirelessTutorialUrl, article(55718)),
      same("getDLANTutorialUrl", &CLangMgr::getDLANTutorialUrl, article(55677)),
      same("getOpenDebugModeUrl", &CLangMgr::getOpenDebugModeUrl, article(55680)),
      same("getCloseLumirayDeviceManagementServiceTutorialUrl",
           &CLangMgr::getCloseLumirayDeviceManagementServiceTutorialUrl, article(56103)),
      same("getCastAndToLiveStreamTutorialUrl(2)",
           [] { return CLangMgr::getCastAndToLiveStreamTutorialUrl(2); }, article(55718)),
      same("getCastAndToLiveStreamTutorialUrl(1)",
           [] { return CLangMgr::getCastAndToLiveStreamTutorialUrl(1); }, article(55728)),
      same("getCastAndToLiveStreamTutorialUrl(0)",
           [] { return CLangMgr::getCastAndToLiveStreamTutorialUrl(0); }, QString()),
      same("getCastAndToLiveStreamTutorialUrl(3)",
           [] { return CLangMgr::getCastAndToLiveStreamTutorialUrl(3); }, QString()),
      same("getBojourServerRepairTuoriaUrl", &CLangMgr::getBojourServerRepairTuoriaUrl,
           article(55710)),
      same("getUsbInitializeFalidTuoriaUrl", &CLangMgr::getUsbInitializeFalidTuoriaUrl,
           article(55729)),
      same("getAppleMobileDeviceRepairTuoriaUrl", &CLangMgr::getAppleMobileDeviceRepairTuoriaUrl,
           article(55720)),
      same("getIosUsbRebootFalidTuoriaUrl", &CLangMgr::getIosUsbRebootFalidTuoriaUrl,
           article(55851)),
      same("getNetworkConfigTuoriaUrl", &CLangMgr::getNetworkConfigTuoriaUrl, article(55708)),
      same("getDownloadAndInstallUsbDirverUrl", &CLangMgr::getDownloadAndInstallUsbDirverUrl,
           article(55988)),
      same("getFirewallRepairTutorialUrl", &CLangMgr::getFirewallRepairTutorialUrl,
           article(55584)),
      same("getCameraStreamingTutorialUrl", &CLangMgr::getCameraStreamingTutorialUrl,
           article(56160)),
      same("getVirtualCameraExtensionTutorialUrl",
           &CLangMgr::getVirtualCameraExtensionTutorialUrl, article(56242)),
  };
}

TEST_F(LangMgrTest, EveryGetterInBothModes) {
  for (const bool develop : {false, true}) {
    g_developMode = develop;
    for (const GetterCase& c : getterTable()) {
      EXPECT_EQ(c.get(), develop ? c.test : c.production)
          << c.name << (develop ? " (developer mode)" : " (production)");
    }
  }
}

TEST_F(LangMgrTest, CrashDumpsTravelOverHttpsWhateverTheEntrySays) {
  const auto path = folder_.path() / "plain.ini";
  std::ofstream(path) << "[hosts]\ncrashLog=http://crash.example.invalid:8080\n"
                      << "usageLog=http://log.example.invalid:8080\n";
  ASSERT_TRUE(DeploymentConfig::useFile(path));
  EXPECT_EQ(QString::fromStdWString(CLangMgr::getUrlCrashLog()),
            "https://crash.example.invalid:8080/log/info/uploadLogFile.go");
  EXPECT_EQ(CLangMgr::getUrlLog(), "http://log.example.invalid:8080/log/info/uploadLog.go?type=");
}

TEST_F(LangMgrTest, BindingAddressEncodesTheSignedInUsersToken) {
  setCurrentUser(User(QStringLiteral("1001"), QStringLiteral("a+b/c=d"), QString()));
  EXPECT_EQ(CLangMgr::getWechatBindUrl(),
            host("parts") + "/wxlogin.html?appid=3847&bind=1&json=a%2Bb%2Fc%3Dd");
}

TEST_F(LangMgrTest, DeveloperModeComesFromTheSettingsStoreAtEveryCall) {
  SettingsSandbox box;
  Settings* store = Settings::instance();  // installs its reader of developer mode
  EXPECT_EQ(CLangMgr::getUserCenter(), host("productUser") + "/functional/services?");
  store->setDevelopBuild(true);
  EXPECT_EQ(CLangMgr::getUserCenter(), host("productTest") + "/admin/functional/services?");
  EXPECT_EQ(CLangMgr::getVersion(), "6.0.3.17");
  store->setDevelopBuild(false);
  EXPECT_EQ(CLangMgr::getVersion(), "6.0.3");
}

TEST(ShippedDeploymentTest, EveryServiceIsHttpsUnderTheReservedDomain) {
  const QSettings file(QStringLiteral(ZEPH_SHIPPED_DEPLOYMENT_FILE), QSettings::IniFormat);
  const QStringList hosts = [&] {
    QSettings copy(file.fileName(), QSettings::IniFormat);
    copy.beginGroup(QStringLiteral("hosts"));
    return copy.childKeys();
  }();
  ASSERT_EQ(hosts.size(), 19);
  for (const QString& key : hosts) {
    const QUrl url(file.value(QStringLiteral("hosts/") + key).toString());
    EXPECT_EQ(url.scheme(), "https") << key.toStdString();
    EXPECT_TRUE(url.host().endsWith(QStringLiteral(".invalid"))) << key.toStdString();
  }

  ASSERT_TRUE(DeploymentConfig::useFile(ZEPH_SHIPPED_DEPLOYMENT_FILE));
  for (const GetterCase& c : getterTable()) {
    const QString address = c.get();
    if (!address.contains(QStringLiteral("://"))) continue;  // a product text
    const QUrl url(address);
    EXPECT_EQ(url.scheme(), "https") << c.name;
    EXPECT_TRUE(url.host().endsWith(QStringLiteral(".invalid"))) << c.name;
  }
}

}  // namespace
