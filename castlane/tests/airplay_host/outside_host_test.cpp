// The AirPlay receiver as an outside program meets it: libCastlane.so through zephcc.h, with
// FairPlay installed through zephcc_testing_set_fairplay (or not at all), and the scripted
// sender casting to it over loopback. Every session the host is told of ends exactly once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "airplay_test_host.h"
#include "recorded_event.h"
#include "tests/airplay_core/scripted_sender.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"
#include "zephcc/zephcc.h"
#include "zephcc/zephcc_testing.h"

extern "C" int airplay_test_c_host_installs_fairplay(void);

namespace zephcastlane::ios_airplay {
namespace {

using namespace std::chrono_literals;
using airplay_core::testing::ReadFile;
using airplay_core::testing::RunScriptedSender;
using airplay_core::testing::ScriptedSenderFairPlay;
using testing::Host;
using testing::RecordedEvent;
using zeph::testing::AvahiSandbox;
using zeph::testing::ChildProcess;
using zeph::testing::TemporaryFolder;

bool IsTerminal(const RecordedEvent& event) { return event.type == 2 && event.state >= 10; }

class OutsideHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    sandbox_ = testing::AirPlaySandbox(&why);
    if (!sandbox_) GTEST_SKIP() << why;
    ::setenv("SENDER_TIMING_SILENCE", "0", 1);  // the sender's TEARDOWN ends the session
    ::setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
    host_.emplace();
  }

  void TearDown() override {
    host_.reset();
    zephcc_testing_set_fairplay(nullptr);
    ::unsetenv("XDG_STATE_HOME");
  }

  void Start() {
    ASSERT_EQ(testing::StartAirPlay(*host_), 0);
    ASSERT_GT(host_->Port(), 0);
  }

  std::filesystem::path Sample(const std::string& codec, const std::string& name) {
    const auto path = folder_.path() / name;
    EXPECT_EQ(zeph::testing::runProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                                         "testsrc=size=128x96:rate=10", "-frames:v", "6", "-c:v",
                                         codec, "-pix_fmt", "yuv420p", "-f",
                                         codec == "libx265" ? "hevc" : "h264", path.string()}),
              0);
    return path;
  }

  std::vector<std::string> SenderCommand(const std::filesystem::path& sample,
                                         const std::vector<std::string>& modes) {
    std::vector<std::string> command{"python3", AIRPLAY_SENDER_SCRIPT, std::to_string(host_->Port()),
                                     sample.string(), (folder_.path() / "expected").string()};
    command.insert(command.end(), modes.begin(), modes.end());
    return command;
  }

  // Runs the sender to its end; its output when it failed.
  std::string Cast(const std::filesystem::path& sample, const std::vector<std::string>& modes = {}) {
    std::optional<int> status;
    const std::string output =
        RunScriptedSender(SenderCommand(sample, modes), folder_.path() / "sender.log", &status);
    EXPECT_EQ(status, std::optional<int>(0)) << output;
    return output;
  }

  // Waits until every session the host was told of has ended; the events of the newest one.
  std::vector<RecordedEvent> SessionEnded(std::size_t sessions) {
    EXPECT_TRUE(host_->log().WaitFor(
        [&](const std::vector<RecordedEvent>& events) {
          return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), IsTerminal)) >=
                 sessions;
        },
        30s));
    const std::string key = "airplay-session-" + std::to_string(sessions);
    std::vector<RecordedEvent> session;
    for (const auto& event : host_->log().Events()) {
      if (event.route == 4 && event.sessionKey == key) session.push_back(event);
    }
    return session;
  }

  static std::vector<std::uint32_t> States(const std::vector<RecordedEvent>& events) {
    std::vector<std::uint32_t> states;
    for (const auto& event : events) {
      if (event.type == 2) states.push_back(event.state);
    }
    return states;
  }

  // Every session ended exactly once, and the receiver holds none of them any more.
  void ExpectEachSessionEndedOnce() {
    std::map<std::string, int> ends;
    for (const auto& event : host_->log().Events()) {
      if (event.route == 4 && event.type == 2) ends[event.sessionKey] += IsTerminal(event) ? 1 : 0;
    }
    for (const auto& [session, count] : ends) {
      EXPECT_EQ(count, 1) << session;
      EXPECT_EQ(zephcc_service_ios_airplay_disconnect_peer(host_->service(), session.c_str()),
                ZEPHCC_RESULT_NOT_FOUND)
          << session << " is still held";
    }
  }

  std::unique_ptr<AvahiSandbox> sandbox_;
  TemporaryFolder folder_;
  std::optional<Host> host_;
};

