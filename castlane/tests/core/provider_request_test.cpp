// Provider requests (and the provider sinks) through the public header: request ids, the
// request event, answers (first, second, wrong kind, after stop, from inside the callback,
// more to follow), cancellation, and the DLNA facts with the request id written over them.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "fake_runtimes.h"
#include "test_host.h"
#include "zephcc/zephcc.h"

namespace zephcc::testing {
namespace {

struct Answered {
  int calls = 0;
  uint32_t result = 0;
  uint32_t detail_code = 0;
  std::string text;
  std::string second_text;
  bool text_null = false;
  bool second_text_null = false;
  uint8_t more_follows = 0;
  uint32_t size = 0;
};

zephcc_provider_result_t Answer(uint32_t kind, uint64_t id, uint32_t size = 48) {
  zephcc_provider_result_t answer{};
  answer.size = size;
  answer.request_kind = kind;
  answer.request_id = id;
  return answer;
}

class ProviderRequests : public ::testing::Test {
 protected:
  using IosAirPlayHandler = zephcc::session::ios_airplay::IosAirPlayPublicRuntime::AnswerHandler;

  void SetUp() override {
    airplay_ = StartFakeAirPlay(service_);
    ASSERT_NE(airplay_, nullptr);
    dlna_ = StartFakeDlna(service_);
    ASSERT_NE(dlna_, nullptr);
  }

  IosAirPlayHandler Record(Answered* answered) {
    return [answered](const zephcc_provider_result_t& answer) {
      ++answered->calls;
      answered->size = answer.size;
      answered->result = answer.result;
      answered->detail_code = answer.detail_code;
      answered->text_null = answer.text == nullptr;
      answered->second_text_null = answer.second_text == nullptr;
      answered->text = Text(answer.text);
      answered->second_text = Text(answer.second_text);
      answered->more_follows = answer.more_follows;
    };
  }

  uint64_t AskAirPlay(uint32_t kind, const std::string& first, Answered* answered,
                      zephcc_result_e expected = ZEPHCC_RESULT_OK) {
    uint64_t id = 0;
    EXPECT_EQ(airplay_->Ask(kind, first, "device-" + first, "{\"k\":1}", 30000, Record(answered),
                            &id),
              expected);
    return id;
  }

