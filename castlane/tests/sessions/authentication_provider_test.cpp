// Authentication questions of the wireless routes: the payload the host reads, the peer identity
// attached on the receive route, and the mapping of the host's answer.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "core/authentication_provider.h"
#include "core/route_identity_facts.h"
#include "core/service_context.h"
#include "tests/core/test_host.h"
#include "tests/sessions/provider_answer.h"

namespace {

using base::Authenticator;
using zephcc::testing::Answer;
using zephcc::testing::ServiceHandle;
using zephcc::core::MakeAuthProviderRouteIdentityDecorator;
using zephcc::core::MakeAuthResult;
using zephcc::core::MakeGlobalAuthPayload;
using zephcc::core::MakeGlobalAuthProviderCallback;
using zephcc::core::ServiceContext;

std::string Slot(const zephcc_event_t& event, int i) {
  return zephcc::testing::Text(event.route_identity.texts[i]);
}

int32_t Int32At(const zephcc_event_t& event, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&event) + offset, sizeof(value));
  return value;
}

TEST(AuthPayload, JsonInfoIsEscapedAndParsesBackToTheSameText) {
  Authenticator::UiInfo info;
  info.type = 3;
  info.code = static_cast<base::Authenticator::ErrorCode>(-7);
  info.info = "{\"session\":\"a\\\"b\"}\n\tline2 \"quoted\" \\ end";
  const std::string payload = MakeGlobalAuthPayload(info);
  EXPECT_EQ(payload.rfind("{\"authKind\":\"global\",\"authType\":3,\"errorCode\":-7,\"jsonInfo\":\"", 0),
            0u)
      << payload;
  rapidjson::Document document;
  document.Parse(payload.c_str());
  ASSERT_FALSE(document.HasParseError());
  ASSERT_EQ(document.MemberCount(), 4u);
  EXPECT_STREQ(document["authKind"].GetString(), "global");
  EXPECT_EQ(document["authType"].GetInt(), 3);
  EXPECT_EQ(document["errorCode"].GetInt(), -7);
  EXPECT_EQ(std::string(document["jsonInfo"].GetString(), document["jsonInfo"].GetStringLength()),
            info.info);
}

TEST(AuthResult, AnswerMapping) {
  struct Case {
    uint32_t result, detail;
    const char* second;
    int32_t authType, errorCode;
    std::string json;
  } cases[] = {
      {0, 0, nullptr, 5, 0, "question"},
      {0, 13, "answer", 5, 13, "answer"},
      {4, 0, "", 2, 20, ""},
      {4, 21, nullptr, 2, 21, "question"},
      {6, 0, nullptr, 1, 9, "question"},
      {6, 22, nullptr, 1, 22, "question"},
      {10, 0, nullptr, 1, 2, "question"},
      {2, 0, nullptr, 1, 2, "question"},
      {1, 4, nullptr, 1, 4, "question"},
  };
  for (const Case& c : cases) {
    const Authenticator::Result r = MakeAuthResult(Answer(c.result, c.detail, c.second), 5, "question");
    EXPECT_EQ(r.type, c.authType) << c.result << "/" << c.detail;
    EXPECT_EQ(r.code, c.errorCode) << c.result << "/" << c.detail;
    EXPECT_EQ(r.info, c.json) << c.result << "/" << c.detail;
  }
}