TEST_F(OutsideHostTest, MirrorsH264AndHevcWithAudioAndTheSendersTeardownEndsCleanly) {
  ASSERT_EQ(zephcc_testing_set_fairplay(&ScriptedSenderFairPlay()), 0);
  Start();
  struct Run {
    const char* codec;
    std::vector<std::string> modes;
    const char* ffprobeName;
  };
  const Run runs[] = {{"libx264", {}, "h264"}, {"libx265", {"--hevc"}, "hevc"}};
  std::size_t sessions = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.codec);
    const std::string output = Cast(Sample(run.codec, std::string("sample.") + run.ffprobeName), run.modes);
    const auto events = SessionEnded(++sessions);
    EXPECT_EQ(States(events), (std::vector<std::uint32_t>{5, 6, 7, 8, 9, 10})) << output;
    std::vector<std::uint8_t> mirror;
    std::size_t audioPackets = 0;
    for (const auto& event : events) {
      if (event.type == 5 && event.eventKind == 18) mirror.insert(mirror.end(), event.payload.begin(), event.payload.end());
      if (event.type == 5 && event.eventKind == 5) ++audioPackets;
    }
    EXPECT_TRUE(mirror == ReadFile(folder_.path() / "expected")) << "mirror frames byte-equal to the sample";
    EXPECT_EQ(audioPackets, 4u) << "packets 1, 2 and 4, and 3 resent";
    const auto received = folder_.path() / "received";
    std::ofstream(received, std::ios::binary).write(reinterpret_cast<const char*>(mirror.data()),
                                                    static_cast<std::streamsize>(mirror.size()));
    EXPECT_EQ(zeph::testing::runProgram({"sh", "-c",
                                         std::string("ffprobe -v error -count_frames -select_streams v:0 "
                                                     "-show_entries stream=codec_name,nb_read_frames -of csv=p=0 ") +
                                             received.string() + " | grep -qx '" + run.ffprobeName + ",6'"}),
              0)
        << "ffprobe decodes six " << run.ffprobeName << " frames";

    const RecordedEvent& end = events.back();
    EXPECT_EQ(end.state, 10u);
    EXPECT_EQ(end.stopReason, 1u) << "stopped by its sender, reported as a clean stop";
    EXPECT_EQ(end.stopFactsReason, 1u);
    EXPECT_EQ(end.message, "ios airplay session stopped");
    EXPECT_EQ(end.code, 0u);
  }
  ExpectEachSessionEndedOnce();
}

TEST_F(OutsideHostTest, WithoutFairPlaySendersAreRefusedAndEachSessionEndsOnce) {
  Start();
  const auto sample = Sample("libx264", "sample.h264");
  Cast(sample, {"--no-fairplay"});
  EXPECT_EQ(States(SessionEnded(1)), (std::vector<std::uint32_t>{5, 9, 11}));

  // Dropped while the host still ponders its admission: the host's answer comes after.
  host_->holdAdmission = true;
  Cast(sample, {"--no-fairplay", "--drop-at-admission"});
  ASSERT_TRUE(host_->log().WaitFor([&](const std::vector<RecordedEvent>&) { return host_->heldAdmission != 0; }));
  host_->holdAdmission = false;
  EXPECT_EQ(host_->AnswerHeldAdmission(), 0);
  const auto dropped = SessionEnded(2);
  EXPECT_EQ(States(dropped), (std::vector<std::uint32_t>{5, 9, 11}));
  EXPECT_EQ(dropped.back().stopReason, 3u);
  ExpectEachSessionEndedOnce();
}

TEST_F(OutsideHostTest, SendersThatDropOrDieEndAsFailuresOnce) {
  ASSERT_EQ(zephcc_testing_set_fairplay(&ScriptedSenderFairPlay()), 0);
  Start();
  const auto sample = Sample("libx264", "sample.h264");
  Cast(sample, {"--drop-after-setup"});
  auto events = SessionEnded(1);
  EXPECT_EQ(States(events), (std::vector<std::uint32_t>{5, 6, 7, 8, 9, 11}));
  EXPECT_EQ(events.back().stopReason, 3u);

  std::promise<void> streaming;
  std::once_flag once;
  host_->SetHook([&](Host&, const RecordedEvent& event) {
    if (event.type == 5 && event.eventKind == 18) std::call_once(once, [&] { streaming.set_value(); });
  });
  auto sender = ChildProcess::start(SenderCommand(sample, {"--hang-mid-stream"}),
                                    (folder_.path() / "hang.log").string());
  ASSERT_TRUE(sender);
  ASSERT_EQ(streaming.get_future().wait_for(zeph::testing::allowed(30s)), std::future_status::ready);
  sender->stop(0ms);  // killed mid-stream: no TEARDOWN
  host_->SetHook(nullptr);
  events = SessionEnded(2);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().state, 11u);
  EXPECT_EQ(events.back().message, "ios airplay session failed");
  ExpectEachSessionEndedOnce();
}

TEST(FairPlayHookTest, RefusesRecordsItCannotUse) {
  zephcc_fairplay_hooks_t hooks = ScriptedSenderFairPlay();
  hooks.size = sizeof(hooks) - 1;
  EXPECT_EQ(zephcc_testing_set_fairplay(&hooks), ZEPHCC_RESULT_INVALID_ARGUMENT) << "too small";
  hooks = ScriptedSenderFairPlay();
  hooks.decrypt_key = nullptr;
  EXPECT_EQ(zephcc_testing_set_fairplay(&hooks), ZEPHCC_RESULT_INVALID_ARGUMENT) << "no key step";
  EXPECT_EQ(zephcc_testing_set_fairplay(nullptr), ZEPHCC_RESULT_OK) << "back to unavailable";
  EXPECT_EQ(airplay_test_c_host_installs_fairplay(), 0) << "a C host installs and removes one";
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