  ServiceHandle service_;
  FakeIosAirPlayRuntime* airplay_ = nullptr;
  FakeDlnaRuntime* dlna_ = nullptr;
};

TEST_F(ProviderRequests, IdsCountFromOneAcrossKinds) {
  Answered a;
  EXPECT_EQ(AskAirPlay(12, "s1", &a), 1u);
  EXPECT_EQ(AskAirPlay(13, "airplay-capability:d1", &a), 2u);
  uint64_t id = 0;
  zephcc_dlna_event_facts_t facts{};
  ASSERT_EQ(dlna_->Ask("dlna-1", "renderer", "", 0, facts, [](const zephcc_provider_result_t&) {},
                       &id),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(id, 3u);
  EXPECT_EQ(AskAirPlay(12, "s2", &a), 4u);
}

TEST_F(ProviderRequests, TheRequestEventCarriesTheQuestion) {
  Answered a;
  const uint64_t id = AskAirPlay(12, "session-1", &a);
  const RecordedEvent event = service_.log().Last();
  EXPECT_EQ(event.raw.size, 1336u);
  EXPECT_EQ(event.raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_PROVIDER_REQUEST));
  EXPECT_EQ(event.raw.route, static_cast<uint32_t>(ZEPHCC_ROUTE_IOS_AIRPLAY));
  EXPECT_EQ(event.session_key, "session-1");
  EXPECT_EQ(event.peer_key, "device-session-1");
  EXPECT_EQ(event.raw.request_kind, 12u);
  EXPECT_EQ(event.raw.request_id, id);
  EXPECT_EQ(event.raw.request_value, 30000u);
  EXPECT_EQ(event.payload, "{\"k\":1}");
  EXPECT_EQ(event.raw.previous_state, 1u);
  EXPECT_EQ(event.raw.state, 1u);
  EXPECT_EQ(event.raw.error.code, 0u);
  EXPECT_EQ(event.message, "ok");
  EXPECT_EQ(event.raw.sequence, service_.log().Events().size()) << "the service's own numbering";

  // Empty texts become null pointers.
  uint64_t other = 0;
  ASSERT_EQ(airplay_->Ask(13, "first", "", "", 0, [](const zephcc_provider_result_t&) {}, &other),
            ZEPHCC_RESULT_OK);
  EXPECT_TRUE(service_.log().Last().peer_key_null);
  EXPECT_EQ(service_.log().Last().raw.request_payload, nullptr);
}

TEST_F(ProviderRequests, AnswerTable) {
  struct Case {
    const char* name;
    uint32_t kind_answered;  // 0: same as asked
    uint32_t size;
    uint8_t more_follows;
    int answers;                       // how many identical answers are sent
    std::vector<zephcc_result_e> results;  // per answer
    int handler_calls;
    uint32_t state_after;  // 0 pending, 1 answered
  };
  const Case cases[] = {
      {"first answer runs the handler", 0, 48, 0, 1, {ZEPHCC_RESULT_OK}, 1, 1},
      {"second answer gives 7", 0, 48, 0, 2, {ZEPHCC_RESULT_OK, ZEPHCC_RESULT_ALREADY_EXISTS}, 1, 1},
      {"wrong kind gives 1 and leaves it pending", 13, 48, 0, 1, {ZEPHCC_RESULT_INVALID_ARGUMENT}, 0,
       0},
      {"more_follows keeps it open", 0, 41, 1, 3,
       {ZEPHCC_RESULT_OK, ZEPHCC_RESULT_OK, ZEPHCC_RESULT_OK}, 3, 0},
      {"more_follows ignored below 41 bytes", 0, 40, 1, 2,
       {ZEPHCC_RESULT_OK, ZEPHCC_RESULT_ALREADY_EXISTS}, 1, 1},
  };
  for (const Case& c : cases) {
    Answered answered;
    const uint64_t id = AskAirPlay(12, std::string("s-") + c.name, &answered);
    for (int i = 0; i < c.answers; ++i) {
      unsigned char bytes[64];
      std::memset(bytes, 0, sizeof(bytes));
      zephcc_provider_result_t answer = Answer(c.kind_answered != 0 ? c.kind_answered : 12, id, c.size);
      answer.more_follows = c.more_follows;
      std::memcpy(bytes, &answer, sizeof(answer));
      service_.ResetLastResult();
      EXPECT_EQ(zephcc_service_submit_provider_result(
                    service_, reinterpret_cast<zephcc_provider_result_t*>(bytes)),
                c.results[i])
          << c.name << " answer " << i;
      EXPECT_EQ(service_.LastResult(), c.results[i]) << c.name << ": every answer is recorded";
    }
    EXPECT_EQ(answered.calls, c.handler_calls) << c.name;
  }
}

TEST_F(ProviderRequests, AMoreFollowsAnswerThenAFinalOneClosesTheRequest) {
  Answered answered;
  const uint64_t id = AskAirPlay(12, "s", &answered);
  zephcc_provider_result_t answer = Answer(12, id, 41);
  answer.more_follows = 1;
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_OK);
  EXPECT_EQ(answered.calls, 1);
  EXPECT_EQ(answered.more_follows, 1u);
  answer.size = 40;
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_OK);
  EXPECT_EQ(answered.calls, 2);
  EXPECT_EQ(answered.more_follows, 0u);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_ALREADY_EXISTS);
  EXPECT_EQ(answered.calls, 2);
}

TEST_F(ProviderRequests, TheHandlerSeesTheStoredAnswer) {
  struct Case {
    uint32_t size;
    const char* text;
    const char* second;
    bool second_seen;
  };
  const Case cases[] = {
      {32, "granted", "ignored", false},
      {40, "granted", "{\"width\":1920}", true},
      {48, nullptr, nullptr, false},
      {48, "", "", false},
  };
  for (const Case& c : cases) {
    Answered answered;
    const uint64_t id = AskAirPlay(13, "airplay-capability:d", &answered);
    unsigned char bytes[48];
    std::memset(bytes, 0, sizeof(bytes));
    zephcc_provider_result_t answer = Answer(13, id, c.size);
    answer.result = 0;
    answer.detail_code = 77;
    answer.text = c.text;
    answer.second_text = c.second;
    std::memcpy(bytes, &answer, c.size);
    ASSERT_EQ(zephcc_service_submit_provider_result(
                  service_, reinterpret_cast<zephcc_provider_result_t*>(bytes)),
              ZEPHCC_RESULT_OK);
    EXPECT_EQ(answered.size, 48u);
    EXPECT_EQ(answered.detail_code, 77u);
    EXPECT_EQ(answered.text, Text(c.text));
    EXPECT_EQ(answered.text_null, c.text == nullptr || c.text[0] == '\0');
    EXPECT_EQ(answered.second_text, c.second_seen ? Text(c.second) : std::string());
    EXPECT_EQ(answered.second_text_null, !c.second_seen || c.second[0] == '\0');
  }
}

