// The authenticators against a scripted raw peer, their JSON texts, the connection-code check
// and its lock-out table.
#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include <rapidjson/document.h>

#include "base/crypto/srp_constants.h"
#include "base/peer/client_authenticator.h"
#include "base/peer/fast_remote_limits.h"
#include "base/peer/server_authenticator.h"
#include "base/sys_info.h"
#include "base/utf_string_conversions.h"
#include "raw_handshake_peer.h"

namespace base {
namespace {

using castlane::testing::IoThread;
using castlane::testing::RawHandshakePeer;
using RR = proto::internal::RequestResult_Result;

std::unique_ptr<Authenticator> serverFor(const User& user, std::shared_ptr<TaskRunner> runner) {
  auto server = std::make_unique<ServerAuthenticator>(std::move(runner), nullptr);
  server->setSessionUser(user);
  return server;
}

const User& bob() {
  static const User user = User::create(u"Bob", u"hunter22");
  return user;
}

proto::ClientHello hello(std::uint32_t encryption, proto::Identify identify = proto::IDENTIFY_SRP) {
  proto::ClientHello message;
  message.set_encryption(encryption);
  message.set_identify(identify);
  return message;
}

TEST(ServerHandshake, RefusesWhatAClientMayNotAsk) {
  struct Case {
    const char* name;
    std::uint32_t encryption;
    proto::Identify identify;
    Authenticator::ErrorCode expected;
  };
  for (const Case& c :
       {Case{"no usable cipher", 4, proto::IDENTIFY_SRP, Authenticator::PROTOCOL_ERROR},
        Case{"anonymous never enabled", 1, proto::IDENTIFY_ANONYMOUS, Authenticator::ACCESS_DENIED},
        Case{"unknown identification", 1, static_cast<proto::Identify>(7),
             Authenticator::PROTOCOL_ERROR}}) {
    RawHandshakePeer peer(true, [](auto runner) { return serverFor(bob(), runner); });
    peer.write(hello(c.encryption, c.identify));
    ASSERT_TRUE(peer.waitCode()) << c.name;
    EXPECT_EQ(peer.codesSoFar(), std::vector{c.expected}) << c.name;
  }
}

TEST(ServerHandshake, AnAnonymousClientMustUseTheServersKey) {
  RawHandshakePeer peer(true, [](auto runner) {
    auto server = std::make_unique<ServerAuthenticator>(std::move(runner), nullptr);
    server->setSessionUser(bob());
    EXPECT_TRUE(server->setPrivateKey(KeyPair::create(KeyPair::Type::X25519).privateKey()));
    EXPECT_TRUE(server->setAnonymousAccess(ServerAuthenticator::ENABLE, 1));
    return std::unique_ptr<Authenticator>(std::move(server));
  });
  peer.write(hello(proto::ENCRYPTION_CHACHA20_POLY1305, proto::IDENTIFY_ANONYMOUS));
  ASSERT_TRUE(peer.waitCode());
  EXPECT_EQ(peer.codesSoFar(), std::vector{Authenticator::PROTOCOL_ERROR});
}

TEST(ServerHandshake, AnswersChaChaWhateverIsOfferedAndChecksTheUserNameWithCase) {
  RawHandshakePeer peer(true, [](auto runner) { return serverFor(bob(), runner); });
  peer.write(hello(proto::ENCRYPTION_AES256_GCM));
  const auto reply = peer.readMessage<proto::ServerHello>();
  EXPECT_EQ(reply.encryption(), proto::ENCRYPTION_CHACHA20_POLY1305);
  EXPECT_TRUE(reply.iv().empty());
  proto::SrpIdentify identify;
  identify.set_username("bob");
  peer.write(identify);
  ASSERT_TRUE(peer.waitCode());
  EXPECT_EQ(peer.codesSoFar(), std::vector{Authenticator::PROTOCOL_ERROR});
}

TEST(ServerHandshake, ADisabledUserGetsDecoyValuesInTheLargestGroup) {
  User disabled = bob();
  disabled.flags = 0;
  std::vector<std::string> salts;
  for (int attempt = 0; attempt < 2; ++attempt) {
    RawHandshakePeer peer(true, [&](auto runner) { return serverFor(disabled, runner); });
    peer.write(hello(proto::ENCRYPTION_CHACHA20_POLY1305));
    peer.readMessage<proto::ServerHello>();
    proto::SrpIdentify identify;
    identify.set_username("Bob");
    peer.write(identify);
    const auto exchange = peer.readMessage<proto::SrpServerKeyExchange>();
    EXPECT_EQ(exchange.prime().size(), 1024u);
    EXPECT_EQ(exchange.generator(), std::string(1, '\x13'));
    EXPECT_GE(exchange.salt().size(), 60u);
    EXPECT_EQ(exchange.iv().size(), 12u);
    salts.push_back(exchange.salt());
  }
  EXPECT_NE(salts[0], salts[1]);
}

TEST(ServerHandshake, AStoredUserExpectsNoBaseInformation) {
  RawHandshakePeer peer(true, [](auto runner) { return serverFor(bob(), runner); });
  proto::SessionBaseRequest request;
  request.set_json_info(R"({"session":"s"})");
  peer.write(request);  // read as a ClientHello without a cipher bit
  ASSERT_TRUE(peer.waitCode());
  EXPECT_EQ(peer.codesSoFar(), std::vector{Authenticator::PROTOCOL_ERROR});
}

TEST(ServerHandshake, KeyAndAccessSettingsAreRefusedOnceStarted) {
  IoThread io;
  io.call([&] {
    ServerAuthenticator server(io.runner(), nullptr);
    EXPECT_FALSE(server.setPrivateKey({}));
    EXPECT_FALSE(server.setPrivateKey(ByteArray(5, 1)));
    EXPECT_FALSE(server.setAnonymousAccess(ServerAuthenticator::ENABLE, 1)) << "no key yet";
    EXPECT_TRUE(server.setPrivateKey(KeyPair::create(KeyPair::Type::X25519).privateKey()));
    EXPECT_FALSE(server.setAnonymousAccess(ServerAuthenticator::ENABLE, 0));
    EXPECT_TRUE(server.setAnonymousAccess(ServerAuthenticator::ENABLE, 1));
    return 0;
  });
  RawHandshakePeer peer(true, [](auto runner) { return serverFor(bob(), runner); });
  peer.onWorker([&] {
    auto& server = static_cast<ServerAuthenticator&>(*peer.authenticator);
    EXPECT_FALSE(server.setPrivateKey(KeyPair::create(KeyPair::Type::X25519).privateKey()));
    EXPECT_FALSE(server.setAnonymousAccess(ServerAuthenticator::DISABLE, 0));
    return 0;
  });
}

std::unique_ptr<Authenticator> clientFor(const ClientConfig& config, const ByteArray& peerKey,
                                         std::shared_ptr<TaskRunner> runner,
                                         proto::Identify identify = proto::IDENTIFY_SRP) {
  auto client = std::make_unique<ClientAuthenticator>(std::move(runner));
  client->setConifg(config);
  client->setPeerPublicKey(peerKey);
  client->setIdentify(identify);
  return client;
}

TEST(ClientHandshake, AnAnonymousClientNeedsTheServersKey) {
  RawHandshakePeer peer(false, [](auto runner) {
    return clientFor(ClientConfig(), {}, runner, proto::IDENTIFY_ANONYMOUS);
  });
  ASSERT_TRUE(peer.waitCode());
  EXPECT_EQ(peer.codesSoFar(), std::vector{Authenticator::UNKNOWN});
}

TEST(ClientHandshake, ChecksTheServerHelloAndTheGroup) {
  struct Case {
    const char* name;
    std::uint32_t encryption;
    std::string iv;
    const SrpNgPair* group;  // null: no key exchange follows
    std::string generator;
    Authenticator::ErrorCode expected;
  };
  const std::string two(1, '\x02');
  // (A hello with encryption 0 and nothing else is an empty frame, which ends a connection.)
  for (const Case& c :
       {Case{"encryption 3", 3, "", nullptr, "", Authenticator::PROTOCOL_ERROR},
        Case{"an IV without a key", 1, std::string(12, 'i'), nullptr, "",
             Authenticator::PROTOCOL_ERROR},
        Case{"2048-bit group", 1, "", &kSrpNgPair_2048, two, Authenticator::PROTOCOL_ERROR},
        Case{"4096-bit prime with generator 2", 1, "", &kSrpNgPair_4096, two,
             Authenticator::PROTOCOL_ERROR},
        Case{"B = N", 1, "", &kSrpNgPair_4096, "N", Authenticator::UNKNOWN}}) {
    ClientConfig config;
    config.userName = u"Bob";
    config.password = u"hunter22";
    RawHandshakePeer peer(false, [&](auto runner) { return clientFor(config, {}, runner); });
    const auto clientHello = peer.readMessage<proto::ClientHello>();
    EXPECT_EQ(clientHello.encryption(), 1u) << c.name;
    EXPECT_TRUE(clientHello.public_key().empty()) << c.name;
    proto::ServerHello reply;
    reply.set_encryption(static_cast<proto::Encryption>(c.encryption));
    reply.set_iv(c.iv);
    peer.write(reply);
    if (c.group != nullptr) {
      EXPECT_EQ(peer.readMessage<proto::SrpIdentify>().username(), "Bob") << c.name;
      const std::string prime(reinterpret_cast<const char*>(c.group->N.data), c.group->N.size);
      proto::SrpServerKeyExchange exchange;
      exchange.set_prime(prime);
      exchange.set_generator(c.generator == "N" ? std::string(1, '\x05') : c.generator);
      exchange.set_salt("salt");
      exchange.set_public_b(c.generator == "N" ? prime : std::string("B"));
      exchange.set_iv(std::string(12, 'v'));
      peer.write(exchange);
    }
    ASSERT_TRUE(peer.waitCode()) << c.name;
    EXPECT_EQ(peer.codesSoFar(), std::vector{c.expected}) << c.name;
  }
}

TEST(ClientHandshake, BaseInformationErrorsWaitForTheHost) {
  // Base information: an error is put to the host and the client waits; {} moves on.
  ClientConfig config;
  config.isDirectConnect = true;
  std::vector<Authenticator::UiInfo> questions;
  castlane::testing::Waiter asked;
  RawHandshakePeer peer(false, [&](auto runner) {
    auto client = std::make_unique<ClientAuthenticator>(runner);
    client->setConifg(config);
    client->bind_Ui_CallBack([&](Authenticator::UiInfo info, Authenticator::ResultCallback) {
      asked.update([&] { questions.push_back(info); });
    });
    return client;
  });
  const auto base = peer.readMessage<proto::SessionBaseRequest>();
  EXPECT_NE(base.json_info().find(R"("clientPlatform":1,"device_type":"pc:win")"),
            std::string::npos);
  proto::ServerBaseRequest answer;
  answer.set_json_info(R"({"err":3})");
  peer.write(answer);
  ASSERT_TRUE(asked.waitFor([&] { return !questions.empty(); }));
  EXPECT_EQ(questions[0].type, Authenticator::UI_BASE_INFO);
  EXPECT_EQ(questions[0].code, 3);
  answer.set_json_info("{}");
  peer.write(answer);
  EXPECT_EQ(peer.readMessage<proto::ClientHello>().encryption(), 1u);
  answer.set_json_info("not json");
  RawHandshakePeer broken(false, [&](auto runner) { return clientFor(config, {}, runner); });
  broken.readMessage<proto::SessionBaseRequest>();
  broken.write(answer);
  ASSERT_TRUE(broken.waitCode());
  EXPECT_EQ(broken.codesSoFar(), std::vector{Authenticator::PROTOCOL_ERROR});
}

TEST(ClientTexts, ConnectAndBaseInformation) {
  ClientConfig config;
  const std::string os = SysInfo::operatingSystemName();
  EXPECT_EQ(ClientAuthenticator::connectInfoJson(config),
            R"({"session_type":1,"guid":"","app_ver":"","connect_code":"","local_connect_code":"",)"
            R"("public_ip":"","public_ip_address":"","user_id":"","phone_number":"",)"
            R"("device_type":"pc:win","clientPlatform":1,"os_name":")" +
                os +
                R"(","computer_name":"","ver_major":2,"ver_minor":5,"ver_patch":2,"remark":"",)"
                R"("network_type":0,"networkConnectionType":0,"isDirectConnect":false})");
  for (const auto& [platform, type] : std::vector<std::pair<int, std::string>>{{0, "pc:win"},
                                                                               {2, "pc:mac"},
                                                                               {3, "pc:linux"},
                                                                               {4, "app:ios"},
                                                                               {8, "app:android"},
                                                                               {9, "app:harmony"},
                                                                               {10, "pc:win"}}) {
    EXPECT_EQ(ClientAuthenticator::deviceType(platform), type) << platform;
  }
  config.deviceName = u"Desk \"1\"";
  config.clientPlatform = 9;
  EXPECT_EQ(ClientAuthenticator::baseInfoJson(config),
            R"({"session":"","connectCode":"","userId":"","clientPlatform":9,)"
            R"("device_type":"app:harmony","deviceName":"Desk \"1\"","deviceRemark":"",)"
            R"("castScreenCode":"","networkConnectionType":0,"isDirectConnect":false,)"
            R"("userN":"","userS":"","userV":""})");
}

