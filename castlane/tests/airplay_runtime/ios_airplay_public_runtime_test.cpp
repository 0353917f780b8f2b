// The public runtime over a fake core: the host's questions and answers, the session
// events each sender produces, and the runtime's own operations.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/ios_airplay_receive_runtime.h"
#include "fake_listener_engine.h"
#include "testsupport/deadline.h"
#include "recorded_event.h"

namespace zephcastlane::ios_airplay {
namespace {

using namespace std::chrono_literals;
using testing::EventLog;
using testing::FakeCore;
using testing::FakeListenerEngine;
using testing::OnCoreThread;
using testing::RecordedEvent;
using zephcc::session::ios_airplay::IosAirPlayReceiveRuntime;

// The host's start record, written at its documented offsets.
struct AirPlayConfig {
  alignas(8) unsigned char bytes[64] = {};

  AirPlayConfig(std::uint32_t size, const char* name) {
    Put(0, size);
    Put(8, name);
  }
  template <typename T>
  AirPlayConfig& Put(std::size_t offset, T value) {
    std::memcpy(bytes + offset, &value, sizeof value);
    return *this;
  }
  const zephcc_ios_airplay_service_config_t& record() const {
    return *reinterpret_cast<const zephcc_ios_airplay_service_config_t*>(bytes);
  }
};

// The host's answer record.
struct Answer {
  alignas(8) unsigned char bytes[48] = {};
  std::string text;
  std::string secondText;

  Answer(std::uint32_t result, std::uint32_t detail, std::string firstText = {},
         std::string second = {})
      : text(std::move(firstText)), secondText(std::move(second)) {
    Put<std::uint32_t>(0, 48);
    Put<std::uint32_t>(16, result);
    Put<std::uint32_t>(20, detail);
    Put<const char*>(24, text.empty() ? nullptr : text.c_str());
    Put<const char*>(32, secondText.empty() ? nullptr : secondText.c_str());
  }
  template <typename T>
  void Put(std::size_t offset, T value) {
    std::memcpy(bytes + offset, &value, sizeof value);
  }
  const zephcc_provider_result_t& record() const {
    return *reinterpret_cast<const zephcc_provider_result_t*>(bytes);
  }
};

struct ProviderRequest {
  std::uint32_t kind = 0;
  std::string first;
  std::string second;
  std::string payload;
  std::uint32_t value = 0;
  ProviderAnswerHandler answer;
};

class PublicRuntimeTest : public ::testing::Test {
 protected:
  PublicRuntimeTest()
      : runtime_(std::make_unique<ListenerRuntime>(std::make_unique<FakeListenerEngine>(core_))) {
    runtime_.SetEventCallback([this](const zephcc_event_t& event) { log_.Add(event); });
    runtime_.SetProviderRequestCallback(
        [this](std::uint32_t kind, const std::string& first,
               const std::string& second, const std::string& payload, std::uint32_t value,
               ProviderAnswerHandler answer, std::uint64_t* id) {
          std::function<void(ProviderRequest&)> reply;
          {
            std::lock_guard lock(mutex_);
            requests_.push_back({static_cast<std::uint32_t>(kind), first, second, payload, value,
                                 answer});
            *id = requests_.size();
            reply = reply_;
            asked_.notify_all();
          }
          if (sinkResult_ != kResultOk) return sinkResult_;
          if (reply) {
            ProviderRequest copy{static_cast<std::uint32_t>(kind), first, second, payload, value,
                                 answer};
            reply(copy);
          }
          return kResultOk;
        });
  }

  void Start(AirPlayConfig config = AirPlayConfig(64, "Zeph")) {
    ASSERT_EQ(runtime_.Start(config.record()), kResultOk);
  }

  // Answers every question as it is raised, from inside the raising call.
  void AnswerWith(std::function<void(ProviderRequest&)> reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }

  std::future<bool> AskAdmission(const std::string& deviceId) {
    auto callbacks = core_->Callbacks();
    return OnCoreThread(core_, [=] {
      return callbacks.request_admission({deviceId, "iPhone14,2", "Phone"});
    });
  }

  ProviderRequest WaitForRequest(std::size_t index) {
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(asked_.wait_for(lock, zeph::testing::allowed(5s), [&] { return requests_.size() > index; }));
    return requests_.size() > index ? requests_[index] : ProviderRequest{};
  }

