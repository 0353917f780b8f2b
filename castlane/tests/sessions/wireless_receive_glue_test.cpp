// The wireless receive server's two questions to the host: authentication steps and trust
// requests, with the answer codes the peer receives.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "core/authentication_provider.h"
#include "core/route_identity_facts.h"
#include "core/service_context.h"
#include "core/wireless_receive_glue.h"
#include "proto/internal.pb.h"
#include "tests/core/test_host.h"
#include "tests/sessions/provider_answer.h"
#include "tests/sessions/session_fixture.h"

namespace {

using zephcc::testing::Answer;
using zephcc::testing::ServiceHandle;
using proto::internal::RequestEvent;
using proto::internal::RequestResult;
using zephcc::core::MakeRequestResult;
using zephcc::core::ServiceContext;
using zephcc::core::WirelessReceiveGlueContext;

RequestEvent TrustEvent(const std::string& info) {
  RequestEvent event;
  event.set_session_type(2);
  event.set_request_info(info);
  return event;
}

TEST(TrustRequestResult, AnswerCodes) {
  struct Case {
    uint32_t result, detail;
    const char* second;
    int32_t code;
    std::string json;
  } cases[] = {
      {0, 1, nullptr, 1, "peer-info"},   {0, 23, "ok", 23, "ok"},
      {0, 24, nullptr, 2, "peer-info"},  {0, 30, nullptr, 2, "peer-info"},
      {4, 0, nullptr, 11, "peer-info"},  {4, 5, nullptr, 11, "peer-info"},
      {6, 0, "", 2, ""},                 {10, 3, nullptr, 2, "peer-info"},
      {2, 0, nullptr, 2, "peer-info"},
  };
  for (const Case& c : cases) {
    const RequestResult r = MakeRequestResult(Answer(c.result, c.detail, c.second), "peer-info");
    EXPECT_EQ(r.result(), c.code) << c.result << "/" << c.detail;
    EXPECT_EQ(r.json_data(), c.json) << c.result << "/" << c.detail;
  }
}

TEST(TrustRequestPayload, RequestInfoIsEscapedAndRoundTrips) {
  const RequestEvent event = TrustEvent("{\"deviceName\":\"Bob's \\\"PC\\\"\"}\r\n");
  const std::string payload = zephcc::core::MakeTrustRequestPayload(event);
  EXPECT_EQ(payload.rfind("{\"authKind\":\"trust\",\"sessionType\":2,\"requestInfo\":\"", 0), 0u);
  rapidjson::Document document;
  document.Parse(payload.c_str());
  ASSERT_FALSE(document.HasParseError());
  ASSERT_EQ(document.MemberCount(), 3u);
  EXPECT_EQ(std::string(document["requestInfo"].GetString()), event.request_info());
}

class ReceiveGlueTest : public ::testing::Test {
 protected:
  WirelessReceiveGlueContext Context() {
    return WirelessReceiveGlueContext{ServiceContext::FromHandle(service_.get()), service_.get(),
                                      "session-1", "device-1", 4, 1, true};
  }
  zephcc_result_e Submit(uint64_t id, uint32_t result, uint32_t detail) {
    zephcc_provider_result_t answer = Answer(result, detail);
    answer.request_id = id;
    return zephcc_service_submit_provider_result(service_.get(), &answer);
  }

  ServiceHandle service_;
};

TEST_F(ReceiveGlueTest, TrustRequestWithoutKeyUsesTheSessionAndAnswersThePeer) {
  service_.log().Clear();
  zephcc::testing::IdentityTextLog identity(service_);
  std::optional<RequestResult> done;
  const std::string info = "{\"deviceName\":\"Phone\",\"device_type\":\"app:android\"}";
  zephcc::core::MakeWirelessReceiveTrustCallback(Context())(
      "", [&](RequestResult r) { done = r; }, TrustEvent(info));
  ASSERT_EQ(service_.log().Count(), 1u);
  const zephcc::testing::RecordedEvent event = service_.log().Last();
  EXPECT_EQ(event.raw.request_kind, 6u);
  EXPECT_EQ(event.raw.route, 6u);
  EXPECT_EQ(event.session_key, "session-1");
  EXPECT_EQ(event.peer_key, "device-1");
  EXPECT_EQ(event.payload, zephcc::core::MakeTrustRequestPayload(TrustEvent(info)));
  EXPECT_EQ(identity.All().at(0)[6], "Phone");
  EXPECT_TRUE(zephcc::core::RouteIdentityClaimedByPeer(event.raw))
      << "the prompt must not present the peer's own claims as verified";
  EXPECT_FALSE(done.has_value());

  ASSERT_EQ(Submit(event.raw.request_id, 0, 1), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->result(), 1);
  EXPECT_EQ(done->json_data(), info);
}

TEST_F(ReceiveGlueTest, TrustRequestIsFiledUnderTheSessionEvenWithAPeerKey) {
  service_.log().Clear();
  bool called = false;
  zephcc::core::MakeWirelessReceiveTrustCallback(Context())(
      "peer-key", [&](RequestResult) { called = true; }, TrustEvent("{}"));
  const zephcc::testing::RecordedEvent event = service_.log().Last();
  EXPECT_EQ(event.session_key, "peer-key");
  ServiceContext::FromHandle(service_.get())->FailPendingProviderRequest("session-1");
  EXPECT_EQ(Submit(event.raw.request_id, 0, 0), ZEPHCC_RESULT_CANCELED);
  EXPECT_FALSE(called);
}

TEST_F(ReceiveGlueTest, EmptyCompletionRaisesNothing) {
  service_.log().Clear();
  zephcc::core::MakeWirelessReceiveTrustCallback(Context())("k", nullptr, TrustEvent("{}"));
  EXPECT_EQ(service_.log().Count(), 0u);
}

TEST_F(ReceiveGlueTest, AuthenticationQuestionGoesOutUnderThePeerKeyFiledUnderTheSession) {
  service_.log().Clear();
  std::optional<base::Authenticator::Result> done;
  base::Authenticator::UiInfo info;
  info.type = 4;
  info.info = "{\"clientPlatform\":5,\"networkConnectionType\":3}";
  zephcc::core::MakeWirelessReceiveAuthCallback(Context())(
      "peer-key", info, [&](base::Authenticator::Result r) { done = r; });
  const zephcc::testing::RecordedEvent event = service_.log().Last();
  EXPECT_EQ(event.session_key, "peer-key");
  EXPECT_EQ(event.raw.route, 6u);
  int32_t network = 0;
  std::memcpy(&network, reinterpret_cast<const unsigned char*>(&event.raw) + 516, 4);
  EXPECT_EQ(network, 1) << "the captured network type is kept";
  ServiceContext::FromHandle(service_.get())->FailPendingProviderRequest("session-1");
  EXPECT_EQ(Submit(event.raw.request_id, 0, 0), ZEPHCC_RESULT_CANCELED);
  EXPECT_FALSE(done.has_value());
}

TEST(ReceiveGlue, ServiceNotStartedAnswersThePeerAtOnce) {
  ServiceHandle stopped(/*start=*/false);
  WirelessReceiveGlueContext context{ServiceContext::FromHandle(stopped.get()), stopped.get(),
                                     "s", "", 0, 0, false};
  std::optional<RequestResult> done;
  zephcc::core::MakeWirelessReceiveTrustCallback(context)(
      "", [&](RequestResult r) { done = r; }, TrustEvent("peer"));
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->result(), 2);
  EXPECT_EQ(done->json_data(), "peer");
}

}  // namespace