// Noon of a fixed local day, and the same time a day earlier.
std::int64_t localNoon(int day) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

TEST(LockOutTable, LocksAfterEveryFifthFailureForLongerEachTime) {
  std::int64_t now = localNoon(10);
  FastRemoteLimits table([&] { return now; });
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(table.lockTime("c"), 0) << i;
    table.increase("c");
  }
  EXPECT_EQ(table.lockTime("c"), 900);
  now += 100;
  EXPECT_EQ(table.lockTime("c"), 800);
  now += 801;
  EXPECT_EQ(table.lockTime("c"), 0) << "run out";
  for (int i = 0; i < 5; ++i) table.increase("c");
  EXPECT_EQ(table.lockTime("c"), 1800);
  EXPECT_TRUE(table.remove("c"));
  EXPECT_FALSE(table.remove("c"));
  EXPECT_EQ(table.lockTime("unknown"), 0);
  EXPECT_EQ(table.size(), 0u);
}

TEST(LockOutTable, ANewDayDropsARecordUnlessItsLockIsDue) {
  std::int64_t now = localNoon(10);
  FastRemoteLimits table([&] { return now; });
  table.increase("few");
  for (int i = 0; i < 5; ++i) table.increase("five");
  now = localNoon(11);
  EXPECT_EQ(table.lockTime("few"), 0);
  EXPECT_EQ(table.lockTime("five"), 900) << "the lock begins before the dates are compared";
  EXPECT_EQ(table.size(), 1u);
}