  void ConnectAdmitted(const std::string& deviceId) {
    AnswerWith([](ProviderRequest& request) {
      if (request.kind == 12) request.answer(Answer(0, 0).record());
    });
    ASSERT_TRUE(AskAdmission(deviceId).get());
    core_->Callbacks().session_ready(deviceId);
    std::lock_guard lock(core_->mutex);
    core_->open.insert(deviceId);
  }

  std::vector<RecordedEvent> StateEvents() {
    std::vector<RecordedEvent> states;
    for (const auto& event : log_.Events()) {
      if (event.type == 2) states.push_back(event);
    }
    return states;
  }

  std::shared_ptr<FakeCore> core_ = std::make_shared<FakeCore>();
  EventLog log_;
  std::mutex mutex_;
  std::condition_variable asked_;
  std::vector<ProviderRequest> requests_;
  std::function<void(ProviderRequest&)> reply_;
  zephcc_result_e sinkResult_ = kResultOk;
  // Last: its destructor stops it and its handlers use the members above.
  IosAirPlayReceiveRuntime runtime_;
};

TEST_F(PublicRuntimeTest, AdmissionQuestionCarriesTheSenderAsJson) {
  Start(AirPlayConfig(64, "Zeph").Put<std::uint32_t>(32, 1500));
  auto admitted = AskAdmission("AA:BB");
  const ProviderRequest request = WaitForRequest(0);
  EXPECT_EQ(request.kind, 12u);
  EXPECT_EQ(request.first, "airplay-session-1");
  EXPECT_EQ(request.second, "AA:BB");
  EXPECT_EQ(request.value, 1500u);
  EXPECT_EQ(request.payload,
            R"({"connectionId":"airplay-connection-1","sessionId":"airplay-session-1",)"
            R"("deviceId":"AA:BB","model":"iPhone14,2","name":"Phone","duplicateKey":"AA:BB"})");
  const auto pending = StateEvents();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].state, 5u);
  EXPECT_EQ(pending[0].eventKind, 2u);
  EXPECT_EQ(pending[0].sessionKey, "airplay-session-1");
  request.answer(Answer(0, 0).record());
  EXPECT_TRUE(admitted.get());
  EXPECT_EQ(log_.States(), std::vector<std::uint32_t>{5}) << "no failure events";

  core_->Callbacks().session_ready("AA:BB");
  const auto established = StateEvents();
  ASSERT_EQ(established.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(established[i].state, 5 + i);
    EXPECT_EQ(established[i].previousState, 4 + i);
    EXPECT_EQ(established[i].eventKind, 3u);
    EXPECT_EQ(established[i].connectionId, "airplay-connection-1");
    EXPECT_EQ(established[i].message, "ok");
  }
}

TEST_F(PublicRuntimeTest, EachAnswerMapsToItsOutcome) {
  struct Row {
    std::uint32_t answer;
    const char* text;
    std::uint32_t code, stopReason, finalState;
    const char* message;
  };
  const Row rows[] = {
      {10, "", 10, 7, 11, "ios airplay admission denied"},
      {10, "not today", 10, 7, 11, "not today"},
      {4, "", 4, 8, 11, "ios airplay admission timed out"},
      {6, "", 6, 9, 12, "ios airplay admission canceled"},
      {3, "", 100, 10, 11, "ios airplay admission provider failed"},
      {8, "", 100, 10, 11, "ios airplay admission provider failed"},
  };
  Start();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const std::string device = "dev-" + std::to_string(i);
    AnswerWith([&](ProviderRequest& request) { request.answer(Answer(row.answer, 77, row.text).record()); });
    EXPECT_FALSE(AskAdmission(device).get()) << row.message;
    const auto events = StateEvents();
    ASSERT_GE(events.size(), 3u);
    const RecordedEvent& stopping = events[events.size() - 2];
    const RecordedEvent& final = events.back();
    EXPECT_EQ(stopping.state, 9u) << row.message;
    EXPECT_EQ(stopping.previousState, 5u);
    EXPECT_EQ(stopping.stopFactsSize, 0u);
    EXPECT_EQ(final.state, row.finalState) << row.message;
    EXPECT_EQ(final.previousState, 9u);
    for (const RecordedEvent* event : {&stopping, &final}) {
      EXPECT_EQ(event->code, row.code) << row.message;
      EXPECT_EQ(event->detailCode, 77u);
      EXPECT_EQ(event->stopReason, row.stopReason) << row.message;
      EXPECT_EQ(event->eventKind, 22u);
      EXPECT_EQ(event->stage, 3u);
      EXPECT_EQ(event->category, 4u);
      EXPECT_EQ(event->terminal, 1u);
      EXPECT_EQ(event->message, row.message);
      EXPECT_EQ(event->peerKey, device);
    }
    EXPECT_EQ(final.stopFactsSize, 68u);
    EXPECT_EQ(final.stopFactsReason, row.stopReason);
  }
  // A refused sender still took its ids.
  EXPECT_EQ(WaitForRequest(5).first, "airplay-session-6");
}