TEST(RouteIdentityDecorator, ReadsThePeerAndMarksItsFactsAsClaimed) {
  const std::string json =
      "{\"connectCode\":\"\",\"local_connect_code\":\"LC9\",\"computer_name\":\"Desk\","
      "\"guid\":\"g1\",\"device_type\":\"pc:mac\",\"network_type\":2}";
  for (const bool keep : {false, true}) {
    zephcc_event_t event{};
    // The event points into the decorator's texts, so it stays alive while they are read.
    const auto decorate = MakeAuthProviderRouteIdentityDecorator(json, "sess", 7, 9, keep);
    decorate(event);
    EXPECT_EQ(event.route_identity.size, 224u);
    EXPECT_EQ(event.route_identity.facts_kind, 1u);
    for (int slot : {0, 1, 2, 4, 5}) EXPECT_EQ(Slot(event, slot), "LC9") << slot;
    EXPECT_EQ(event.route_identity.texts[3], nullptr);
    EXPECT_EQ(Slot(event, 6), "Desk");
    EXPECT_EQ(Slot(event, 7), "g1");
    EXPECT_EQ(Int32At(event, 512), 2) << "platform from device_type pc:mac";
    EXPECT_EQ(Int32At(event, 516), keep ? 9 : 2);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&event)[520], keep ? 1 : 0);
    EXPECT_TRUE(zephcc::core::RouteIdentityClaimedByPeer(event));
  }
}

TEST(RouteIdentityDecorator, PeerJsonEdgeCases) {
  struct Case {
    const char* name;
    std::string json;
    std::string guid;
    int32_t platform;
    int32_t network;
    bool anyCode;
  } cases[] = {
      {"client platform as text is ignored", "{\"clientPlatform\":\"5\",\"device_type\":\"app:ios\"}",
       "sess", 4, 9, false},
      {"client platform wins over device type", "{\"clientPlatform\":5,\"device_type\":\"app:ios\"}",
       "sess", 5, 9, false},
      {"unknown device type keeps the default", "{\"device_type\":\"tv:x\"}", "sess", 7, 9, false},
      {"byte order mark", "\xEF\xBB\xBF{\"session\":\"s2\",\"connectCode\":\"C\"}", "s2", 7, 9, true},
      {"array root", "[1,2]", "sess", 7, 9, false},
      {"not json", "not json", "sess", 7, 9, false},
      {"connection type before network type",
       "{\"networkConnectionType\":4,\"network_type\":2,\"deviceGuid\":\"dg\"}", "dg", 7, 4, false},
      {"number out of 32 bits", "{\"clientPlatform\":5000000000}", "sess", 7, 9, false},
  };
  for (const Case& c : cases) {
    zephcc_event_t event{};
    const auto decorate = MakeAuthProviderRouteIdentityDecorator(c.json, "sess", 7, 9, false);
    decorate(event);
    EXPECT_EQ(Slot(event, 7), c.guid) << c.name;
    EXPECT_EQ(Int32At(event, 512), c.platform) << c.name;
    EXPECT_EQ(Int32At(event, 516), c.network) << c.name;
    EXPECT_EQ(event.route_identity.texts[0] != nullptr, c.anyCode) << c.name;
    EXPECT_EQ(event.route_identity.texts[6], nullptr) << c.name;
  }
}

// Questions raised through a real service, answered through the exported interface.
class GlobalAuthCallbackTest : public ::testing::Test {
 protected:
  ServiceContext* Context() { return ServiceContext::FromHandle(service_.get()); }

  base::Authenticator::UiCallback Callback(uint32_t route, std::string requestKey = "req-key") {
    return MakeGlobalAuthProviderCallback(Context(), service_.get(), route, "sess", "dev",
                                          requestKey, 7, 9, false);
  }

  Authenticator::UiInfo Info() {
    Authenticator::UiInfo info;
    info.type = 3;
    info.info = "{\"session\":\"peer\",\"connectCode\":\"C1\"}";
    return info;
  }

  zephcc_result_e Submit(uint64_t id, uint32_t result, uint32_t detail,
                         const char* second = nullptr) {
    zephcc_provider_result_t answer = Answer(result, detail, second);
    answer.request_id = id;
    return zephcc_service_submit_provider_result(service_.get(), &answer);
  }

  ServiceHandle service_;
};

TEST_F(GlobalAuthCallbackTest, EmptyCompletionRaisesNothing) {
  service_.log().Clear();
  Callback(6)(Info(), nullptr);
  EXPECT_EQ(service_.log().Count(), 0u);
}

