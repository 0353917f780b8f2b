// The host, session and service runtimes over an in-process fake media server: the order of
// media-server calls, failed starts, admission, close reasons, stop order, codes and blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "rtmp/fake_media_server.h"
#include "rtmp/rtmp_ingest_runtime.h"
#include "rtmp/session_event_recorder.h"
#include "testsupport/child_process.h"

namespace {

using namespace std::chrono_literals;
using rtmp_test::FakeMediaServer;
using rtmp_test::Kind;
using rtmp_test::Recorder;
using zephcastlane::rtmp::PublishCodePool;
using zephcastlane::rtmp::RtmpIngestRuntime;
using zephcastlane::rtmp::RtmpMediaServerEvent;
using zephcastlane::rtmp::RtmpMediaServerHost;
using zephcastlane::rtmp::RtmpSessionRuntime;
using zephcastlane::rtmp::RtmpSessionRuntimeConfig;
using zephcastlane::rtmp::RtmpSessionRuntimeEvent;
namespace kinds = zephcastlane::rtmp;

std::string Key(const std::string& name) { return "rtmp://__defaultVhost__/live/" + name; }

bool Contains(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class FakeServerTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeMediaServer::Reset(); }
  FakeMediaServer& fake() { return FakeMediaServer::Instance(); }
};

// A runtime over the fake media server, started and ready.
class StartedRuntime : public FakeServerTest {
 protected:
  void Start(RtmpSessionRuntimeConfig config = {}) {
    ASSERT_EQ(runtime_.StartAsync(config, recorder_.Callback(), {}, {}), ZEPHCC_RESULT_OK);
    auto ready = recorder_.WaitFor(Kind(kinds::kServiceReady));
    ASSERT_TRUE(ready.has_value());
    code_ = ready->currentCode;
  }
  // Publishes the current code; returns the admission.
  RtmpSessionRuntimeEvent Admit(size_t admissionsSoFar) {
    const std::string code = code_;
    fake().RaiseStream(true, Key(code));
    auto admitted = recorder_.WaitFor(Kind(kinds::kSessionAdmitted), admissionsSoFar + 1);
    auto issued = recorder_.WaitFor(Kind(kinds::kCodeIssued), admissionsSoFar + 1);
    if (issued) code_ = issued->currentCode;
    if (admitted) recorder_.WaitFor(rtmp_test::SessionState(admitted->sessionId, 3));
    return admitted.value_or(RtmpSessionRuntimeEvent{});
  }

  Recorder recorder_;
  RtmpIngestRuntime runtime_{FakeMediaServer::Ops()};
  std::string code_;
};

TEST_F(StartedRuntime, StartAndStopCallTheMediaServerInOrder) {
  Start();
  EXPECT_EQ(code_.size(), 6u);
  EXPECT_EQ(code_.substr(0, 2), "tp");
  const std::vector<std::string> started = {"SetStreamChangedCallback", "SetLogCallback", "SetPacketCallback",
                                            "Initialize", "StartServer", "GetRtmpPort"};
  EXPECT_EQ(fake().Calls(), started);
  EXPECT_EQ(runtime_.GetHostStatus().boundPort, 1935);
  ASSERT_EQ(runtime_.Stop(), ZEPHCC_RESULT_OK);
  std::vector<std::string> stopped = started;
  stopped.insert(stopped.end(), {"StopServer", "SetPacketCallback(none)", "Terminate 2000"});
  EXPECT_EQ(fake().Calls(), stopped);
  const auto events = recorder_.Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].kind, kinds::kCodeUnavailable);
  EXPECT_EQ(events.back().kind, kinds::kServiceStopped);
  EXPECT_EQ(runtime_.GetHostStatus().state, kinds::kRtmpHostStopped);
  EXPECT_EQ(runtime_.Stop(), ZEPHCC_RESULT_OK) << "a second stop finds nothing to do";
}