TEST_F(PublicRuntimeTest, NoAnswerInTimeAndNoProviderRefuseTheSender) {
  Start(AirPlayConfig(64, "Zeph").Put<std::uint32_t>(32, 40));
  EXPECT_FALSE(AskAdmission("slow").get());
  auto events = StateEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].state, 11u);
  EXPECT_EQ(events[2].code, 4u);
  EXPECT_EQ(events[2].message, "admission provider timed out");
  // A late answer reaches a question that has ended; the sender stays refused.
  WaitForRequest(0).answer(Answer(0, 0).record());

  runtime_.SetProviderRequestCallback({});
  EXPECT_FALSE(AskAdmission("nobody").get());
  events = StateEvents();
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[5].code, 100u);
  EXPECT_EQ(events[5].message, "ios airplay admission provider unavailable");

  runtime_.SetProviderRequestCallback([](auto...) { return kResultNotInitialized; });
  EXPECT_FALSE(AskAdmission("refused").get());
  EXPECT_EQ(StateEvents().back().message, "ios airplay admission provider request failed");
}

TEST_F(PublicRuntimeTest, StopDuringAdmissionEndsTheSenderWithStopFirst) {
  Start();
  auto admitted = AskAdmission("dev");
  WaitForRequest(0);
  EXPECT_EQ(runtime_.Stop(), kResultOk);
  EXPECT_FALSE(admitted.get());
  const auto events = StateEvents();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].state, 5u);
  EXPECT_EQ(events[1].state, 9u);
  EXPECT_EQ(events[1].stopReason, 2u) << "the stop is reported first";
  bool canceled = false;
  for (const auto& event : events) {
    if (event.state == 12) {
      canceled = true;
      EXPECT_EQ(event.code, 6u);
      EXPECT_EQ(event.stopReason, 9u);
      EXPECT_EQ(event.stopFactsSize, 68u);
    }
  }
  EXPECT_TRUE(canceled);
}

TEST_F(PublicRuntimeTest, CapabilityAnswersAreCheckedAndDefaultsFillTheRest) {
  Start();
  struct Row {
    std::uint32_t result;
    const char* json;
    std::uint16_t width, height;
    std::uint8_t fps;
  };
  const Row rows[] = {
      {0, R"({"width":1920,"height":1080,"maxFps":60,"extra":true})", 1920, 1080, 60},
      {0, R"({"width":1920,"height":1080})", 2560, 1440, 30},
      {0, R"({"width":0,"height":1080,"maxFps":60})", 2560, 1440, 30},
      {0, R"({"width":1920,"height":1080,"maxFps":300})", 2560, 1440, 30},
      {0, R"({"width":"1920","height":1080,"maxFps":60})", 2560, 1440, 30},
      {0, R"({"width":70000,"height":1080,"maxFps":60})", 2560, 1440, 30},
      {0, "[1920,1080,60]", 2560, 1440, 30},
      {0, "not json", 2560, 1440, 30},
      {0, "", 2560, 1440, 30},
      {10, R"({"width":1920,"height":1080,"maxFps":60})", 2560, 1440, 30},
  };
  auto callbacks = core_->Callbacks();
  for (const Row& row : rows) {
    AnswerWith([&](ProviderRequest& request) {
      request.answer(Answer(row.result, 0, "", row.json).record());
      request.answer(Answer(0, 0, "", R"({"width":1,"height":1,"maxFps":1})").record());
    });
    const auto result = callbacks.query_display({"dev", "iPhone", 2560, 1440, 30});
    EXPECT_EQ(result.width, row.width) << row.json;
    EXPECT_EQ(result.height, row.height) << row.json;
    EXPECT_EQ(result.maxFps, row.fps) << row.json;
  }
  const ProviderRequest request = WaitForRequest(0);
  EXPECT_EQ(request.kind, 13u);
  EXPECT_EQ(request.first, "airplay-capability:dev");
  EXPECT_EQ(request.second, "dev");
  EXPECT_EQ(request.value, 3000u);
  EXPECT_EQ(request.payload,
            R"({"deviceId":"dev","model":"iPhone","defaultWidth":2560,"defaultHeight":1440,"defaultMaxFps":30})");
}

