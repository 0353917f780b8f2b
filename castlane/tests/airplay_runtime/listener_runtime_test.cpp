// The listener runtime over a fake core: ids, admission, terminal steps, stop and the
// questions the core blocks on.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <vector>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/listener_runtime.h"
#include "fake_listener_engine.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace zephcastlane::ios_airplay {
namespace {

using namespace std::chrono_literals;
using testing::FakeCore;
using testing::FakeListenerEngine;
using testing::OnCoreThread;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

class ListenerRuntimeTest : public ::testing::Test {
 protected:
  ListenerRuntimeTest() : listener_(std::make_unique<FakeListenerEngine>(core_)) {
    listener_.SetAdmissionRequestHandler([this](const AdmissionRequest& request) {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      if (answer_ != kAdmissionNoAnswer) {
        listener_.ResolveAdmission({request.requestId, request.sessionId, answer_, 0, ""});
      }
    });
    listener_.SetSnapshotHandler([this](const SessionConnectionSnapshot& snapshot) {
      std::lock_guard lock(mutex_);
      snapshots_.push_back(snapshot);
    });
    listener_.SetSessionStoppingHandler([this](const SessionTerminalEvent& event) {
      std::lock_guard lock(mutex_);
      stopping_.push_back(event);
    });
    listener_.SetSessionEndedHandler([this](const SessionTerminalEvent& event) {
      std::lock_guard lock(mutex_);
      ended_.push_back(event);
    });
    listener_.SetListenerErrorHandler([this](ListenerError kind, std::int32_t code) {
      std::lock_guard lock(mutex_);
      errors_.emplace_back(kind, code);
    });
  }

  ListenerConfig Config() {
    ListenerConfig config;
    config.name = "Zeph";
    config.maxNtpTimeouts = 0;
    config.reservedValue = 7;
    config.admissionTimeoutMs = 5000;
    return config;
  }

  // A sender asks to cast on the core's HTTP thread; true when it was admitted.
  bool Admit(const std::string& deviceId) {
    auto callbacks = core_->Callbacks();
    return OnCoreThread(core_, [=] {
             return callbacks.request_admission({deviceId, "iPhone14,2", "Phone " + deviceId});
           }).get();
  }

  // Admitted and streaming.
  void Connect(const std::string& deviceId) {
    ASSERT_TRUE(Admit(deviceId));
    core_->Callbacks().session_ready(deviceId);
    std::lock_guard lock(core_->mutex);
    core_->open.insert(deviceId);
  }

  // Waits until the host has been asked `count` admission questions.
  bool Asked(std::size_t count) {
    return waitUntil(
        [&] {
          std::lock_guard lock(mutex_);
          return requests_.size() >= count;
        },
        5s);
  }

  std::shared_ptr<FakeCore> core_ = std::make_shared<FakeCore>();
  std::mutex mutex_;
  std::int32_t answer_ = kAdmissionAdmitted;
  std::vector<AdmissionRequest> requests_;
  std::vector<SessionConnectionSnapshot> snapshots_;
  std::vector<SessionTerminalEvent> stopping_;
  std::vector<SessionTerminalEvent> ended_;
  std::vector<std::pair<ListenerError, std::int32_t>> errors_;
  // Last: its destructor stops it, and the handlers record into the members above.
  ListenerRuntime listener_;
};

TEST_F(ListenerRuntimeTest, StartFixesItsConfigurationAndRunsOnce) {
  ListenerConfig empty = Config();
  empty.name.clear();
  EXPECT_EQ(listener_.Start(empty), kResultInvalidArgument);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], std::make_pair(kListenerConfigurationInvalid, 0));

  EXPECT_EQ(listener_.Start(Config()), kResultOk);
  EXPECT_EQ(listener_.GetState(), ListenerRuntime::kRunning);
  EXPECT_EQ(core_->config.reservedValue, 1000);
  EXPECT_EQ(core_->config.maxNtpTimeouts, 10);
  EXPECT_EQ(listener_.Start(Config()), kResultOk);
  EXPECT_EQ(core_->starts, 1) << "a running listener does not start the engine again";

  core_->Callbacks().report_error(3);
  EXPECT_EQ(errors_.back(), std::make_pair(kListenerEngineError, 3));
}