TEST_F(FakeServerTest, FailedStartReportsServiceFailedAndTheNextStartWorks) {
  struct Case {
    const char* name;
    int initialize;
    int start;
    int port;
    bool terminated;
  };
  const Case cases[] = {
      {"initialize fails", -1, 0, 1935, false},
      {"start fails", 0, -1, 1935, true},
      {"no bound port", 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    FakeMediaServer::Reset();
    fake().initializeResult = c.initialize;
    fake().startResult = c.start;
    fake().port = c.port;
    Recorder recorder;
    RtmpIngestRuntime runtime(FakeMediaServer::Ops());
    ASSERT_EQ(runtime.StartAsync({}, recorder.Callback(), {}, {}), ZEPHCC_RESULT_OK) << c.name;
    auto failed = recorder.WaitFor(Kind(kinds::kServiceFailed));
    ASSERT_TRUE(failed.has_value()) << c.name;
    EXPECT_EQ(failed->result, ZEPHCC_RESULT_IO_ERROR) << c.name;
    EXPECT_EQ(failed->codeState, 3u) << c.name;
    EXPECT_EQ(Contains(fake().Calls(), "Terminate 2000"), c.terminated) << c.name;
    EXPECT_EQ(runtime.GetHostStatus().state, kinds::kRtmpHostFailed) << c.name;

    // The failed start left nothing configured: the next one is accepted and serves.
    FakeMediaServer::Reset();
    Recorder again;
    ASSERT_EQ(runtime.StartAsync({}, again.Callback(), {}, {}), ZEPHCC_RESULT_OK) << c.name;
    EXPECT_TRUE(again.WaitFor(Kind(kinds::kServiceReady)).has_value()) << c.name;
    runtime.Stop();
  }
}

TEST_F(FakeServerTest, InvalidConfigsAreRefusedBeforeAnythingStarts) {
  RtmpIngestRuntime runtime(FakeMediaServer::Ops());
  RtmpSessionRuntimeConfig negative;
  negative.closeTimeoutMs = -1;
  EXPECT_EQ(runtime.StartAsync(negative, {}, {}, {}), ZEPHCC_RESULT_INVALID_ARGUMENT);
  RtmpSessionRuntimeConfig mode;
  mode.mediaMode = 2;
  EXPECT_EQ(runtime.StartAsync(mode, {}, {}, {}), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_TRUE(fake().Calls().empty());
  zephcastlane::rtmp::RtmpMediaServerOps unavailable;
  RtmpIngestRuntime unsupported(unavailable);
  EXPECT_EQ(unsupported.StartAsync({}, {}, {}, {}), ZEPHCC_RESULT_UNSUPPORTED);
}

TEST_F(StartedRuntime, PublishesAreAdmittedOrRefusedByTheirStreamName) {
  Start();
  const std::string first = code_;
  const RtmpSessionRuntimeEvent admitted = Admit(0);
  EXPECT_EQ(admitted.publishCode, first);
  EXPECT_EQ(admitted.sessionId, "rtmp-session-" + std::to_string(admitted.hostGeneration) + "-1");
  ASSERT_TRUE(recorder_.WaitFor(rtmp_test::SessionState(admitted.sessionId, 3)).has_value());

  struct Case {
    std::string key;
    uint32_t reason;
    bool blocked;
  };
  const std::vector<Case> cases = {
      {"", 0, false},
      {"?" + code_, 0, true},
      {Key(code_) + "/", 0, true},
      {code_, 0, true},
      {Key("tp-never"), 1, true},
      {Key(first), 4, false},                          // the admitted stream itself: left alone
      {"rtmp://__defaultVhost__/other/" + first, 2, true},  // a used code on another key
  };
  size_t rejections = 0;
  for (const Case& c : cases) {
    fake().RaiseStream(true, c.key);
    auto rejected = recorder_.WaitFor(Kind(kinds::kPublishRejected), ++rejections);
    ASSERT_TRUE(rejected.has_value()) << c.key;
    EXPECT_EQ(rejected->rejectReason, c.reason) << c.key;
    EXPECT_EQ(rejected->result, ZEPHCC_RESULT_ACCESS_DENIED) << c.key;
    EXPECT_EQ(rejected->streamKey, c.key);
  }
  for (const Case& c : cases) {
    if (!c.blocked) continue;
    EXPECT_TRUE(zeph::testing::waitUntil([&] { return Contains(fake().Calls(), "DisableStream " + c.key); }, 5s))
        << c.key;
  }
  ASSERT_EQ(runtime_.Stop(), ZEPHCC_RESULT_OK);
  for (const Case& c : cases) {
    if (!c.blocked) {
      EXPECT_FALSE(Contains(fake().Calls(), "DisableStream " + c.key)) << c.key;
    }
  }
}

TEST_F(StartedRuntime, UrlModeInstallsNoPacketCallbackAndReportsPlaybackReady) {
  RtmpSessionRuntimeConfig config;
  config.mediaMode = 1;
  Start(config);
  EXPECT_TRUE(Contains(fake().Calls(), "SetPacketCallback(none)"));
  EXPECT_FALSE(Contains(fake().Calls(), "SetPacketCallback"));
  const RtmpSessionRuntimeEvent admitted = Admit(0);
  fake().RaisePacket(admitted.streamKey, 1);
  ASSERT_EQ(runtime_.Stop(), ZEPHCC_RESULT_OK);
  const auto events = recorder_.Events();
  std::vector<uint32_t> kindsSeen;
  for (const auto& event : events) kindsSeen.push_back(event.kind);
  const auto playback = std::find(kindsSeen.begin(), kindsSeen.end(), kinds::kPlaybackReady);
  ASSERT_NE(playback, kindsSeen.end());
  EXPECT_EQ(*(playback - 1), kinds::kSessionAdmitted) << "right after the admission";
  EXPECT_EQ(*(playback + 1), kinds::kCodeIssued);
  EXPECT_EQ(recorder_.Count(Kind(kinds::kMediaPacket)), 0u);
}

TEST_F(StartedRuntime, QueryAfterTheCodeIsIgnored) {
  Start();
  fake().RaiseStream(true, Key(code_) + "?token=1");
  EXPECT_TRUE(recorder_.WaitFor(Kind(kinds::kSessionAdmitted)).has_value());
}

TEST_F(StartedRuntime, SessionLimitOneStopsIssuingCodesUntilTheSessionEnds) {
  RtmpSessionRuntimeConfig config;
  config.maxSessions = 1;
  Start(config);
  const std::string first = code_;
  fake().RaiseStream(true, Key(first));
  auto unavailable = recorder_.WaitFor(Kind(kinds::kCodeUnavailable));
  ASSERT_TRUE(unavailable.has_value());
  EXPECT_EQ(unavailable->codeState, 1u);
  fake().RaiseStream(true, Key("tp0000"));
  auto rejected = recorder_.WaitFor(Kind(kinds::kPublishRejected));
  ASSERT_TRUE(rejected.has_value());
  EXPECT_EQ(rejected->rejectReason, 3u);
  fake().RaiseStream(false, Key(first));
  EXPECT_TRUE(recorder_.WaitFor(Kind(kinds::kCodeIssued)).has_value());
}

TEST_F(StartedRuntime, PacketsFlowOnlyForAdmittedStreams) {
  Start();
  const RtmpSessionRuntimeEvent admitted = Admit(0);
  fake().RaisePacket(Key("tp-stranger"), 1);
  fake().RaisePacket(admitted.streamKey, 40);
  auto packet = recorder_.WaitFor(Kind(kinds::kMediaPacket));
  ASSERT_TRUE(packet.has_value());
  EXPECT_EQ(packet->sessionId, admitted.sessionId);
  EXPECT_EQ(packet->packet.dts, 40u);
  EXPECT_EQ(packet->sessionState, 3u);
  EXPECT_TRUE(packet->mediaKey.empty());
  ASSERT_EQ(runtime_.Stop(), ZEPHCC_RESULT_OK);
  EXPECT_EQ(recorder_.Count(Kind(kinds::kMediaPacket)), 1u);
}

TEST_F(FakeServerTest, RequestedClosesEndWithTheirReason) {
  struct Case {
    const char* name;
    uint32_t requested;
    int disableResult;
    bool streamGoes;
    uint32_t reason;
    zephcc_result_e result;
  };
  const Case cases[] = {
      {"by host", 0, 0, true, 1, ZEPHCC_RESULT_OK},
      {"decoder error", 1, 0, true, 2, ZEPHCC_RESULT_OK},
      {"player finished", 2, 0, true, 3, ZEPHCC_RESULT_OK},
      {"reason 3 and above", 7, 0, true, 4, ZEPHCC_RESULT_OK},
      {"disable refused", 0, -1, false, 5, ZEPHCC_RESULT_IO_ERROR},
      {"stream stays", 0, 0, false, 6, ZEPHCC_RESULT_TIMEOUT},
  };
  for (const Case& c : cases) {
    FakeMediaServer::Reset();
    fake().disableResult = c.disableResult;
    Recorder recorder;
    RtmpIngestRuntime runtime(FakeMediaServer::Ops());
    RtmpSessionRuntimeConfig config;
    config.closeTimeoutMs = 20;
    ASSERT_EQ(runtime.StartAsync(config, recorder.Callback(), {}, {}), ZEPHCC_RESULT_OK);
    auto ready = recorder.WaitFor(Kind(kinds::kServiceReady));
    ASSERT_TRUE(ready.has_value());
    fake().RaiseStream(true, Key(ready->currentCode));
    auto admitted = recorder.WaitFor(Kind(kinds::kSessionAdmitted));
    ASSERT_TRUE(admitted.has_value());
    ASSERT_EQ(runtime.CloseSession(admitted->sessionId, admitted->sessionGeneration, c.requested), 0u) << c.name;
    if (c.streamGoes) fake().RaiseStream(false, admitted->streamKey);
    auto closed = recorder.WaitFor(Kind(kinds::kSessionClosed));
    ASSERT_TRUE(closed.has_value()) << c.name;
    EXPECT_EQ(closed->closeReason, c.reason) << c.name;
    EXPECT_EQ(closed->result, c.result) << c.name;
    EXPECT_EQ(runtime.CloseSession(admitted->sessionId, admitted->sessionGeneration, 0), 0u) << c.name;
  }
}

TEST_F(StartedRuntime, StopClosesEverySessionInGenerationOrderBeforeServiceStopped) {
  Start();
  std::vector<std::string> ids;
  for (size_t i = 0; i < 3; ++i) ids.push_back(Admit(i).sessionId);
  const size_t before = recorder_.Events().size();
  ASSERT_EQ(runtime_.Stop(), ZEPHCC_RESULT_OK);
  const auto events = recorder_.Events();
  std::vector<std::pair<uint32_t, std::string>> tail;
  for (size_t i = before; i < events.size(); ++i) tail.emplace_back(events[i].kind, events[i].sessionId);
  const std::vector<std::pair<uint32_t, std::string>> expected = {
      {kinds::kCodeUnavailable, ""},
      {kinds::kSessionClosed, ids[0]}, {kinds::kSessionStateChanged, ids[0]},
      {kinds::kSessionClosed, ids[1]}, {kinds::kSessionStateChanged, ids[1]},
      {kinds::kSessionClosed, ids[2]}, {kinds::kSessionStateChanged, ids[2]},
      {kinds::kServiceStopped, ""},
  };
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(recorder_.WaitFor(Kind(kinds::kSessionClosed), 3)->closeReason, 7u);
}

TEST_F(StartedRuntime, StartWhileStoppingAnswersNineAndSnapshotsStaySafe) {
  Start();
  Admit(0);
  {
    std::lock_guard<std::mutex> lock(fake().mutex);
    fake().holdStop = true;
  }
  std::thread stopper([this] { runtime_.Stop(); });
  fake().WaitUntilStopEntered();
  EXPECT_EQ(runtime_.GetHostStatus().state, kinds::kRtmpHostStopping);
  EXPECT_EQ(runtime_.StartAsync({}, {}, {}, {}), ZEPHCC_RESULT_BAD_STATE);
  const auto snapshot = runtime_.Snapshot();  // read on this thread, under the tables' lock
  EXPECT_FALSE(snapshot.active);
  fake().ReleaseStop();
  stopper.join();
  EXPECT_TRUE(recorder_.WaitFor(Kind(kinds::kServiceStopped)).has_value());
  Recorder again;
  EXPECT_EQ(runtime_.StartAsync({}, again.Callback(), {}, {}), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(again.WaitFor(Kind(kinds::kServiceReady)).has_value());
  runtime_.Stop();  // before `again` goes
}

TEST_F(StartedRuntime, SessionGenerationsCountOnAcrossHostStarts) {
  Start();
  Admit(0);
  Admit(1);
  ASSERT_EQ(runtime_.Stop(), ZEPHCC_RESULT_OK);
  Recorder again;
  ASSERT_EQ(runtime_.StartAsync({}, again.Callback(), {}, {}), ZEPHCC_RESULT_OK);
  auto ready = again.WaitFor(Kind(kinds::kServiceReady));
  ASSERT_TRUE(ready.has_value());
  fake().RaiseStream(true, Key(ready->currentCode));
  auto admitted = again.WaitFor(Kind(kinds::kSessionAdmitted));
  ASSERT_TRUE(admitted.has_value());
  EXPECT_EQ(admitted->sessionGeneration, 3u);
  EXPECT_EQ(admitted->sessionId, "rtmp-session-" + std::to_string(ready->hostGeneration) + "-3");
  runtime_.Stop();  // before `again` goes
}

// A session runtime wired to a host by hand, with codes drawn in a known order.
class KnownCodes : public FakeServerTest {
 protected:
  void Start(PublishCodePool::IndexSource source) {
    sessions_ = std::make_unique<RtmpSessionRuntime>(&host_, PublishCodePool(std::move(source)));
    ASSERT_EQ(sessions_->Configure({}, recorder_.Callback()), ZEPHCC_RESULT_OK);
    ASSERT_EQ(host_.StartAsync(
                  [this](const RtmpMediaServerEvent& event) {
                    if (sessions_->OnMediaServerEvent(event) != ZEPHCC_RESULT_OK &&
                        event.kind == kinds::kServerStarted) {
                      host_.Stop();
                    }
                  },
                  true, {}),
              ZEPHCC_RESULT_OK);
  }
  void TearDown() override { host_.Stop(); }

  Recorder recorder_;
  RtmpMediaServerHost host_{FakeMediaServer::Ops()};
  std::unique_ptr<RtmpSessionRuntime> sessions_;
};

TEST_F(KnownCodes, ABlockedGuessIsAllowedAgainWhenItBecomesTheCode) {
  // Index 0 every time: tp0000 first, then the last number moved to the front: tp9999.
  Start([](uint32_t) { return std::optional<uint32_t>(0); });
  auto ready = recorder_.WaitFor(Kind(kinds::kServiceReady));
  ASSERT_TRUE(ready.has_value());
  ASSERT_EQ(ready->currentCode, "tp0000");
  fake().RaiseStream(true, Key("tp9999"));
  ASSERT_TRUE(recorder_.WaitFor(Kind(kinds::kPublishRejected)).has_value());
  fake().RaiseStream(true, Key("tp0000"));
  auto issued = recorder_.WaitFor(Kind(kinds::kCodeIssued));
  ASSERT_TRUE(issued.has_value());
  EXPECT_EQ(issued->currentCode, "tp9999");
  // Both requests are control-thread tasks; a stop would cancel those still queued.
  EXPECT_TRUE(zeph::testing::waitUntil([&] { return Contains(fake().Calls(), "AllowStream " + Key("tp9999")); }, 5s))
      << "the user's code must not stay locked out";
  host_.Stop();
  const auto calls = fake().Calls();
  const auto disabled = std::find(calls.begin(), calls.end(), "DisableStream " + Key("tp9999"));
  const auto allowed = std::find(calls.begin(), calls.end(), "AllowStream " + Key("tp9999"));
  ASSERT_NE(disabled, calls.end());
  ASSERT_NE(allowed, calls.end()) << "the user's code must not stay locked out";
  EXPECT_LT(disabled, allowed);
}

TEST_F(KnownCodes, NoRandomnessFailsTheStartAndStopsTheHost) {
  Start([](uint32_t) { return std::optional<uint32_t>(); });
  auto failed = recorder_.WaitFor(Kind(kinds::kServiceFailed));
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->codeState, 2u);
  EXPECT_EQ(failed->result, ZEPHCC_RESULT_INTERNAL_ERROR);
  EXPECT_TRUE(recorder_.WaitFor(Kind(kinds::kServiceStopped)).has_value());
}

TEST(PublishCodePool, TenThousandDistinctCodesThenNone) {
  PublishCodePool pool;
  pool.Refill();
  std::set<std::string> codes;
  for (uint32_t i = 0; i < PublishCodePool::kCodeCount; ++i) {
    auto code = pool.Take();
    ASSERT_TRUE(code.has_value()) << i;
    ASSERT_EQ(code->size(), 6u);
    ASSERT_EQ(code->substr(0, 2), "tp");
    codes.insert(*code);
  }
  EXPECT_EQ(codes.size(), 10000u);
  EXPECT_EQ(*codes.begin(), "tp0000");
  EXPECT_EQ(*codes.rbegin(), "tp9999");
  EXPECT_FALSE(pool.Take().has_value());
}

}  // namespace