TEST_F(PublicRuntimeTest, ALateCapabilityAnswerChangesNothing) {
  Start(AirPlayConfig(64, "Zeph").Put<std::uint32_t>(36, 30));
  const auto started = std::chrono::steady_clock::now();
  const auto result = core_->Callbacks().query_display({"dev", "m", 1280, 720, 25});
  EXPECT_GE(std::chrono::steady_clock::now() - started, 30ms);
  EXPECT_EQ(result.width, 1280);
  EXPECT_EQ(result.maxFps, 25);
  WaitForRequest(0).answer(Answer(0, 0, "", R"({"width":1920,"height":1080,"maxFps":60})").record());
}

TEST_F(PublicRuntimeTest, StopReleasesCapabilityWaitersAndLaterQuestionsStayLocal) {
  Start(AirPlayConfig(64, "Zeph").Put<std::uint32_t>(36, 60000));
  auto callbacks = core_->Callbacks();
  auto waiting = OnCoreThread(core_, [=] { return callbacks.query_display({"dev", "m", 800, 600, 24}); });
  WaitForRequest(0);
  EXPECT_EQ(runtime_.Stop(), kResultOk);
  // Released by the stop, long before its own 60 s would pass.
  ASSERT_EQ(waiting.wait_for(zeph::testing::allowed(5s)), std::future_status::ready);
  EXPECT_EQ(waiting.get().width, 800);
  const auto late = callbacks.query_display({"dev", "m", 800, 600, 24});
  EXPECT_EQ(late.width, 800);
  std::lock_guard lock(mutex_);
  EXPECT_EQ(requests_.size(), 1u) << "questions after a stop do not reach the host";
}

TEST_F(PublicRuntimeTest, HostDisconnectEndsTheSessionOnce) {
  Start();
  ConnectAdmitted("dev");
  EXPECT_EQ(runtime_.DisconnectPeer(""), kResultInvalidArgument);
  EXPECT_EQ(runtime_.DisconnectPeer("someone"), kResultNotFound);
  EXPECT_EQ(runtime_.DisconnectPeer("airplay-session-1"), kResultOk) << "by session id";
  core_->Callbacks().connection_closed("dev");  // the core closes it later
  const auto events = StateEvents();
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[4].state, 9u);
  EXPECT_EQ(events[4].previousState, 8u);
  EXPECT_EQ(events[4].stopReason, 1u);
  EXPECT_EQ(events[4].code, 0u);
  EXPECT_EQ(events[4].category, 1u);
  EXPECT_EQ(events[5].state, 10u);
  EXPECT_EQ(events[5].previousState, 9u);
  EXPECT_EQ(events[5].message, "ios airplay session stopped");
  EXPECT_EQ(runtime_.DisconnectPeer("dev"), kResultNotFound) << "the session has ended";
}

TEST_F(PublicRuntimeTest, SenderClosingItsConnectionFailsTheSession) {
  Start();
  ConnectAdmitted("dev");
  auto callbacks = core_->Callbacks();
  const std::uint8_t frame[] = {0, 0, 0, 1, 0x67, 0x42};
  callbacks.video_codec("dev", 1);
  callbacks.video_data("dev", VideoPacketInput{frame, sizeof frame, false, 1, 3'000'000, 2});
  callbacks.video_data("dev", VideoPacketInput{frame, sizeof frame, false, 1, 4'000'000, 2});
  callbacks.connection_closed("dev");
  std::vector<RecordedEvent> media;
  for (const auto& event : log_.Events()) {
    if (event.type == 5) media.push_back(event);
  }
  ASSERT_EQ(media.size(), 3u);
  EXPECT_EQ(media[1].eventKind, 18u);
  EXPECT_EQ(media[1].mediaKind, 1u);
  EXPECT_EQ(media[1].firstMedia, 1u);
  EXPECT_EQ(media[2].firstMedia, 0u);
  EXPECT_EQ(media[1].payload, std::vector<std::uint8_t>(frame, frame + sizeof frame));
  EXPECT_EQ(media[1].sessionKey, "airplay-session-1");
  const auto events = StateEvents();
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[4].state, 9u);
  EXPECT_EQ(events[4].stopReason, 3u);
  EXPECT_EQ(events[4].code, 5u);
  EXPECT_EQ(events[4].detailCode, 52008u);
  EXPECT_EQ(events[4].terminal, 1u);
  EXPECT_EQ(events[5].state, 11u);
  EXPECT_EQ(events[5].message, "ios airplay session failed");
  EXPECT_EQ(events[5].stopFactsReason, 3u);
}

