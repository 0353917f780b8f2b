// The whole AirPlay chain over loopback: the public runtime on the real listener engine
// and protocol core, driven by the independent scripted sender of the core's tests.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "airplay/core/raop_ntp.h"
#include "airplay/core/state_directory.h"
#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/ios_airplay_receive_runtime.h"
#include "airplay_test_host.h"
#include "recorded_event.h"
#include "tests/airplay_core/scripted_sender.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"

namespace zephcastlane::ios_airplay {
namespace {

using namespace std::chrono_literals;
using airplay_core::testing::ReadFile;
using airplay_core::testing::RunScriptedSender;
using airplay_core::testing::ScriptedSenderFairPlay;
using testing::EventLog;
using testing::RecordedEvent;
using zeph::testing::AvahiSandbox;
using zeph::testing::TemporaryFolder;
using zephcc::session::ios_airplay::IosAirPlayPublicRuntime;

// Log lines of the core, kept to learn the port it listens on.
std::mutex log_mutex;
std::vector<std::string> log_lines;

void HostLog(zephcc_log_level_e, const char* text, void*) {
  std::lock_guard lock(log_mutex);
  log_lines.emplace_back(text);
}

int ListeningPort() {
  std::lock_guard lock(log_mutex);
  for (auto line = log_lines.rbegin(); line != log_lines.rend(); ++line) {
    std::smatch match;
    if (std::regex_search(*line, match, std::regex("on port (\\d+)"))) return std::stoi(match[1]);
  }
  return 0;
}

struct AirPlayConfig {
  alignas(8) unsigned char bytes[64] = {};
  template <typename T>
  AirPlayConfig& Put(std::size_t offset, T value) {
    std::memcpy(bytes + offset, &value, sizeof value);
    return *this;
  }
  const zephcc_ios_airplay_service_config_t& record() const {
    return *reinterpret_cast<const zephcc_ios_airplay_service_config_t*>(bytes);
  }
};

struct AnswerRecord {
  alignas(8) unsigned char bytes[48] = {};
  std::string second;
  AnswerRecord(std::uint32_t result, std::string secondText) : second(std::move(secondText)) {
    const std::uint32_t size = 48;
    const char* text = second.empty() ? nullptr : second.c_str();
    std::memcpy(bytes, &size, 4);
    std::memcpy(bytes + 16, &result, 4);
    std::memcpy(bytes + 32, &text, sizeof text);
  }
  const zephcc_provider_result_t& record() const {
    return *reinterpret_cast<const zephcc_provider_result_t*>(bytes);
  }
};

class AirPlayLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    sandbox_ = testing::AirPlaySandbox(&why);
    if (!sandbox_) GTEST_SKIP() << why;
    ::setenv("SENDER_TIMING_SILENCE", "0.1", 1);
    airplay_core::SetStateDirectoryForTesting(folder_.path() / "state");
    zephcc_testing_set_fairplay(&ScriptedSenderFairPlay());
    airplay_core::RaopNtp::SetIntervalForTesting(100ms);
    sample_ = folder_.path() / "sample.h264";
    ASSERT_EQ(zeph::testing::runProgram(
                  {"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=128x96:rate=10",
                   "-frames:v", "6", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-bsf:v",
                   "h264_mp4toannexb", "-f", "h264", sample_.string()}),
              0);
    runtime_ = IosAirPlayPublicRuntime::Create();
    runtime_->SetEventCallback([this](const zephcc_event_t& event) {
      log_.Add(event);
      std::function<void(const RecordedEvent&)> hook;
      {
        std::lock_guard lock(hookMutex_);
        hook = onEvent_;
      }
      if (hook) hook(RecordedEvent::From(event));
    });
    runtime_->SetProviderRequestCallback(
        [this](std::uint32_t kind, const std::string&, const std::string&,
               const std::string&, std::uint32_t, ProviderAnswerHandler answer, std::uint64_t*) {
          if (static_cast<int>(kind) == 13) {
            answer(AnswerRecord(0, R"({"width":1280,"height":720,"maxFps":30})").record());
          } else {
            answer(AnswerRecord(admissionAnswer_, "").record());
          }
          return kResultOk;
        });
  }

  void TearDown() override {
    if (runtime_) runtime_->Stop();
    runtime_.reset();
    zephcc_testing_set_fairplay(nullptr);
    airplay_core::RaopNtp::SetIntervalForTesting(3000ms);
    airplay_core::SetStateDirectoryForTesting({});
  }

  void StartReceiver() {
    AirPlayConfig config;
    config.Put<std::uint32_t>(0, 64)
        .Put<const char*>(8, "Zeph Loopback")
        .Put<std::uint32_t>(28, 50)  // timing silence of the script stays below the limit
        .Put<std::uint32_t>(40, 7)
        .Put(48, &HostLog);
    ASSERT_EQ(runtime_->Start(config.record()), kResultOk);
    ASSERT_GT(ListeningPort(), 0);
  }