TEST(LockOutTable, StaysBoundedAndDropsStaleRecordsFirst) {
  std::int64_t now = localNoon(10);
  FastRemoteLimits table([&] { return now; });
  for (std::size_t i = 0; i < FastRemoteLimits::kMaxRecords; ++i)
    table.increase("old" + std::to_string(i));
  now = localNoon(11);
  table.increase("today");
  EXPECT_EQ(table.size(), 1u);
  for (std::size_t i = 0; i < FastRemoteLimits::kMaxRecords + 10; ++i)
    table.increase("new" + std::to_string(i));
  EXPECT_EQ(table.size(), FastRemoteLimits::kMaxRecords);
}

class ConnectionCode : public ::testing::Test {
 protected:
  // A code of this run alone: the table is shared by the whole process.
  std::string freshCode() {
    static std::mt19937_64 random(std::random_device{}());
    return "code-" + std::to_string(random());
  }
  bool verify(const ServerAuthenticator::ExtraneousInfo& info, const std::string& code,
              const char* given, proto::internal::RequestResult& result,
              rapidjson::Document& document) {
    ServerAuthenticator server(io.runner(), nullptr);
    server.setExtraneousInfo(info);
    document.SetObject();
    document.AddMember("local_connect_code",
                       rapidjson::Value(code.c_str(), document.GetAllocator()),
                       document.GetAllocator());
    if (given)
      document.AddMember("verify_code", rapidjson::StringRef(given), document.GetAllocator());
    return server.quickRemoteServerVerify(result, document);
  }
  IoThread io;
};