TEST_F(PublicRuntimeTest, StopWithAnActiveSenderReportsStoppingAndEndedOnce) {
  Start();
  ConnectAdmitted("dev");
  EXPECT_EQ(runtime_.Stop(), kResultOk);
  EXPECT_EQ(core_->stops, 1);
  const auto events = StateEvents();
  ASSERT_EQ(events.size(), 6u) << "the core's second close sends nothing";
  EXPECT_EQ(events[4].state, 9u);
  EXPECT_EQ(events[4].stopReason, 2u);
  EXPECT_EQ(events[5].state, 10u);
  EXPECT_EQ(events[5].stopReason, 2u);
  EXPECT_EQ(runtime_.DisconnectPeer("dev"), kResultNotFound);
}

TEST_F(PublicRuntimeTest, TimingLossAtTheLimitThenCloseKeepsTheTimingReason) {
  Start(AirPlayConfig(64, "Zeph").Put<std::uint32_t>(28, 2));
  ConnectAdmitted("dev");
  auto callbacks = core_->Callbacks();
  callbacks.connection_lost("dev", 2);
  callbacks.connection_closed("dev");
  const auto events = StateEvents();
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[4].code, 4u);
  EXPECT_EQ(events[4].detailCode, 52004u);
  EXPECT_EQ(events[4].stage, 5u);
  EXPECT_EQ(events[5].code, 4u);
  EXPECT_EQ(events[5].stage, 8u);
  EXPECT_EQ(events[5].stopReason, 4u);
}

TEST_F(PublicRuntimeTest, DecoderUnavailableRefusesLaterAudio) {
  Start();
  ConnectAdmitted("dev");
  auto callbacks = core_->Callbacks();
  const std::uint8_t frame[] = {0x8C, 1, 2};
  callbacks.audio_started("dev", 8);
  callbacks.audio_data("dev", AudioPacketInput{frame, sizeof frame, 8, 1, 5'000'000, 6, 7, 9});
  EXPECT_EQ(runtime_.ReportDecoderUnavailable("nobody"), kResultNotFound);
  EXPECT_EQ(runtime_.ReportDecoderUnavailable("dev"), kResultOk);
  callbacks.audio_data("dev", AudioPacketInput{frame, sizeof frame, 8, 1, 5'000'000, 6, 7, 10});
  std::vector<RecordedEvent> media;
  for (const auto& event : log_.Events()) {
    if (event.type == 5) media.push_back(event);
  }
  ASSERT_EQ(media.size(), 3u);
  EXPECT_EQ(media[1].eventKind, 5u);
  EXPECT_EQ(media[1].mediaKind, 2u);
  EXPECT_EQ(media[1].mediaTimestampMs, 5u);
  EXPECT_EQ(media[1].format, 8u);
  EXPECT_EQ(media[1].sequenceNumber, 9u);
  EXPECT_EQ(media[2].eventKind, 13u);
  EXPECT_EQ(media[2].detailCode, 52007u);
}