TEST_F(ProviderRequests, UnknownIdGivesEightAndIsRecorded) {
  zephcc_provider_result_t answer = Answer(12, 999);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(service_.LastResult(), ZEPHCC_RESULT_NOT_FOUND);
}

TEST_F(ProviderRequests, AnswersAfterServiceStopGiveSix) {
  Answered a;
  Answered b;
  const uint64_t airplay_id = AskAirPlay(12, "s", &a);
  uint64_t dlna_id = 0;
  zephcc_dlna_event_facts_t facts{};
  ASSERT_EQ(dlna_->Ask("dlna-1", "r", "", 0, facts, Record(&b), &dlna_id), ZEPHCC_RESULT_OK);
  ASSERT_EQ(zephcc_service_stop(service_), ZEPHCC_RESULT_OK);
  zephcc_provider_result_t answer = Answer(12, airplay_id);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(service_.LastResult(), ZEPHCC_RESULT_CANCELED);
  answer = Answer(14, dlna_id);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(a.calls + b.calls, 0) << "canceled handlers are never called";
}

TEST_F(ProviderRequests, ARaiseOnAStoppedServiceGivesTwoAndNoEvent) {
  ASSERT_EQ(zephcc_service_stop(service_), ZEPHCC_RESULT_OK);
  const size_t before = service_.log().Count();
  Answered a;
  uint64_t id = 77;
  EXPECT_EQ(airplay_->Ask(12, "s", "d", "", 0, Record(&a), &id), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(service_.log().Count(), before);
}

TEST_F(ProviderRequests, ARaiseWithoutHandlerOrKindGivesOne) {
  uint64_t id = 0;
  EXPECT_EQ(airplay_->Ask(12, "s", "d", "", 0, nullptr, &id), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(airplay_->Ask(0, "s", "d", "", 0, [](const zephcc_provider_result_t&) {}, &id),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(airplay_->Ask(12, "s", "d", "", 0, [](const zephcc_provider_result_t&) {}, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST_F(ProviderRequests, StoppingAirPlayCancelsItsRequestsButNotDlnas) {
  Answered a;
  Answered b;
  const uint64_t first = AskAirPlay(12, "s1", &a);
  const uint64_t second = AskAirPlay(13, "airplay-capability:d", &a);
  uint64_t dlna_id = 0;
  zephcc_dlna_event_facts_t facts{};
  ASSERT_EQ(dlna_->Ask("dlna-1", "r", "", 0, facts, Record(&b), &dlna_id), ZEPHCC_RESULT_OK);
  ASSERT_EQ(zephcc_service_ios_airplay_stop(service_), ZEPHCC_RESULT_OK);
  zephcc_provider_result_t answer = Answer(12, first);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_CANCELED);
  answer = Answer(13, second);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_CANCELED);
  answer = Answer(14, dlna_id);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_OK);
  EXPECT_EQ(a.calls, 0);
  EXPECT_EQ(b.calls, 1);
}

TEST_F(ProviderRequests, AnAnswerFromInsideTheCallbackRunsTheHandlerBeforeSubmitReturns) {
  std::vector<std::string> order;
  service_.log().SetReaction([&order](zephcc_service_t* service, const zephcc_event_t& event) {
    if (event.type != ZEPHCC_EVENT_PROVIDER_REQUEST) return;
    zephcc_provider_result_t answer = Answer(event.request_kind, event.request_id);
    answer.text = "granted inside";
    order.push_back("submit");
    const zephcc_result_e result = zephcc_service_submit_provider_result(service, &answer);
    order.push_back("submitted " + std::to_string(result));
    // The event's texts are still valid after the answer.
    order.push_back(std::string("session ") + event.session_key);
  });
  uint64_t id = 0;
  const zephcc_result_e asked = airplay_->Ask(
      12, "inside", "device", "", 0,
      [&order](const zephcc_provider_result_t& answer) {
        order.push_back(std::string("handler ") + answer.text);
      },
      &id);
  order.push_back("asked");
  EXPECT_EQ(asked, ZEPHCC_RESULT_OK);
  const std::vector<std::string> expected = {"submit", "handler granted inside", "submitted 0",
                                             "session inside", "asked"};
  EXPECT_EQ(order, expected);
  zephcc_provider_result_t again = Answer(12, id);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &again), ZEPHCC_RESULT_ALREADY_EXISTS);
}

TEST_F(ProviderRequests, ATerminalRouteEventCancelsThatKeysRequestsAfterItsDelivery) {
  // For both route sinks: a session's terminal event (10, 11, 12) cancels the requests filed under
  // its key once the host has seen it, so an answer from inside that event's callback still
  // counts and a later one gives 6; another session's request and non-terminal states are left.
  struct Case {
    const char* name;
    uint32_t route;
    uint32_t state;
    bool cancels;
  };
  const Case cases[] = {
      {"airplay closed", ZEPHCC_ROUTE_IOS_AIRPLAY, 10, true},
      {"airplay failed", ZEPHCC_ROUTE_IOS_AIRPLAY, 11, true},
      {"airplay cancelled", ZEPHCC_ROUTE_IOS_AIRPLAY, 12, true},
      {"airplay state 9", ZEPHCC_ROUTE_IOS_AIRPLAY, 9, false},
      {"dlna closed", ZEPHCC_ROUTE_DLNA, 10, true},
      {"dlna cancelled", ZEPHCC_ROUTE_DLNA, 12, true},
      {"dlna state 13", ZEPHCC_ROUTE_DLNA, 13, false},
  };
  int round = 0;
  for (const Case& c : cases) {
    const std::string key = "ending-" + std::to_string(++round);
    const bool airplay = c.route == ZEPHCC_ROUTE_IOS_AIRPLAY;
    const uint32_t kind = airplay ? 12 : 14;
    Answered inside;
    Answered after;
    Answered other;
    auto ask = [&](const std::string& first, Answered* answered) {
      uint64_t id = 0;
      if (airplay) {
        EXPECT_EQ(airplay_->Ask(kind, first, "device", "", 0, Record(answered), &id),
                  ZEPHCC_RESULT_OK);
      } else {
        zephcc_dlna_event_facts_t facts{};
        EXPECT_EQ(dlna_->Ask(first, "renderer", "", 0, facts, Record(answered), &id),
                  ZEPHCC_RESULT_OK);
      }
      return id;
    };
    const uint64_t inside_id = ask(key, &inside);
    const uint64_t after_id = ask(key, &after);
    const uint64_t other_id = ask(key + "-other", &other);

    zephcc_result_e answered_inside = ZEPHCC_RESULT_INTERNAL_ERROR;
    service_.log().SetReaction([&](zephcc_service_t* service, const zephcc_event_t& event) {
      if (event.type != ZEPHCC_EVENT_STATE) return;
      zephcc_provider_result_t answer = Answer(kind, inside_id);
      answered_inside = zephcc_service_submit_provider_result(service, &answer);
    });
    zephcc_event_t ending = RuntimeEvent(ZEPHCC_EVENT_STATE, c.route, key.c_str(), c.state);
    if (airplay) {
      airplay_->Emit(ending);
    } else {
      dlna_->Emit(ending);
    }
    service_.log().SetReaction(nullptr);

    EXPECT_EQ(answered_inside, ZEPHCC_RESULT_OK) << c.name;
    EXPECT_EQ(inside.calls, 1) << c.name;
    zephcc_provider_result_t answer = Answer(kind, after_id);
    EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer),
              c.cancels ? ZEPHCC_RESULT_CANCELED : ZEPHCC_RESULT_OK)
        << c.name;
    EXPECT_EQ(after.calls, c.cancels ? 0 : 1) << c.name;
    answer = Answer(kind, other_id);
    EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_OK) << c.name;
    EXPECT_EQ(other.calls, 1) << c.name;
  }
}

