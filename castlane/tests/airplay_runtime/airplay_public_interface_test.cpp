// A host program's view of the AirPlay receiver: only the exported zephcc_ functions.
// It answers the capability and admission questions from its event callback, receives the
// scripted sender's session as events, and ends sessions by refusing, disconnecting and
// stopping.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "airplay/core/raop_ntp.h"
#include "airplay/core/state_directory.h"
#include "airplay_test_host.h"
#include "recorded_event.h"
#include "tests/airplay_core/scripted_sender.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {
namespace {

using namespace std::chrono_literals;
using airplay_core::testing::ReadFile;
using airplay_core::testing::RunScriptedSender;
using airplay_core::testing::ScriptedSenderFairPlay;
using testing::EventLog;
using testing::Host;
using testing::Record;
using testing::RecordedEvent;
using zeph::testing::AvahiSandbox;
using zeph::testing::TemporaryFolder;

class AirPlayPublicInterfaceTest : public ::testing::Test {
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
    host_.emplace();
    ASSERT_EQ(StartAirPlay(), 0);
    ASSERT_GT(host_->Port(), 0);
  }

  zephcc_result_e StartAirPlay() { return testing::StartAirPlay(*host_); }

  void TearDown() override {
    host_.reset();
    zephcc_testing_set_fairplay(nullptr);
    airplay_core::RaopNtp::SetIntervalForTesting(3000ms);
    airplay_core::SetStateDirectoryForTesting({});
  }

  std::string RunSender() {
    return RunScriptedSender({"python3", AIRPLAY_SENDER_SCRIPT, std::to_string(host_->Port()),
                              sample_.string(), (folder_.path() / "expected.h264").string()},
                             folder_.path() / "sender.log", &senderStatus_);
  }

  std::unique_ptr<AvahiSandbox> sandbox_;
  TemporaryFolder folder_;
  std::filesystem::path sample_;
  std::optional<Host> host_;
  std::optional<int> senderStatus_;
};

TEST_F(AirPlayPublicInterfaceTest, TheHostReceivesTheSessionAndItsMedia) {
  const std::string output = RunSender();
  EXPECT_EQ(senderStatus_, std::optional<int>(0)) << output;
  ASSERT_TRUE(host_->log().WaitFor([](const std::vector<RecordedEvent>& events) {
    return !events.empty() && events.back().type == 2 && events.back().state >= 10;
  })) << output;

  const auto events = host_->log().Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].type, 0u) << "service started";
  EXPECT_EQ(events[1].type, 0u) << "listener ready";
  EXPECT_EQ(events[1].route, 4u);
  std::vector<std::uint32_t> states;
  for (const auto& event : host_->StateEvents()) states.push_back(event.state);
  EXPECT_EQ(states, (std::vector<std::uint32_t>{5, 6, 7, 8, 9, 10}));
  std::vector<std::uint32_t> questions;
  std::vector<std::uint8_t> mirror;
  bool established = false;
  for (const auto& event : events) {
    if (event.type == 3) questions.push_back(event.requestKind);
    if (event.type == 2 && event.state == 8) established = true;
    if (event.type == 5) {
      EXPECT_TRUE(established);
      if (event.eventKind == 18) mirror.insert(mirror.end(), event.payload.begin(), event.payload.end());
    }
  }
  EXPECT_EQ(questions, (std::vector<std::uint32_t>{13, 12})) << "capability, then admission";
  const auto expected = ReadFile(folder_.path() / "expected.h264");
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(mirror == expected) << "received " << mirror.size() << " bytes, sent " << expected.size();
}

TEST_F(AirPlayPublicInterfaceTest, RefusalDisconnectAndStopEndTheSession) {
  host_->admissionAnswer = 10;
  RunSender();
  auto states = host_->StateEvents();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[2].state, 11u);
  EXPECT_EQ(states[2].code, 10u);
  EXPECT_EQ(states[2].message, "ios airplay admission denied");

  host_->admissionAnswer = 0;
  host_->SetHook([](Host& host, const RecordedEvent& event) {
    if (event.type == 2 && event.state == 8) {
      EXPECT_EQ(zephcc_service_ios_airplay_disconnect_peer(host.service(), event.peerKey.c_str()), 0);
    }
  });
  RunSender();
  ASSERT_TRUE(host_->log().WaitFor([](const std::vector<RecordedEvent>& events) {
    return events.back().type == 2 && events.back().state == 10;
  }));
  states = host_->StateEvents();
  ASSERT_EQ(states.size(), 9u);
  EXPECT_EQ(states[7].stopReason, 1u);
  EXPECT_EQ(states[8].message, "ios airplay session stopped");

  std::promise<void> streaming;
  host_->SetHook([&streaming](Host&, const RecordedEvent& event) {
    if (event.type == 2 && event.state == 8) streaming.set_value();
  });
  auto sender = std::async(std::launch::async, [this] { return RunSender(); });
  ASSERT_EQ(streaming.get_future().wait_for(zeph::testing::allowed(30s)), std::future_status::ready);
  host_->SetHook(nullptr);
  EXPECT_EQ(zephcc_service_ios_airplay_stop(host_->service()), 0);
  sender.get();
  states = host_->StateEvents();
  ASSERT_EQ(states.size(), 15u);
  EXPECT_EQ(states[13].stopReason, 2u);
  EXPECT_EQ(states[14].state, 10u);

  // Started again, and stopped by the host from inside its callback on a receiver thread:
  // the stop returns there, and the receiver's threads end once that callback has returned.
  ASSERT_EQ(StartAirPlay(), 0);
  std::promise<zephcc_result_e> stoppedInside;
  host_->SetHook([&stoppedInside](Host& host, const RecordedEvent& event) {
    if (event.type == 2 && event.state == 8) {
      stoppedInside.set_value(zephcc_service_ios_airplay_stop(host.service()));
    }
  });
  auto stoppedSender = std::async(std::launch::async, [this] { return RunSender(); });
  auto stopped = stoppedInside.get_future();
  ASSERT_EQ(stopped.wait_for(zeph::testing::allowed(30s)), std::future_status::ready);
  EXPECT_EQ(stopped.get(), 0);
  stoppedSender.get();
  host_->SetHook(nullptr);
  states = host_->StateEvents();
  ASSERT_EQ(states.size(), 21u);
  EXPECT_EQ(states[19].state, 9u);
  EXPECT_EQ(states[19].stopReason, 2u);
  EXPECT_EQ(states[20].state, 10u);
  EXPECT_EQ(zephcc_service_ios_airplay_stop(host_->service()), 0) << "joins the deferred stop";
  EXPECT_EQ(StartAirPlay(), 0) << "and the receiver starts again";
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