TEST_F(PublicRuntimeTest, StartChecksItsRecordAndRepeatsReady) {
  EXPECT_EQ(runtime_.Start(AirPlayConfig(64, "").record()), kResultInvalidArgument);
  EXPECT_EQ(runtime_.Start(AirPlayConfig(64, nullptr).record()), kResultInvalidArgument);
  EXPECT_TRUE(log_.Events().empty());

  AirPlayConfig shortConfig(44, "Zeph");
  shortConfig.Put<void*>(48, reinterpret_cast<void*>(&shortConfig));  // beyond its size
  ASSERT_EQ(runtime_.Start(shortConfig.record()), kResultOk);
  EXPECT_FALSE(core_->config.log) << "a 44-byte record has no log function";
  EXPECT_EQ(core_->config.engineLogLevel, 6);
  EXPECT_EQ(core_->config.maxNtpTimeouts, 10);
  EXPECT_EQ(runtime_.Start(shortConfig.record()), kResultOk);
  const auto events = log_.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].eventKind, 1u) << "a second start repeats the ready event";
  EXPECT_EQ(events[1].message, "ios airplay listener ready");
  runtime_.Stop();

  static std::vector<std::pair<int, std::string>> lines;
  static void* seenUserData = nullptr;
  lines.clear();
  seenUserData = reinterpret_cast<void*>(1);
  const auto hostLog = +[](zephcc_log_level_e level, const char* text, void* userData) {
    lines.emplace_back(static_cast<int>(level), text);
    seenUserData = userData;
  };
  AirPlayConfig withLog(56, "Zeph");
  withLog.Put(48, hostLog).Put<void*>(56, &withLog);
  withLog.Put<std::uint32_t>(40, 7);
  ASSERT_EQ(runtime_.Start(withLog.record()), kResultOk);
  ASSERT_TRUE(core_->config.log);
  EXPECT_EQ(core_->config.engineLogLevel, 7);
  core_->config.log(static_cast<zephcc_log_level_e>(1), "hello");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::make_pair(1, std::string("hello")));
  EXPECT_EQ(seenUserData, nullptr) << "a 56-byte record has no user data";
}

TEST_F(PublicRuntimeTest, ListenerErrorsReachTheHost) {
  Start();
  core_->Callbacks().report_error(3);
  const auto events = log_.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, 4u);
  EXPECT_EQ(events[1].detailCode, 55004u);
  EXPECT_EQ(events[1].message, "ios airplay protocol engine error");
}

TEST_F(PublicRuntimeTest, CapabilityRecordNamesThisPlatform) {
  EXPECT_EQ(runtime_.GetPlatformCapabilities(nullptr), kResultInvalidArgument);
  alignas(8) unsigned char record[16];
  std::memset(record, 0xAA, sizeof record);
  ASSERT_EQ(runtime_.GetPlatformCapabilities(
                reinterpret_cast<zephcc_ios_airplay_platform_capabilities_t*>(record)),
            kResultOk);
  std::uint32_t size = 0;
  std::uint32_t platform = 0;
  std::memcpy(&size, record, 4);
  std::memcpy(&platform, record + 4, 4);
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(platform, kAirPlayPlatformCode);
  for (int i = 8; i < 15; ++i) EXPECT_EQ(record[i], 1) << i;
  EXPECT_EQ(record[15], 0);
}

TEST_F(PublicRuntimeTest, AThrowingEventSinkDoesNotStopTheRuntime) {
  runtime_.SetEventCallback([](const zephcc_event_t&) { throw std::runtime_error("host"); });
  Start();
  AnswerWith([](ProviderRequest& request) { request.answer(Answer(0, 0).record()); });
  EXPECT_TRUE(AskAdmission("dev").get());
}

}  // namespace
}  // namespace zephcastlane::ios_airplay

namespace zephcastlane::ios_airplay {
namespace {

TEST(PublicRuntimeLifetimeTest, AnAdmissionAnswerAfterTheRuntimeHasGoneReachesNothing) {
  auto core = std::make_shared<FakeCore>();
  auto runtime = std::make_unique<IosAirPlayReceiveRuntime>(
      std::make_unique<ListenerRuntime>(std::make_unique<FakeListenerEngine>(core)));
  ProviderAnswerHandler kept;
  runtime->SetProviderRequestCallback([&](std::uint32_t, const std::string&, const std::string&,
                                          const std::string&, std::uint32_t,
                                          ProviderAnswerHandler answer, std::uint64_t*) {
    kept = std::move(answer);
    return kResultOk;
  });
  AirPlayConfig config(64, "Zeph");
  config.Put<std::uint32_t>(32, 20);
  ASSERT_EQ(runtime->Start(config.record()), kResultOk);
  auto callbacks = core->Callbacks();
  EXPECT_FALSE(OnCoreThread(core, [=] { return callbacks.request_admission({"dev", "m", "n"}); }).get());
  runtime.reset();
  ASSERT_TRUE(kept);
  kept(Answer(0, 0).record());  // the host answers late; nothing is left to reach
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
