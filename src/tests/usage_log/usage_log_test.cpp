// The usage log against a log service on 127.0.0.1: what one record holds, the address,
// the channel, when nothing is sent, the builders' precedences and the switches.
#include <gtest/gtest.h>

#include <QFile>
#include <QMetaMethod>
#include <QRegularExpression>

#include <set>

#include "UI/login_list_count.h"
#include "device/native_ip_detail.h"
#include "tests/usage_log/usage_log_environment.h"
#include "user/current_user.h"
#include "testsupport/loopback_services.h"

namespace {

using zeph::testing::TemporaryFolder;
using zeph::testing::UsageLogEnvironment;

std::set<std::string> memberNames(const Json::Value& object) {
  const auto names = object.getMemberNames();
  return {names.begin(), names.end()};
}

const Json::Value* findMenuId(const std::vector<Json::Value>& records, int menuId) {
  for (const Json::Value& record : records) {
    if (record["menuid"].isInt() && record["menuid"].asInt() == menuId) return &record;
  }
  return nullptr;
}

void useChannelFile(const QString& path) {
  QLogWorker::setEnvironment({path, nullptr});
}

void writeFile(const QString& path, const char* text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

TEST(UsageLogTest, ARecordHoldsExactlyTheMembersWithTheirTypes) {
  UsageLogEnvironment env;
  env.settings().setCastscreenSettingHardDecode(true);
  env.settings().setRecordSettingFragmentTime(2);
  useChannelFile(QStringLiteral("/nonexistent/source.dat"));
  setCurrentUser(User(QStringLiteral("1001"), QStringLiteral("tok"), QString()));
  setLoginListCount(3);
  g_nativeDeviceIpDetail.set(QStringLiteral(R"({"ip":"203.0.113.7"})"));

  QLogWorker::sendEasyResultLog(12001, 3, QStringLiteral("完成"));
  ASSERT_TRUE(env.waitForMenuId(12001));
  const std::vector<zeph::testing::HttpRequest> requests = env.server().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/log/info/uploadLog.go?type=38");
  EXPECT_EQ(requests[0].header("Content-Type"), "text/plain");

  const Json::Value record = env.receivedRecords().at(0);
  EXPECT_EQ(memberNames(record),
            (std::set<std::string>{"type", "menuid", "resultCode", "resultMsg", "channelType",
                                   "userID", "pcclient", "loginListCount", "clientIpDetail",
                                   "connectionCode", "clientPlatform", "pcProtocolVer",
                                   "localDeviceInfo", "localInfo", "userSetting", "clientbit",
                                   "clientSession", "clientversion"}));
  EXPECT_EQ(record["type"], 38);
  EXPECT_EQ(record["resultCode"], 3);
  EXPECT_EQ(record["resultMsg"], "完成");
  EXPECT_EQ(record["channelType"], "700001");
  EXPECT_EQ(record["userID"], "1001");
  EXPECT_EQ(record["pcclient"], "69");
  EXPECT_EQ(record["loginListCount"], 3);
  EXPECT_EQ(record["clientIpDetail"], R"({"ip":"203.0.113.7"})");
  EXPECT_EQ(record["connectionCode"], "K7Q2ZP");
  EXPECT_EQ(record["clientPlatform"], 2);
  EXPECT_EQ(record["pcProtocolVer"], "2.5.2");
  ASSERT_TRUE(record["clientbit"].isString());
  EXPECT_EQ(record["clientbit"], "32");
  EXPECT_EQ(record["clientversion"], "6.0.3.17");
  EXPECT_TRUE(QRegularExpression("^[A-Z0-9]{32}$")
                  .match(QString::fromStdString(record["clientSession"].asString()))
                  .hasMatch());

  const Json::Value& local = record["localDeviceInfo"];
  EXPECT_EQ(memberNames(local),
            (std::set<std::string>{"macAddress", "deviceName", "privateIP", "publicIP",
                                   "systemOsVer", "is64bit", "cpuInfo", "memoryInfo",
                                   "screenInfo", "graphicsInfo", "netCardInfo", "hardDiskInfo",
                                   "baseBoardInfo", "screenQuantity", "isBind", "pcguid",
                                   "osversion"}));
  EXPECT_TRUE(local["isBind"].isBool());
  EXPECT_EQ(local["is64bit"], 1);
  EXPECT_TRUE(local["screenQuantity"].isInt());
  EXPECT_TRUE(QString::fromStdString(local["osversion"].asString()).endsWith("_0_64"));
  EXPECT_LE(local["pcguid"].asString().size(), 36u);

  EXPECT_EQ(memberNames(record["localInfo"]),
            (std::set<std::string>{"country", "countryID", "lang", "langID", "nativeCountryName",
                                   "nativeLanguageName"}));
  EXPECT_TRUE(record["localInfo"]["countryID"].isInt());

  const Json::Value& settings = record["userSetting"];
  EXPECT_EQ(settings.size(), 18u);
  for (const std::string& name : settings.getMemberNames()) {
    EXPECT_TRUE(settings[name].isInt() && !settings[name].isBool()) << name;
  }
  EXPECT_EQ(settings["castHardDecode"], 1);
  EXPECT_EQ(settings["recordFragmentTime"], 2);
}

TEST(UsageLogTest, TheTypeNamesTheAddressAndAnUnusableTypeDropsTheRecord) {
  UsageLogEnvironment env;
  Json::Value longType;
  longType["type"] = "ABCDEFGHIJKLMNOPQRST";
  longType["menuid"] = 1;
  QLogWorker::sendLog(longType);
  Json::Value numbered;
  numbered["type"] = 123456789;
  numbered["menuid"] = 2;
  QLogWorker::sendLog(numbered);
  Json::Value real;
  real["type"] = 1.5;
  real["menuid"] = 3;
  QLogWorker::sendLog(real);
  Json::Value untyped;
  untyped["menuid"] = 4;
  QLogWorker::sendLog(untyped);
  // Records that are no JSON objects are dropped whole.
  QLogWorker::sendLog(Json::Value(Json::arrayValue));
  QLogWorker::sendLog(Json::Value(38));
  QLogWorker::sendRoreRezovLog(5);

  ASSERT_TRUE(env.waitForMenuId(5));
  std::vector<std::string> targets;
  for (const auto& request : env.server().requests()) targets.push_back(request.target);
  EXPECT_EQ(targets, (std::vector<std::string>{"/log/info/uploadLog.go?type=ABCDEFGHIJKLMNO",
                                                "/log/info/uploadLog.go?type=123456789",
                                                "/log/info/uploadLog.go?type=38"}));
}

TEST(UsageLogTest, ChannelIsTheFilesFirstLineForTheWholeProcess) {
  UsageLogEnvironment env;
  TemporaryFolder folder;
  const QString path = QString::fromStdString((folder.path() / "source.dat").string());
  writeFile(path, "800123\nsecond line\n");
  useChannelFile(path);
  QLogWorker::sendRoreRezovLog(1);
  ASSERT_TRUE(env.waitForMenuId(1));
  writeFile(path, "900999\n");
  QLogWorker::sendRoreRezovLog(2);
  ASSERT_TRUE(env.waitForMenuId(2));
  const auto records = env.receivedRecords();
  EXPECT_EQ((*findMenuId(records, 1))["channelType"], "800123");
  EXPECT_EQ((*findMenuId(records, 2))["channelType"], "800123");
}

TEST(UsageLogTest, MissingChannelFileGivesTheDefaultChannel) {
  UsageLogEnvironment env;
  TemporaryFolder folder;
  useChannelFile(QString::fromStdString((folder.path() / "source.dat").string()));
  QLogWorker::sendRoreRezovLog(1);
  ASSERT_TRUE(env.waitForMenuId(1));
  EXPECT_EQ(env.receivedRecords().at(0)["channelType"], "700001");
}

TEST(UsageLogTest, AnEmptyFirstLineGivesAnEmptyChannelOnceThenTheDefault) {
  UsageLogEnvironment env;
  TemporaryFolder folder;
  const QString path = QString::fromStdString((folder.path() / "source.dat").string());
  writeFile(path, "\n800123\n");
  useChannelFile(path);
  QLogWorker::sendRoreRezovLog(1);
  QLogWorker::sendRoreRezovLog(2);
  ASSERT_TRUE(env.waitForMenuId(2));
  const auto records = env.receivedRecords();
  EXPECT_EQ((*findMenuId(records, 1))["channelType"], "");
  EXPECT_EQ((*findMenuId(records, 2))["channelType"], "700001");
}

TEST(UsageLogTest, NothingLeavesWithoutAConnectionCodeOrInDeveloperMode) {
  UsageLogEnvironment env;
  env.settings().setQRCode(QString());
  QLogWorker::sendRoreRezovLog(1);
  QLogWorker::sendUserActiveBeatLog();
  env.flushLogThread();
  env.settings().setQRCode(QStringLiteral("K7Q2ZP"));
  QLogWorker::sendRoreRezovLog(2);
  ASSERT_TRUE(env.waitForMenuId(2));

  env.settings().setDevelopBuild(true);
  QLogWorker::sendRoreRezovLog(3);
  env.flushLogThread();
  env.settings().setDevelopBuild(false);
  QLogWorker::sendRoreRezovLog(4);
  ASSERT_TRUE(env.waitForMenuId(4));

  std::vector<int> ids;
  for (const Json::Value& record : env.receivedRecords()) ids.push_back(record["menuid"].asInt());
  EXPECT_EQ(ids, (std::vector<int>{2, 4}));
}

TEST(UsageLogTest, WithMoreBuildersTakeOppositePrecedence) {
  UsageLogEnvironment env;
  Json::Value more;
  more["menuid"] = 5;
  more["source"] = "page";
  more["nested"]["a"] = 1;
  more["list"].append(7);
  QLogWorker::sendRoreRezovLogWithMore(13001, more);
  QLogWorker::sendEasyResultLogWithMore(14001, 2, more);
  more["menuid"] = 14002;
  more["resultMsg"] = "kept";
  QLogWorker::sendEasyResultLogWithMore(14001, 2, more);
  ASSERT_TRUE(env.waitForMenuId(14002));

  const auto records = env.receivedRecords();
  const Json::Value* rore = findMenuId(records, 13001);
  ASSERT_NE(rore, nullptr);
  EXPECT_EQ((*rore)["source"], "page");
  EXPECT_EQ((*rore)["nested"]["a"], 1);  // a copy of `more` as it is

  const Json::Value* result = findMenuId(records, 5);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ((*result)["resultCode"], 2);
  EXPECT_EQ((*result)["resultMsg"], "");
  EXPECT_EQ((*result)["source"], "page");
  EXPECT_FALSE(result->isMember("nested"));
  EXPECT_EQ((*result)["list"][0], 7);
  EXPECT_EQ((*findMenuId(records, 14002))["resultMsg"], "kept");
}

TEST(UsageLogTest, DisabledLoggingBuildsAndSendsNothing) {
  UsageLogEnvironment env;
  QLogWorker::disable(true);
  QLogWorker::sendRoreRezovLog(1);
  QLogWorker::sendEasyResultLog(2, 0, QString());
  QLogWorker::sendUserActiveBeatLog();
  QLogWorker::disable(false);
  QLogWorker::sendUserActiveBeatLog();
  ASSERT_TRUE(env.waitForMenuId(QLogWorker::kUserActiveBeatId));
  const auto records = env.receivedRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0]["currentTime"].isInt64());
}

TEST(UsageLogTest, SignalsAndSlotsKeepTheirNamesAndOrder) {
  const QMetaObject& meta = QLogWorker::staticMetaObject;
  std::vector<std::string> methods;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    methods.push_back(meta.method(i).methodSignature().toStdString());
  }
  EXPECT_EQ(methods, (std::vector<std::string>{
                         "sinSendTextLog(UsageRecord)", "sinSendTextLogBlock(UsageRecord)",
                         "signalSendUserOperateLog(UsageRecord,User)", "quitPrivate()",
                         "slotProcessTextLog(UsageRecord)",
                         "slotProcessSendUserOperateLog(UsageRecord,User)", "slotQuitPrivate()"}));
}

}  // namespace
