// A whole mirroring session over loopback, driven by an independent sender written in
// Python: pairing, FairPlay (through a test double), SETUP, encrypted mirror frames of an
// H.264 sample made with ffmpeg, audio with a resend, volume, TEARDOWN, timing loss.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "airplay/core/airplay_server.h"
#include "airplay/core/raop_ntp.h"
#include "airplay/core/raop_rtp_mirror.h"
#include "airplay/core/state_directory.h"
#include "recording_host.h"
#include "scripted_sender.h"
#include "test_helpers.h"
#include "testsupport/loopback_services.h"

namespace zephcastlane::airplay_core::testing {
namespace {

using namespace std::chrono_literals;
using zeph::testing::AvahiSandbox;
using zeph::testing::ChildProcess;
using zeph::testing::TemporaryFolder;

int RtspPort(const RecordingHost& host) {
  std::lock_guard lock(host.mutex);
  // The newest start's port.
  for (auto line = host.log_lines.rbegin(); line != host.log_lines.rend(); ++line) {
    std::smatch match;
    if (std::regex_search(*line, match, std::regex("on port (\\d+)"))) return std::stoi(match[1]);
  }
  return 0;
}

TEST(SenderScenarioTest, PairsSetsUpAndReceivesMirrorAndAudioFromAnIndependentSender) {
  std::string why;
  auto sandbox = AvahiSandbox::start(&why);
  if (!sandbox) GTEST_SKIP() << why;
  ::setenv("AVAHI_COMPAT_NOWARN", "1", 1);

  TemporaryFolder folder;
  const auto sample = folder.path() / "sample.h264";
  ASSERT_EQ(zeph::testing::runProgram(
                {"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=128x96:rate=10",
                 "-frames:v", "6", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-bsf:v",
                 "h264_mp4toannexb", "-f", "h264", sample.string()}),
            0);

  SetStateDirectoryForTesting(folder.path() / "state");
  zephcc_testing_set_fairplay(&ScriptedSenderFairPlay());
  RaopNtp::SetIntervalForTesting(100ms);
  SetMirrorGracePeriodForTesting(300'000'000);
  RecordingHost host;
  constexpr int kMaxTimeouts = 2;
  ASSERT_EQ(airplay_server_start("Zeph Scenario", nullptr, 0, kMaxTimeouts, 7, &host.table()), 1);
  const int port = RtspPort(host);
  ASSERT_GT(port, 0);

  const auto expected_path = folder.path() / "expected.h264";
  const auto sender_log = folder.path() / "sender.log";
  auto sender = ChildProcess::start({AIRPLAY_SENDER_PYTHON, AIRPLAY_SENDER_SCRIPT, std::to_string(port),
                                     sample.string(), expected_path.string()},
                                    sender_log.string());
  ASSERT_TRUE(sender);
  const auto status = sender->waitForExit(60s);
  const auto log = ReadFile(sender_log);
  const std::string sender_output(log.begin(), log.end());
  EXPECT_EQ(status, std::optional<int>(0)) << sender_output;
  EXPECT_NE(sender_output.find("sender finished"), std::string::npos) << sender_output;

  EXPECT_TRUE(host.WaitFor([](const RecordingHost& h) { return !h.connections_closed.empty(); }, 5s));
  airplay_server_stop();
  zephcc_testing_set_fairplay(nullptr);
  RaopNtp::SetIntervalForTesting(3000ms);
  SetMirrorGracePeriodForTesting(20'000'000'000);
  SetStateDirectoryForTesting({});

  std::lock_guard lock(host.mutex);
  // Pairing: the refused connection and the good one both opened; one session.
  EXPECT_GE(host.connections_opened, 3);
  EXPECT_EQ(host.sessions_ready, std::vector<std::string>{"AA:BB:CC:00:11:22"});
  EXPECT_EQ(host.admissions, std::vector<std::string>{"AA:BB:CC:00:11:22"});
  EXPECT_NE(std::find(host.errors.begin(), host.errors.end(), 32), host.errors.end())
      << "the bad pair-verify step 2 is reported";

  // Mirror: Annex-B output byte-equal to the sample, and a decodable stream.
  const auto expected = ReadFile(expected_path);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(host.codecs, std::vector<int>{1});
  EXPECT_EQ(host.video_sizes, 1);
  EXPECT_EQ(host.video_frames, 6);
  EXPECT_TRUE(host.video == expected) << "received " << host.video.size() << " bytes, expected "
                                      << expected.size();
  const auto received_path = folder.path() / "received.h264";
  {
    std::ofstream out(received_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(host.video.data()),
              static_cast<std::streamsize>(host.video.size()));
  }
  const std::string frames = Capture(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames "
      "-of csv=p=0 " + received_path.string());
  EXPECT_EQ(std::atoi(frames.c_str()), 6) << frames;
  // The sender closed its mirror connection and did not come back within the grace period.
  EXPECT_EQ(host.video_channels_lost, std::vector<int>{0});

  // Audio: the gap at 3 was resent and every frame arrived once, in order, decrypted, when
  // the data packet after the resend (a late duplicate) handed the window out.
  ASSERT_EQ(host.audio.size(), 4u);
  std::vector<std::uint8_t> plain{0x8C};
  for (int i = 1; i < 34; ++i) plain.push_back(static_cast<std::uint8_t>(i));
  for (std::size_t i = 0; i < host.audio.size(); ++i) {
    EXPECT_EQ(host.audio[i].seqnum, i + 1);
    EXPECT_EQ(host.audio[i].compression_type, 8);
    EXPECT_EQ(host.audio[i].data, plain);
  }
  EXPECT_EQ(host.audio_started, 1);
  EXPECT_EQ(host.audio_ended, 1);
  ASSERT_EQ(host.volumes.size(), 1u);
  EXPECT_FLOAT_EQ(host.volumes[0], 0.5f);

  // TEARDOWN of 110, then 96, then of the whole connection: a normal close.
  EXPECT_EQ(host.teardowns, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {0, 0}}));
  ASSERT_EQ(host.connections_lost.size(), 1u);
  EXPECT_EQ(host.connections_lost[0], (std::pair<std::string, int>{"AA:BB:CC:00:11:22", kMaxTimeouts}));
  EXPECT_EQ(host.connections_closed, std::vector<std::string>{"AA:BB:CC:00:11:22"});
}

// Two connections claim one device id: the first one closing must not end the session that
// the second one holds; a disconnect request for the id closes the second.
TEST(SenderScenarioTest, ClosingConnectionEndsOnlyItsOwnSession) {
  std::string why;
  auto sandbox = AvahiSandbox::start(&why);
  if (!sandbox) GTEST_SKIP() << why;
  ::setenv("AVAHI_COMPAT_NOWARN", "1", 1);
  TemporaryFolder folder;
  SetStateDirectoryForTesting(folder.path());
  zephcc_testing_set_fairplay(&ScriptedSenderFairPlay());
  RecordingHost host;
  ASSERT_EQ(airplay_server_start("Zeph Claims", nullptr, 0, 0, 7, &host.table()), 1);
  const int port = RtspPort(host);

  const auto sender_log = folder.path() / "sender.log";
  auto sender = ChildProcess::start(
      {AIRPLAY_SENDER_PYTHON, AIRPLAY_SENDER_SCRIPT, "--same-device", std::to_string(port)}, sender_log.string());
  ASSERT_TRUE(sender);
  const auto destroyed = [](const RecordingHost& h) {
    return std::count_if(h.log_lines.begin(), h.log_lines.end(), [](const std::string& line) {
      return line.find("Destroying connection") != std::string::npos;
    });
  };
  // The /info connection and the first session connection are gone.
  ASSERT_TRUE(host.WaitFor(
      [&](const RecordingHost& h) { return h.sessions_ready.size() == 2 && destroyed(h) == 2; }, 20s))
      << [&] {
           const auto log = ReadFile(sender_log);
           return std::string(log.begin(), log.end());
         }();
  {
    std::lock_guard lock(host.mutex);
    EXPECT_TRUE(host.connections_closed.empty()) << "the second connection still holds the session";
  }
  airplay_server_disconnect_client("AA:BB:CC:00:11:22");
  EXPECT_TRUE(host.WaitFor([](const RecordingHost& h) { return h.connections_closed.size() == 1; }, 5s));
  const auto status = sender->waitForExit(20s);
  const auto log = ReadFile(sender_log);
  EXPECT_EQ(status, std::optional<int>(0)) << std::string(log.begin(), log.end());
  airplay_server_disconnect_client("AA:BB:CC:00:11:22");  // nobody claims it any more
  airplay_server_stop();
  zephcc_testing_set_fairplay(nullptr);
  SetStateDirectoryForTesting({});
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(host.connections_closed, std::vector<std::string>{"AA:BB:CC:00:11:22"});
}

}  // namespace
}  // namespace zephcastlane::airplay_core::testing
