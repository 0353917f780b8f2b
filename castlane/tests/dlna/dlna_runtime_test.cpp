#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "dlna/dlna_runtime.h"
#include "testing/manual_timer.h"
#include "testsupport/child_process.h"

namespace zephcc::session::dlna {
namespace {

using namespace std::chrono_literals;

// An engine that records what the runtime asks of it and lets the test play the renderer.
class FakeEngine final : public IDlnaEngine {
 public:
  zephcc_result_e Start(const std::string& name, EngineCallbacks c) override {
    callbacks = std::move(c);
    this->name = name;
    for (const auto& id : announce_during_start) callbacks.onDeviceAnnounced(id);
    return start_result;
  }
  zephcc_result_e Stop() override {
    ++stops;
    return stop_result;
  }
  zephcc_result_e RemoveDevice(const std::string&) override { return ZEPHCC_RESULT_OK; }
  zephcc_result_e RemoveDeviceAsync(const std::string& id, Completion completion) override {
    Note("remove:" + id);
    std::lock_guard<std::mutex> lock(mutex);
    if (remove_result == ZEPHCC_RESULT_OK) removals.push_back(std::move(completion));
    return remove_result;
  }
  zephcc_result_e EnsureDiscoverableDevice() override {
    Note("ensure");
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e ReleaseDevice(const std::string& id) override {
    Note("release:" + id);
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e MarkDeviceClaimed(const std::string& id) override {
    Note("claimed:" + id);
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e UpdateTransportUri(const std::string& id, const std::string&, const std::string&) override {
    Note("uri:" + id);
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e ResetTransport(const std::string& id) override {
    Note("reset:" + id);
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e UpdatePlayback(const std::string& id, std::int64_t, std::int64_t, std::int32_t,
                                 const std::string&, const std::string&) override {
    Note("playback:" + id);
    return playback_result;
  }

  // The runtime's timer worker calls in too.
  void Note(std::string call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::move(call));
  }
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
  }
  std::size_t RemovalCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return removals.size();
  }

  std::mutex mutex;
  EngineCallbacks callbacks;
  std::string name;
  std::vector<std::string> announce_during_start;
  std::vector<std::string> calls;
  std::vector<Completion> removals;
  zephcc_result_e start_result = ZEPHCC_RESULT_OK;
  zephcc_result_e stop_result = ZEPHCC_RESULT_OK;
  zephcc_result_e remove_result = ZEPHCC_RESULT_OK;
  zephcc_result_e playback_result = ZEPHCC_RESULT_OK;
  int stops = 0;
};

struct Seen {
  zephcc_event_t raw{};
  std::string session;
  std::string message;
  std::string text1;
  std::string cleanup_text;
};

struct Asked {
  std::string session;
  std::string detail;
  zephcc_dlna_event_facts_t facts{};
  DlnaPublicRuntime::AnswerHandler answer;
};

class Runtime : public ::testing::Test {
 protected:
  Runtime() {
    auto fake = std::make_unique<FakeEngine>();
    engine = fake.get();
    runtime = std::make_unique<DlnaRuntime>(std::move(fake), [this] {
      auto timer = std::make_unique<zephcc::platform::ManualTimer>();
      std::lock_guard<std::mutex> lock(mutex);
      timers.push_back(timer.get());
      return timer;
    });
    runtime->SetEventCallback([this](const zephcc_event_t& e) {
      std::lock_guard<std::mutex> lock(mutex);
      events.push_back({e, e.session_key ? e.session_key : "", e.error.message ? e.error.message : "",
                        e.dlna.text1 ? e.dlna.text1 : "", e.dlna.cleanup_text ? e.dlna.cleanup_text : ""});
    });
    runtime->SetProviderRequestCallback(
        [this](const std::string& session, const std::string&, const std::string& detail, std::uint32_t,
               const zephcc_dlna_event_facts_t& facts, DlnaPublicRuntime::AnswerHandler answer,
               std::uint64_t*) {
          asked.push_back({session, detail, facts, std::move(answer)});
          return provider_result;
        });
  }

  zephcc_result_e Start(const char* name = "Renderer") {
    zephcc_dlna_service_config_t config{};
    config.size = sizeof(config);
    config.service_name = name;
    return runtime->Start(config);
  }

  std::vector<std::uint32_t> Kinds() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::uint32_t> kinds;
    for (const auto& e : events) kinds.push_back(e.raw.dlna.kind);
    return kinds;
  }

  Seen LastOfKind(std::uint32_t kind) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->raw.dlna.kind == kind) return *it;
    }
    return {};
  }

  bool Action(const std::string& renderer, std::uint32_t type, const std::string& uri = {}) {
    ControllerAction action;
    action.type = type;
    action.uri = uri;
    return engine->callbacks.onControllerAction(renderer, action);
  }