TEST_F(ConnectionCode, FiveWrongThenLockedAndEvenTheRightCodeIsRefusedDuringTheLock) {
  ServerAuthenticator::ExtraneousInfo info;
  info.checkVerifyCode = true;
  info.verifyCode = "1234";
  const std::string code = freshCode();
  proto::internal::RequestResult result;
  rapidjson::Document document;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(verify(info, code, "0000", result, document));
    EXPECT_EQ(result.result(), proto::internal::RequestResult_Result_VERIFY_CODE_ERROR) << i;
  }
  EXPECT_TRUE(verify(info, code, "0000", result, document));
  EXPECT_EQ(result.result(), proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT);
  ASSERT_TRUE(document.HasMember("verify_lilit_time"));
  EXPECT_EQ(document["verify_lilit_time"].GetInt(), 900);
  EXPECT_TRUE(verify(info, code, "1234", result, document));
  EXPECT_EQ(result.result(), proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT);
  EXPECT_GT(ServerAuthenticator::fastRemoteLimitTime(code), 0);
  ServerAuthenticator::fastRemoteLimitRemove(code);
  EXPECT_TRUE(verify(info, code, "1234", result, document));
  EXPECT_EQ(result.result(), proto::internal::RequestResult_Result_CONSENT);
  EXPECT_FALSE(ServerAuthenticator::fastRemoteLimitRemove(code))
      << "a right code forgets the record";
}