TEST(ListenerRuntimeStartTest, AFailedEngineLeavesTheListenerIdle) {
  auto core = std::make_shared<FakeCore>();
  core->startResult = kResultIoError;
  ListenerRuntime listener(std::make_unique<FakeListenerEngine>(core));
  ListenerConfig config;
  config.name = "Zeph";
  EXPECT_EQ(listener.Start(config), kResultIoError);
  EXPECT_EQ(listener.GetState(), ListenerRuntime::kIdle);
  core->startResult = kResultOk;
  EXPECT_EQ(listener.Start(config), kResultOk) << "a later start tries again";

  ListenerRuntime engineless(nullptr);
  EXPECT_EQ(engineless.Start(config), kResultInvalidArgument);
}

TEST_F(ListenerRuntimeTest, IdsCountAcceptedSendersOnly) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  answer_ = kAdmissionDenied;
  EXPECT_FALSE(Admit("dev-a")) << "the host refuses";
  answer_ = kAdmissionAdmitted;
  EXPECT_FALSE(Admit("")) << "refused before the host is asked";
  ASSERT_TRUE(Admit("dev-b"));
  EXPECT_FALSE(Admit("dev-b")) << "a device already known is refused at once";
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].connectionId, "airplay-connection-1");
  EXPECT_EQ(requests_[0].sessionId, "airplay-session-1");
  EXPECT_EQ(requests_[0].requestId, 1u);
  EXPECT_EQ(requests_[1].connectionId, "airplay-connection-2");
  EXPECT_EQ(requests_[1].sessionId, "airplay-session-2");
  EXPECT_EQ(requests_[1].requestId, 2u);
  EXPECT_EQ(requests_[1].timeoutMs, 5000u);
  ASSERT_EQ(snapshots_.size(), 2u);
  EXPECT_EQ(snapshots_[0].admissionOutcome, kAdmissionDenied);
  EXPECT_EQ(snapshots_[1].admissionOutcome, kAdmissionAdmitted);
  EXPECT_EQ(listener_.ResolveAdmission({2, "airplay-session-2", kAdmissionDenied, 0, ""}),
            kResultNotFound) << "the question has ended";
}

TEST_F(ListenerRuntimeTest, SenderClosingDuringAdmissionEndsTheWait) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  answer_ = kAdmissionNoAnswer;
  auto callbacks = core_->Callbacks();
  auto admission = OnCoreThread(core_, [=] { return callbacks.request_admission({"dev", "m", "n"}); });
  ASSERT_TRUE(Asked(1));
  callbacks.connection_closed("dev");
  ASSERT_EQ(admission.wait_for(allowed(5s)), std::future_status::ready);
  EXPECT_FALSE(admission.get());
  ASSERT_EQ(snapshots_.size(), 1u);
  EXPECT_EQ(snapshots_[0].admissionOutcome, kAdmissionCanceled);
  EXPECT_TRUE(stopping_.empty());
}

// How a connection that closes ends: after the sender's own TEARDOWN (of the session or of
// its streams) the end is clean; without one it is the sender's failure.
TEST_F(ListenerRuntimeTest, TheSendersTeardownMakesItsCloseACleanEnd) {
  struct Case {
    const char* device;
    bool tornDown, audio, video;
    std::int32_t reason;
  };
  const Case cases[] = {
      {"session-teardown", true, false, false, kTerminalHostDisconnect},
      {"streams-teardown", true, true, true, kTerminalHostDisconnect},
      {"mirror-teardown", true, false, true, kTerminalHostDisconnect},
      {"dropped", false, false, false, kTerminalSenderClosed},
  };
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  auto callbacks = core_->Callbacks();
  for (const Case& c : cases) {
    Connect(c.device);
    if (c.tornDown) callbacks.streams_torn_down(c.device, c.audio, c.video);
    callbacks.connection_closed(c.device);
  }
  ASSERT_EQ(stopping_.size(), std::size(cases));
  ASSERT_EQ(ended_.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(stopping_[i].deviceId, cases[i].device);
    EXPECT_EQ(stopping_[i].reason, cases[i].reason) << cases[i].device;
    EXPECT_EQ(ended_[i].reason, cases[i].reason) << cases[i].device;
  }
}