  void Answer(std::int32_t result, std::int32_t detail = 0) {
    zephcc_provider_result_t answer{};
    answer.size = sizeof(answer);
    answer.result = static_cast<std::uint32_t>(result);
    answer.detail_code = static_cast<std::uint32_t>(detail);
    auto handler = asked.back().answer;
    handler(answer);
  }

  // Session "dlna-session-a" admitted, started and loaded.
  void ActiveSession() {
    engine->announce_during_start = {"a"};
    ASSERT_EQ(Start(), ZEPHCC_RESULT_OK);
    ASSERT_TRUE(Action("a", 7, "http://m/a.mp4"));
    for (int gate = 0; gate < 4; ++gate) Answer(ZEPHCC_RESULT_OK);
    ASSERT_EQ(runtime->StartSession("dlna-session-a"), ZEPHCC_RESULT_OK);
    ASSERT_EQ(Feedback(0, 1, "http://m/a.mp4"), ZEPHCC_RESULT_OK);
  }

  zephcc_result_e Feedback(std::uint32_t kind, std::uint64_t generation, const char* uri = nullptr,
                           const char* session = "dlna-session-a") {
    zephcc_dlna_player_feedback_t feedback{};
    feedback.size = sizeof(feedback);
    feedback.session_id = session;
    feedback.kind = kind;
    feedback.generation = generation;
    feedback.uri = uri;
    feedback.player_state = 1;
    return runtime->SubmitPlayerFeedback(feedback);
  }

  zephcc::platform::ManualTimer* CleanupTimer() {
    std::lock_guard<std::mutex> lock(mutex);
    return timers.at(1);
  }

  std::mutex mutex;
  FakeEngine* engine = nullptr;
  std::vector<zephcc::platform::ManualTimer*> timers;
  std::vector<Seen> events;
  std::vector<Asked> asked;
  zephcc_result_e provider_result = ZEPHCC_RESULT_OK;
  std::unique_ptr<DlnaRuntime> runtime;
};

TEST_F(Runtime, AnnouncementsDuringStartBecomeSessionsAfterTheStartedEvent) {
  engine->announce_during_start = {"a", "b", "a"};
  ASSERT_EQ(Start(), ZEPHCC_RESULT_OK);
  EXPECT_EQ(engine->name, "Renderer");
  EXPECT_EQ(Kinds(), (std::vector<std::uint32_t>{1, 3, 10, 3, 10}));
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(events[1].session, "dlna-session-a");
  EXPECT_EQ(events[1].raw.type, ZEPHCC_EVENT_SESSION_ANNOUNCED);
  EXPECT_EQ(events[1].raw.state, 0u);
  EXPECT_EQ(events[2].raw.dlna.session_state, 1u) << "Idle";
  EXPECT_EQ(events[2].raw.state, 0u);
  EXPECT_EQ(events[3].session, "dlna-session-b");
  EXPECT_EQ(events[0].raw.size, sizeof(zephcc_event_t));
  EXPECT_EQ(events[0].raw.route, ZEPHCC_ROUTE_DLNA);
  EXPECT_EQ(events[0].raw.dlna.size, 144u);
  EXPECT_EQ(events[0].raw.error.size, 48u);
}