TEST_F(GlobalAuthCallbackTest, ReceiveQuestionCarriesPayloadTextsAndClaimedPeerFacts) {
  service_.log().Clear();
  std::optional<Authenticator::Result> done;
  Callback(6)(Info(), [&](Authenticator::Result r) { done = r; });
  ASSERT_EQ(service_.log().Count(), 1u);
  const zephcc::testing::RecordedEvent event = service_.log().Last();
  EXPECT_EQ(event.raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_PROVIDER_REQUEST));
  EXPECT_EQ(event.raw.request_kind, 6u);
  EXPECT_EQ(event.raw.route, 6u);
  EXPECT_EQ(event.session_key, "sess");
  EXPECT_EQ(event.peer_key, "dev");
  EXPECT_EQ(event.payload, MakeGlobalAuthPayload(Info()));
  EXPECT_EQ(event.raw.route_identity.size, 224u);
  EXPECT_TRUE(zephcc::core::RouteIdentityClaimedByPeer(event.raw));
  EXPECT_FALSE(done.has_value()) << "the host has not answered yet";

  ASSERT_EQ(Submit(event.raw.request_id, 0, 0), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->type, 3);
  EXPECT_EQ(done->code, 0);
  EXPECT_EQ(done->info, Info().info);
}

TEST_F(GlobalAuthCallbackTest, SendQuestionHasNoPeerFacts) {
  service_.log().Clear();
  Callback(5)(Info(), [](Authenticator::Result) {});
  ASSERT_EQ(service_.log().Count(), 1u);
  EXPECT_EQ(service_.log().Last().raw.route_identity.size, 0u);
  EXPECT_FALSE(zephcc::core::RouteIdentityClaimedByPeer(service_.log().Last().raw));
}

TEST_F(GlobalAuthCallbackTest, TimeoutAnswerWithText) {
  service_.log().Clear();
  std::optional<Authenticator::Result> done;
  Callback(6)(Info(), [&](Authenticator::Result r) { done = r; });
  ASSERT_EQ(Submit(service_.log().Last().raw.request_id, 4, 0, "{\"late\":1}"), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->type, 2);
  EXPECT_EQ(done->code, 20);
  EXPECT_EQ(done->info, "{\"late\":1}");
}

TEST_F(GlobalAuthCallbackTest, CancelledWithTheSessionCompletesNothing) {
  service_.log().Clear();
  bool called = false;
  Callback(6)(Info(), [&](Authenticator::Result) { called = true; });
  const uint64_t id = service_.log().Last().raw.request_id;
  Context()->FailPendingProviderRequest("req-key");
  EXPECT_EQ(Submit(id, 0, 0), ZEPHCC_RESULT_CANCELED);
  EXPECT_FALSE(called);
}

TEST(GlobalAuthCallback, ServiceNotStartedCompletesAtOnceAsRefused) {
  ServiceHandle stopped(/*start=*/false);
  std::optional<Authenticator::Result> done;
  auto callback = MakeGlobalAuthProviderCallback(ServiceContext::FromHandle(stopped.get()),
                                                 stopped.get(), 6, "sess", "dev", "sess", 0, 0,
                                                 false);
  Authenticator::UiInfo info;
  info.type = 3;
  info.info = "peer";
  callback(info, [&](Authenticator::Result r) { done = r; });
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->type, 1);
  EXPECT_EQ(done->code, 2);
  EXPECT_EQ(done->info, "peer");

  done.reset();
  MakeGlobalAuthProviderCallback(nullptr, nullptr, 5, "s", "", "", 0, 0, false)(
      info, [&](Authenticator::Result r) { done = r; });
  ASSERT_TRUE(done.has_value()) << "no service at all";
  EXPECT_EQ(done->code, 2);
}

}  // namespace