  // Runs the scripted sender to its end; its own checks matter only when it was admitted.
  std::string RunSender() {
    return RunScriptedSender({"python3", AIRPLAY_SENDER_SCRIPT, std::to_string(ListeningPort()),
                              sample_.string(), (folder_.path() / "expected.h264").string()},
                             folder_.path() / "sender.log", &senderStatus_);
  }

  std::vector<RecordedEvent> StateEvents() const {
    std::vector<RecordedEvent> states;
    for (const auto& event : log_.Events()) {
      if (event.type == 2) states.push_back(event);
    }
    return states;
  }

  std::unique_ptr<AvahiSandbox> sandbox_;
  TemporaryFolder folder_;
  std::filesystem::path sample_;
  EventLog log_;
  void SetHook(std::function<void(const RecordedEvent&)> hook) {
    std::lock_guard lock(hookMutex_);
    onEvent_ = std::move(hook);
  }

  std::mutex hookMutex_;
  std::function<void(const RecordedEvent&)> onEvent_;
  std::uint32_t admissionAnswer_ = 0;
  std::optional<int> senderStatus_;
  std::unique_ptr<IosAirPlayPublicRuntime> runtime_;
};

TEST_F(AirPlayLoopbackTest, AnAdmittedSenderStreamsMirrorAndAudioToTheHost) {
  StartReceiver();
  const std::string output = RunSender();
  EXPECT_EQ(senderStatus_, std::optional<int>(0)) << output;
  ASSERT_TRUE(log_.WaitFor([](const std::vector<RecordedEvent>& events) {
    return !events.empty() && events.back().type == 2 && events.back().state >= 10;
  })) << output;

  const auto events = log_.Events();
  EXPECT_EQ(events.front().type, 0u) << "the listener-ready event comes first";
  EXPECT_EQ((std::vector<std::uint32_t>{5, 6, 7, 8, 9, 10}), [&] {
    std::vector<std::uint32_t> states;
    for (const auto& e : StateEvents()) states.push_back(e.state);
    return states;
  }());
  // Media only between established and stopping; mirror bytes equal to what was sent.
  std::vector<std::uint8_t> mirror;
  std::size_t audioPackets = 0;
  bool established = false;
  bool stopping = false;
  for (const auto& event : events) {
    if (event.type == 2 && event.state == 8) established = true;
    if (event.type == 2 && event.state == 9) stopping = true;
    if (event.type != 5) continue;
    EXPECT_TRUE(established && !stopping) << "media event kind " << event.eventKind;
    EXPECT_EQ(event.sessionKey, "airplay-session-1");
    EXPECT_EQ(event.peerKey, "AA:BB:CC:00:11:22");
    if (event.eventKind == 18) mirror.insert(mirror.end(), event.payload.begin(), event.payload.end());
    if (event.eventKind == 5) ++audioPackets;
  }
  const auto expected = ReadFile(folder_.path() / "expected.h264");
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(mirror == expected) << "received " << mirror.size() << " bytes, sent " << expected.size();
  EXPECT_EQ(audioPackets, 4u);
  const auto last = StateEvents().back();
  EXPECT_EQ(last.stopReason, 1u) << "the sender tore its session down: a clean stop";
  EXPECT_EQ(last.message, "ios airplay session stopped");
}

TEST_F(AirPlayLoopbackTest, RefusalHostDisconnectAndStopEachEndTheSession) {
  StartReceiver();

  admissionAnswer_ = 10;  // the host refuses
  RunSender();
  auto states = StateEvents();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[1].state, 9u);
  EXPECT_EQ(states[2].state, 11u);
  EXPECT_EQ(states[2].code, 10u);
  EXPECT_EQ(states[2].stopReason, 7u);

  admissionAnswer_ = 0;  // admitted, then disconnected by the host once it streams
  SetHook([this](const RecordedEvent& event) {
    if (event.type == 2 && event.state == 8) runtime_->DisconnectPeer(event.sessionKey);
  });
  RunSender();
  ASSERT_TRUE(log_.WaitFor([](const std::vector<RecordedEvent>& events) {
    return events.back().type == 2 && events.back().state == 10;
  }));
  states = StateEvents();
  ASSERT_EQ(states.size(), 9u);
  EXPECT_EQ(states[7].state, 9u);
  EXPECT_EQ(states[7].stopReason, 1u);
  EXPECT_EQ(states[8].message, "ios airplay session stopped");

  // Admitted, then the whole service stops while the sender is connected.
  std::promise<void> streaming;
  SetHook([&streaming](const RecordedEvent& event) {
    if (event.type == 2 && event.state == 8) streaming.set_value();
  });
  auto sender = std::async(std::launch::async, [this] { return RunSender(); });
  ASSERT_EQ(streaming.get_future().wait_for(zeph::testing::allowed(30s)), std::future_status::ready);
  SetHook(nullptr);
  EXPECT_EQ(runtime_->Stop(), kResultOk);
  sender.get();
  states = StateEvents();
  ASSERT_EQ(states.size(), 15u);
  EXPECT_EQ(states[13].state, 9u);
  EXPECT_EQ(states[13].stopReason, 2u);
  EXPECT_EQ(states[14].state, 10u);
  EXPECT_EQ(states[14].stopReason, 2u);
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