TEST_F(Runtime, StartFailureStopAndRestart) {
  EXPECT_EQ(Start(""), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(runtime->Stop(), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(Kinds().empty()) << "nothing for a refused start or a stop of nothing";
  engine->start_result = ZEPHCC_RESULT_IO_ERROR;
  EXPECT_EQ(Start(), ZEPHCC_RESULT_IO_ERROR);
  EXPECT_EQ(Kinds(), (std::vector<std::uint32_t>{11}));
  EXPECT_EQ(LastOfKind(11).message, "dlna service start failed");
  EXPECT_EQ(LastOfKind(11).raw.error.code, 5u);
  EXPECT_EQ(LastOfKind(11).raw.type, ZEPHCC_EVENT_ERROR);
  engine->start_result = ZEPHCC_RESULT_OK;
  engine->announce_during_start = {"a"};
  ASSERT_EQ(Start(), ZEPHCC_RESULT_OK);
  ASSERT_EQ(runtime->Stop(), ZEPHCC_RESULT_OK);
  EXPECT_EQ(runtime->Stop(), ZEPHCC_RESULT_OK);
  EXPECT_EQ(Kinds().back(), 2u);
  // The stopped run's entry still answers; after a restart it is gone.
  EXPECT_EQ(runtime->StartSession("dlna-session-a"), ZEPHCC_RESULT_BAD_STATE);
  zephcc_dlna_service_config_t config{};
  config.size = sizeof(config);
  config.service_name = "Renderer";
  engine->announce_during_start = {"b"};
  ASSERT_EQ(runtime->Restart(config), ZEPHCC_RESULT_OK);
  EXPECT_EQ(runtime->StartSession("dlna-session-a"), ZEPHCC_RESULT_NOT_FOUND);
  zephcc_dlna_platform_capabilities_t caps{};
  caps.size = 12;
  EXPECT_EQ(runtime->GetPlatformCapabilities(&caps), ZEPHCC_RESULT_OK);
  EXPECT_EQ(caps.platform, 3u);
  EXPECT_EQ(runtime->GetPlatformCapabilities(nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST_F(Runtime, AdmissionAsksTheHostWithTheRequestFactsAndDetailText) {
  engine->announce_during_start = {"a"};
  ASSERT_EQ(Start(), ZEPHCC_RESULT_OK);
  ControllerAction action;
  action.type = 7;
  action.uri = "http://m/1";
  action.metadata = "<x/>X";
  ASSERT_TRUE(engine->callbacks.onControllerAction("a", action));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].detail,
            R"({"generation":1,"gate":0,"attempt":0,"uriSize":10,"metadataSize":5,"soapSuccessSent":true})");
  EXPECT_EQ(asked[0].facts.kind, 4u);
  EXPECT_EQ(asked[0].facts.request_id, 1u);
  EXPECT_EQ(asked[0].facts.uri_size, 10u);
  EXPECT_EQ(std::string(asked[0].facts.renderer_id), "a");
  for (int gate = 0; gate < 3; ++gate) Answer(ZEPHCC_RESULT_OK);
  EXPECT_EQ(asked.back().detail,
            R"({"generation":1,"gate":3,"attempt":1,"uriSize":10,"metadataSize":5,"soapSuccessSent":true})");
  engine->calls.clear();
  Answer(ZEPHCC_RESULT_OK);
  EXPECT_EQ(engine->calls, (std::vector<std::string>{"uri:a", "release:a"}));
  const Seen admitted = LastOfKind(10);
  EXPECT_EQ(admitted.raw.state, 2u);
  EXPECT_EQ(LastOfKind(8).text1, "http://m/1");
  EXPECT_FALSE(Action("b", 3)) << "no session for that renderer";
}

TEST_F(Runtime, HostAnswersBecomeDecisionsThatFailClosed) {
  const struct {
    std::int32_t result;
    bool refused;
    std::uint32_t detail;
  } cases[] = {{ZEPHCC_RESULT_ACCESS_DENIED, true, 33}, {ZEPHCC_RESULT_CANCELED, true, 33},
               {ZEPHCC_RESULT_TIMEOUT, true, 0},  // Retry before the last gate refuses with 0
               {ZEPHCC_RESULT_IO_ERROR, true, 0},  {11, true, 33},
               {-1, true, 33},                     {ZEPHCC_RESULT_OK, false, 0}};
  for (const auto& c : cases) {
    runtime->Stop();
    engine->announce_during_start = {"r" + std::to_string(c.result)};
    zephcc_dlna_service_config_t config{};
    config.size = sizeof(config);
    config.service_name = "Renderer";
    ASSERT_EQ(runtime->Restart(config), ZEPHCC_RESULT_OK);
    ASSERT_TRUE(Action("r" + std::to_string(c.result), 7, "u"));
    const auto before = asked.size();
    engine->calls.clear();
    Answer(c.result, 33);
    if (c.refused) {
      const Seen refused = LastOfKind(5);
      EXPECT_EQ(refused.raw.error.code, 10u) << c.result;
      EXPECT_EQ(refused.message, "dlna admission denied");
      EXPECT_EQ(refused.raw.dlna.detail_code, c.detail) << c.result;
      EXPECT_EQ(engine->calls.front(), "claimed:r" + std::to_string(c.result));
      events.clear();
    } else {
      EXPECT_EQ(asked.size(), before + 1) << "Proceed asks the next gate";
    }
  }
}

TEST_F(Runtime, WithoutAProviderTheAdmissionFailsAtOnce) {
  runtime->SetProviderRequestCallback(nullptr);
  engine->announce_during_start = {"a"};
  ASSERT_EQ(Start(), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(Action("a", 7, "u"));
  EXPECT_EQ(LastOfKind(5).raw.dlna.kind, 5u);
  EXPECT_EQ(LastOfKind(12).raw.dlna.kind, 12u) << "the refusal begins the cleanup";
}

TEST_F(Runtime, PlayerFeedbackIsCheckedAgainstTheCurrentGeneration) {
  ActiveSession();
  engine->calls.clear();
  EXPECT_EQ(Feedback(1, 9), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(Feedback(1, 0), ZEPHCC_RESULT_CANCELED);
  EXPECT_TRUE(engine->calls.empty()) << "stale progress never reaches the renderer";
  EXPECT_EQ(LastOfKind(14).message, "dlna stale callback ignored");
  EXPECT_EQ(LastOfKind(14).raw.error.code, 6u);
  engine->playback_result = ZEPHCC_RESULT_IO_ERROR;
  EXPECT_EQ(Feedback(1, 1), ZEPHCC_RESULT_IO_ERROR);
  EXPECT_EQ(engine->calls, (std::vector<std::string>{"playback:a"}));
  EXPECT_EQ(Feedback(0, 1, nullptr), ZEPHCC_RESULT_CANCELED) << "loaded without a URI";
  EXPECT_EQ(Feedback(7, 1), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(Feedback(1, 1, nullptr, "dlna-session-x"), ZEPHCC_RESULT_NOT_FOUND);
}

TEST_F(Runtime, PolicyDisconnectReachesTheCleanupWithItsCodeAndText) {
  ActiveSession();
  zephcc_dlna_external_policy_disconnect_t policy{};
  policy.size = sizeof(policy);
  policy.session_id = "dlna-session-a";
  policy.generation = 5;
  EXPECT_EQ(runtime->ExternalPolicyDisconnect(policy), ZEPHCC_RESULT_CANCELED) << "generation mismatch";
  policy.generation = 1;
  policy.code = 21;
  policy.text = nullptr;
  ASSERT_EQ(runtime->ExternalPolicyDisconnect(policy), ZEPHCC_RESULT_OK);
  const Seen notice = LastOfKind(11);
  EXPECT_EQ(notice.raw.type, ZEPHCC_EVENT_ERROR);
  EXPECT_EQ(notice.raw.error.code, 5u);
  EXPECT_EQ(notice.message, "dlna external policy disconnect");
  EXPECT_EQ(notice.raw.error.detail_code, 21u);
  const Seen started = LastOfKind(12);
  EXPECT_EQ(started.raw.type, ZEPHCC_EVENT_STARTED);
  EXPECT_EQ(started.message, "ok");
  EXPECT_EQ(started.cleanup_text, "");
  policy.session_id = "dlna-session-x";
  EXPECT_EQ(runtime->ExternalPolicyDisconnect(policy), ZEPHCC_RESULT_NOT_FOUND);
}

TEST_F(Runtime, StopGraceEndsTheSessionThroughRemovalAndThePlayerStop) {
  ActiveSession();
  ASSERT_TRUE(Action("a", 6));
  zephcc::platform::ManualTimer* grace = CleanupTimer();
  ASSERT_TRUE(grace->IsArmed());
  EXPECT_EQ(grace->DelayMs(), 2000u);
  engine->calls.clear();
  ASSERT_TRUE(grace->Fire());  // the work goes to the runtime's worker, under its lock
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return engine->RemovalCount() == 1; }, 5s));
  EXPECT_EQ(engine->Calls(), (std::vector<std::string>{"ensure", "remove:a"}));
  IDlnaEngine::Completion removal;
  {
    std::lock_guard<std::mutex> lock(engine->mutex);
    removal = engine->removals.front();
  }
  removal(ZEPHCC_RESULT_OK);
  EXPECT_EQ(Feedback(2, 1), ZEPHCC_RESULT_OK);
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<std::uint32_t> tail;
  for (const auto& e : events) {
    if (e.raw.dlna.kind >= 10) tail.push_back(e.raw.dlna.kind * 100 + e.raw.state);
  }
  // Notice (peer closed), Closed (9), cleanup started, Terminated (10), cleanup finished.
  const std::vector<std::uint32_t> expected = {1108, 1000 + 9, 1209, 1000 + 10, 1310};
  ASSERT_GE(tail.size(), expected.size());
  EXPECT_EQ(std::vector<std::uint32_t>(tail.end() - 5, tail.end()), expected);
  const zephcc_event_t& finished = events.back().raw;
  const auto* close = reinterpret_cast<const std::uint8_t*>(&finished.stop_facts);
  EXPECT_EQ(finished.stop_facts.size, 68u);
  EXPECT_EQ(close[4], 1u) << "closed";
  EXPECT_EQ(close[8], 1u) << "removal succeeded";
  EXPECT_EQ(close[11], 1u) << "session closed";
}

TEST_F(Runtime, RemovalsThatStartWhileStoppingCompleteWithTheStopsResult) {
  ActiveSession();
  engine->stop_result = ZEPHCC_RESULT_IO_ERROR;
  EXPECT_EQ(runtime->Stop(), ZEPHCC_RESULT_IO_ERROR);
  EXPECT_TRUE(engine->removals.empty()) << "no removal asked of a stopping engine";
  const Seen notice = LastOfKind(11);
  EXPECT_EQ(notice.message, "dlna protocol cleanup failed");
  EXPECT_EQ(Kinds().back(), 2u);
}

}  // namespace
}  // namespace zephcc::session::dlna