TEST_F(ProviderRequests, ServiceStopLetsTheRuntimesReportWhileTheyStopButRefusesNewQuestions) {
  // The route runtimes stop before the requests are canceled and the dispatcher is disabled: the
  // last events they raise while stopping reach the host; a question asked then gives 2.
  Answered pending;
  const uint64_t pending_id = AskAirPlay(12, "s-pending", &pending);
  Answered late;
  uint64_t late_id = 77;
  zephcc_result_e late_result = ZEPHCC_RESULT_OK;
  airplay_->on_stop = [&] {
    airplay_->Emit(RuntimeEvent(ZEPHCC_EVENT_STATE, ZEPHCC_ROUTE_IOS_AIRPLAY, "s-last", 10));
    late_result = airplay_->Ask(12, "s-late", "device", "", 0, Record(&late), &late_id);
  };
  const size_t before = service_.log().Count();
  ASSERT_EQ(zephcc_service_stop(service_), ZEPHCC_RESULT_OK);
  airplay_->on_stop = nullptr;

  const auto events = service_.log().Events();
  ASSERT_EQ(events.size(), before + 1) << "the stopping runtime's event, and no question";
  EXPECT_EQ(events.back().session_key, "s-last");
  EXPECT_EQ(events.back().raw.state, 10u);
  EXPECT_EQ(late_result, ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(late_id, 0u);
  zephcc_provider_result_t answer = Answer(12, pending_id);
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(pending.calls + late.calls, 0);
}

TEST_F(ProviderRequests, DlnaRequestsCarryTheFactsWithTheRequestIdOverThem) {
  zephcc_dlna_event_facts_t facts{};
  facts.size = 144;
  facts.kind = 4;
  facts.session_state = 1;
  facts.gate = -3;
  facts.reason = 0;
  facts.generation = 0x1122334455667788ull;
  facts.request_id = 0xFFFFFFFFFFFFFFFFull;  // the runtime's own number; the library overwrites it
  facts.attempt = 2;
  facts.uri_size = 40;
  facts.soap_success_sent = 1;
  facts.text1 = "http://media/uri";
  facts.renderer_id = "renderer-7";
  Answered answered;
  uint64_t id = 0;
  ASSERT_EQ(dlna_->Ask("dlna-1", "renderer-7", "detail", 5000, facts, Record(&answered), &id),
            ZEPHCC_RESULT_OK);
  const RecordedEvent event = service_.log().Last();
  EXPECT_EQ(event.raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_PROVIDER_REQUEST));
  EXPECT_EQ(event.raw.route, static_cast<uint32_t>(ZEPHCC_ROUTE_DLNA));
  EXPECT_EQ(event.raw.request_kind, 14u);
  EXPECT_EQ(event.raw.request_value, 5000u);
  EXPECT_EQ(event.session_key, "dlna-1");
  EXPECT_EQ(event.peer_key, "renderer-7");
  EXPECT_EQ(event.payload, "detail");

  const auto* bytes = reinterpret_cast<const unsigned char*>(&event.raw);
  zephcc_dlna_event_facts_t expected = facts;
  expected.request_id = id;
  EXPECT_EQ(std::memcmp(bytes + 944, &expected, sizeof(expected)), 0)
      << "the 144-byte facts at 944, the request id at 984";
  uint64_t at_984 = 0;
  std::memcpy(&at_984, bytes + 984, sizeof(at_984));
  EXPECT_EQ(at_984, id);
  uint64_t at_40 = 0;
  std::memcpy(&at_40, bytes + 40, sizeof(at_40));
  EXPECT_EQ(at_40, id);

  zephcc_provider_result_t answer = Answer(14, id);
  answer.result = 10;
  answer.detail_code = 3;
  EXPECT_EQ(zephcc_service_submit_provider_result(service_, &answer), ZEPHCC_RESULT_OK);
  EXPECT_EQ(answered.result, 10u);
  EXPECT_EQ(answered.detail_code, 3u);
}

TEST_F(ProviderRequests, ConcurrentAnswersToManyRequests) {
  constexpr int kRequests = 64;
  std::vector<uint64_t> ids;
  std::atomic<int> calls{0};
  for (int i = 0; i < kRequests; ++i) {
    uint64_t id = 0;
    ASSERT_EQ(airplay_->Ask(12, "s" + std::to_string(i), "d", "", 0,
                            [&calls](const zephcc_provider_result_t&) { calls.fetch_add(1); }, &id),
              ZEPHCC_RESULT_OK);
    ids.push_back(id);
  }
  std::atomic<int> ok{0};
  std::atomic<int> already{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (const uint64_t id : ids) {
        zephcc_provider_result_t answer = Answer(12, id);
        const zephcc_result_e result = zephcc_service_submit_provider_result(service_, &answer);
        if (result == ZEPHCC_RESULT_OK) ok.fetch_add(1);
        if (result == ZEPHCC_RESULT_ALREADY_EXISTS) already.fetch_add(1);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ok.load(), kRequests);
  EXPECT_EQ(already.load(), 3 * kRequests);
  EXPECT_EQ(calls.load(), kRequests);
}

}  // namespace
}  // namespace zephcc::testing