TEST_F(ListenerRuntimeTest, AnAdmittedSenderThatClosesBeforeItsSessionIsReadyEndsOnce) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  ASSERT_TRUE(Admit("dev"));  // admitted; the core never reports the session ready
  core_->Callbacks().connection_closed("dev");
  ASSERT_EQ(stopping_.size(), 1u);
  ASSERT_EQ(ended_.size(), 1u);
  EXPECT_EQ(ended_[0].reason, kTerminalSenderClosed);
  EXPECT_EQ(ended_[0].sessionId, "airplay-session-1");
  EXPECT_EQ(listener_.DisconnectPeer("dev"), kResultNotFound) << "its entry is gone";
  core_->Callbacks().connection_closed("dev");
  EXPECT_EQ(ended_.size(), 1u) << "a repeated close reports nothing";
}

TEST_F(ListenerRuntimeTest, TimingLossUpToTheLimitChoosesTheReason) {
  ListenerConfig config = Config();
  config.maxNtpTimeouts = 3;
  ASSERT_EQ(listener_.Start(config), kResultOk);
  Connect("near");
  Connect("limit");
  auto callbacks = core_->Callbacks();
  callbacks.connection_lost("near", 2);
  callbacks.connection_lost("limit", 3);
  ASSERT_EQ(stopping_.size(), 2u);
  EXPECT_EQ(stopping_[0].reason, kTerminalSenderClosed);
  EXPECT_EQ(stopping_[1].reason, kTerminalTimingLimit);
  EXPECT_EQ(stopping_[1].code, 3);
  EXPECT_EQ(core_->disconnects, (std::vector<std::string>{"near", "limit"}));
  EXPECT_TRUE(ended_.empty()) << "the connection stays until the core closes it";
  callbacks.connection_closed("limit");
  ASSERT_EQ(ended_.size(), 1u);
  EXPECT_EQ(ended_[0].reason, kTerminalTimingLimit) << "the earlier reason is kept";
}

TEST_F(ListenerRuntimeTest, DisconnectPeerEndsOnceAndTheCoreCloseRepeatsOnlyTheEnd) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  Connect("dev");
  EXPECT_EQ(listener_.DisconnectPeer("other"), kResultNotFound);
  EXPECT_EQ(listener_.DisconnectPeer("dev"), kResultOk);
  EXPECT_EQ(core_->disconnects, std::vector<std::string>{"dev"});
  core_->Callbacks().connection_closed("dev");
  ASSERT_EQ(stopping_.size(), 1u);
  EXPECT_EQ(stopping_[0].reason, kTerminalHostDisconnect);
  ASSERT_EQ(ended_.size(), 2u) << "the public runtime passes only the first to the host";
  EXPECT_EQ(ended_[1].reason, kTerminalHostDisconnect);
  EXPECT_EQ(listener_.DisconnectPeer("dev"), kResultNotFound) << "gone once the core closed it";
}

TEST_F(ListenerRuntimeTest, StopEndsEveryConnectionBeforeTheEngineStops) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  Connect("dev-1");
  Connect("dev-2");
  const auto callbacks = core_->Callbacks();
  EXPECT_EQ(listener_.Stop(), kResultOk);
  EXPECT_EQ(core_->stops, 1);
  EXPECT_EQ(stopping_.size(), 2u);
  // Each connection ends once before the engine stops and again when the core closes it.
  ASSERT_EQ(ended_.size(), 4u);
  for (const auto& event : ended_) EXPECT_EQ(event.reason, kTerminalListenerStopping);
  EXPECT_EQ(listener_.GetState(), ListenerRuntime::kIdle);
  EXPECT_FALSE(core_->Callbacks().request_admission) << "the engine dropped the callbacks";

  // A core thread that still held the callbacks finds nothing to work on.
  const auto before = snapshots_.size();
  callbacks.video_codec("dev-1", 1);
  callbacks.connection_closed("dev-2");
  EXPECT_FALSE(callbacks.request_admission({"dev-3", "m", "n"})) << "refused once stopped";
  EXPECT_EQ(snapshots_.size(), before);
  EXPECT_EQ(requests_.size(), 2u) << "the host is not asked";
  EXPECT_EQ(ended_.size(), 4u);
}

TEST_F(ListenerRuntimeTest, StopDuringAdmissionRefusesTheSender) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  answer_ = kAdmissionNoAnswer;
  auto callbacks = core_->Callbacks();
  auto admission = OnCoreThread(core_, [=] { return callbacks.request_admission({"dev", "m", "n"}); });
  ASSERT_TRUE(Asked(1));
  EXPECT_EQ(listener_.Stop(), kResultOk);
  EXPECT_FALSE(admission.get());
  ASSERT_EQ(snapshots_.size(), 1u);
  EXPECT_EQ(snapshots_[0].admissionOutcome, kAdmissionCanceled);
  ASSERT_EQ(stopping_.size(), 1u);
  EXPECT_EQ(stopping_[0].reason, kTerminalListenerStopping);
}