TEST_F(ConnectionCode, VerdictTable) {
  struct Case {
    const char* name;
    bool check;
    bool askHost;
    const char* configured;
    const char* given;
    bool decided;
    RR expected;
  };
  const Case cases[] = {
      {"check, nothing typed", true, false, "1234", nullptr, true,
       proto::internal::RequestResult_Result_NOT_INPUT_VERIFY_CODE},
      {"check, nothing typed, host asked", true, true, "1234", nullptr, true,
       proto::internal::RequestResult_Result_NOT_INPUT_VERIFY_CODE},
      {"no check, nothing typed", false, false, "1234", nullptr, false,
       proto::internal::RequestResult_Result_CONSENT},
      {"no check, right code", false, false, "1234", "1234", true,
       proto::internal::RequestResult_Result_CONSENT},
      {"right code, host asked", true, true, "1234", "1234", false,
       proto::internal::RequestResult_Result_CONSENT},
      {"no check, wrong code", false, false, "1234", "12345", true,
       proto::internal::RequestResult_Result_VERIFY_CODE_ERROR},
      {"no check, host asked, wrong code", false, true, "1234", "1", false,
       proto::internal::RequestResult_Result_CONSENT},
      {"empty configured code, empty typed", true, false, "", "", true,
       proto::internal::RequestResult_Result_NOT_INPUT_VERIFY_CODE},
      {"empty configured code matches nothing", false, false, "", "x", true,
       proto::internal::RequestResult_Result_VERIFY_CODE_ERROR},
  };
  for (const Case& c : cases) {
    ServerAuthenticator::ExtraneousInfo info;
    info.checkVerifyCode = c.check;
    info.askHost = c.askHost;
    info.verifyCode = c.configured;
    const std::string code = freshCode();
    proto::internal::RequestResult result;
    rapidjson::Document document;
    EXPECT_EQ(verify(info, code, c.given, result, document), c.decided) << c.name;
    EXPECT_EQ(result.result(), c.expected) << c.name;
    const bool counted = ServerAuthenticator::fastRemoteLimitRemove(code);
    EXPECT_EQ(counted, c.expected == proto::internal::RequestResult_Result_VERIFY_CODE_ERROR)
        << c.name;
  }
}

TEST(ServerInformation, LockMinutesAndWhoMayLogIn) {
  IoThread io;
  ServerAuthenticator server(io.runner(), nullptr);
  auto info = [&](RR result, const std::string& json) {
    proto::internal::RequestResult verdict;
    verdict.set_result(result);
    verdict.set_json_data(json);
    rapidjson::Document document;
    const std::string text = server.serverInfoJson(verdict);
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    EXPECT_NE(text.find("\n    \"host_name\": "), std::string::npos) << "four-space indent";
    return document;
  };
  const RR lilit = proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT;
  for (const auto& [seconds, minutes] : std::vector<std::pair<int, unsigned>>{{61, 2}, {60, 1}}) {
    const auto document = info(lilit, R"({"verify_lilit_time":)" + std::to_string(seconds) + "}");
    EXPECT_EQ(document["verify_lilit_time"].GetUint(), minutes);
    const std::string message = document["err_msg"].GetString();
    EXPECT_NE(message.find("请于" + std::to_string(minutes) + "分钟后"), std::string::npos)
        << message;
  }
  const auto plain = info(lilit, "{}");
  EXPECT_FALSE(plain.HasMember("verify_lilit_time"));
  EXPECT_NE(std::string(plain["err_msg"].GetString()).find("%1"), std::string::npos);
  EXPECT_EQ(std::string(plain["login_user_name"].GetString()), "");
  EXPECT_TRUE(plain["admin_users"].GetArray().Empty());
  const auto consent = info(proto::internal::RequestResult_Result_CONSENT, "");
  EXPECT_EQ(std::string(consent["login_user_name"].GetString()),
            utf8FromWide(SysInfo::getLoginUserName()));
  EXPECT_EQ(std::string(consent["err_msg"].GetString()), "");
  EXPECT_EQ(consent["ver_major"].GetUint(), 2u);
}

}  // namespace
}  // namespace base