TEST_F(ListenerRuntimeTest, StopFromACoreThreadDoesNotWaitForItself) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  Connect("dev");
  auto callbacks = core_->Callbacks();
  auto stopped = OnCoreThread(core_, [this] { return listener_.Stop(); });
  ASSERT_EQ(stopped.wait_for(allowed(5s)), std::future_status::ready);
  EXPECT_EQ(stopped.get(), kResultOk);
  ASSERT_EQ(stopping_.size(), 1u);
  // The engine stop runs on the listener's own thread once the core thread returned.
  EXPECT_TRUE(waitUntil([&] { return listener_.GetState() == ListenerRuntime::kIdle; }, 5s));
  EXPECT_EQ(listener_.Start(Config()), kResultOk) << "and the listener can start again";
  EXPECT_EQ(core_->stops, 1);
}

TEST_F(ListenerRuntimeTest, StartWhileAStopStillEndsTheCoreIsRefused) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  Connect("dev");
  // A core thread busy elsewhere keeps the core's stop waiting.
  std::promise<void> release;
  auto busy = OnCoreThread(core_, [done = release.get_future().share()] {
    done.wait();
    return 0;
  });
  auto stopped = OnCoreThread(core_, [this] { return listener_.Stop(); });
  ASSERT_EQ(stopped.wait_for(allowed(5s)), std::future_status::ready);
  EXPECT_EQ(stopped.get(), kResultOk);
  EXPECT_EQ(listener_.GetState(), ListenerRuntime::kStopping);
  EXPECT_EQ(listener_.Start(Config()), kResultBadState);
  release.set_value();
  busy.get();
  ASSERT_TRUE(waitUntil([&] { return listener_.GetState() == ListenerRuntime::kIdle; }, 5s));
  EXPECT_EQ(listener_.Start(Config()), kResultOk);
  EXPECT_EQ(core_->starts, 2);
}

TEST_F(ListenerRuntimeTest, QueryDisplayFallsBackToTheDefaults) {
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  auto callbacks = core_->Callbacks();
  const CapabilityRequest request{"dev", "m", 2560, 1440, 30};
  CapabilityResult result = callbacks.query_display(request);
  EXPECT_EQ(result.width, 2560);
  EXPECT_EQ(result.height, 1440);
  EXPECT_EQ(result.maxFps, 30);
  listener_.SetCapabilityHandler([](const CapabilityRequest&) -> CapabilityResult { throw 1; });
  result = callbacks.query_display(request);
  EXPECT_EQ(result.width, 2560);
  listener_.SetCapabilityHandler([](const CapabilityRequest&) { return CapabilityResult{1920, 1080, 60}; });
  EXPECT_EQ(callbacks.query_display(request).width, 1920);
}

TEST_F(ListenerRuntimeTest, MediaReachesTheChannelsOfAnActiveConnectionOnly) {
  std::vector<VideoEvent> video;
  listener_.SetVideoEventHandler([&](const VideoEvent& e) { video.push_back(e); });
  ASSERT_EQ(listener_.Start(Config()), kResultOk);
  ASSERT_TRUE(Admit("dev"));
  auto callbacks = core_->Callbacks();
  callbacks.video_codec("dev", 1);
  EXPECT_TRUE(video.empty()) << "admitted but not yet active";
  callbacks.session_ready("dev");
  callbacks.video_codec("dev", 1);
  const std::uint8_t bytes[] = {0, 0, 0, 1, 0x65};
  callbacks.video_data("dev", VideoPacketInput{bytes, sizeof bytes, false, 1, 7, 8});
  callbacks.video_data("unknown", VideoPacketInput{bytes, sizeof bytes, false, 1, 7, 8});
  ASSERT_EQ(video.size(), 2u);
  EXPECT_EQ(video[1].kind, kVideoPacket);
  EXPECT_EQ(video[1].sessionId, "airplay-session-1");
  EXPECT_EQ(listener_.ReportDecoderUnavailable("unknown"), kResultNotFound);
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
