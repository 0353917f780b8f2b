// The older audio player interface: its start, its limit of 24 open players, pausing, and
// the byte-array functions.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "interface_test_support.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "testsupport/pulse_sandbox.h"
#include "vidora/audio_player_legacy.h"
#include "vidora/sc_utility.h"

namespace {

using interface_test::LibraryScope;
using interface_test::LogCollector;
using namespace std::chrono_literals;

constexpr AudioParams kStereoFloat{48000, 2, 3, 3};

struct OpenReport {
  std::atomic<int> calls{0};
  std::atomic<int> code{-100};
  std::string message;
  PlayerParams params{};
  bool hasParams = false;
};

void OnOpen(int32_t code, const char* message, PlayerParams* params, void* user) {
  auto* report = static_cast<OpenReport*>(user);
  report->message = message ? message : "";
  report->hasParams = params != nullptr;
  if (params) report->params = *params;
  report->code = code;
  ++report->calls;
}

void OnData(uint8_t*, int32_t, void* user) { ++*static_cast<std::atomic<int>*>(user); }

TEST(AudioPlayerLegacy, CallsBeforeTheStartOnlyLog) {
  LogCollector log;
  EXPECT_EQ(CreateAudioPlayer(), nullptr);
  EXPECT_TRUE(log.Contains(2, "Please use the InitilizeAudioPlayer function to initialize"));
  SCJob job{[](void*) {}, nullptr};
  EXPECT_EQ(PushToGlobalThreadPool(&job), -1);
}

TEST(AudioPlayerLegacy, RefusesThe25thOpenPlayer) {
  zeph::testing::pointAtNoSoundServer();
  LibraryScope library;
  std::vector<AudioPlayer*> players;
  OpenReport report;
  for (int i = 0; i < 24; ++i) {
    players.push_back(CreateAudioPlayer());
    ASSERT_NE(players.back(), nullptr);
    AudioParams params = kStereoFloat;
    ASSERT_EQ(OpenAudioPlayer(players.back(), nullptr, &params, 1, &OnOpen, &report, nullptr,
                              nullptr),
              0)
        << report.message;
  }
  EXPECT_EQ(report.message, "No Error");
  ASSERT_TRUE(report.hasParams);
  EXPECT_EQ(report.params.output->sample_rate, 48000);
  EXPECT_EQ(report.params.output->channels, 2);
  EXPECT_EQ(report.params.output->sample_format, 3);
  EXPECT_EQ(report.params.hw_size, 2048 * 8);

  AudioPlayer* extra = CreateAudioPlayer();
  AudioParams params = kStereoFloat;
  OpenReport refused;
  EXPECT_EQ(OpenAudioPlayer(extra, nullptr, &params, 0, &OnOpen, &refused, nullptr, nullptr), -1);
  EXPECT_EQ(refused.message, "The number of audio players cannot exceed 24");
  EXPECT_FALSE(refused.hasParams);

  // Once one closes (its context dies on the job pool), the next open succeeds.
  CloseAudioPlayer(players.front());
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] {
        AudioParams again = kStereoFloat;
        return OpenAudioPlayer(extra, nullptr, &again, 1, nullptr, nullptr, nullptr, nullptr) == 0;
      },
      5s));
  for (AudioPlayer* player : players) ReleaseAudioPlayer(player);
  ReleaseAudioPlayer(extra);
}

TEST(AudioPlayerLegacy, PausedPlayerPullsNothingUntilResumed) {
  zeph::testing::pointAtNoSoundServer();
  LibraryScope library;
  AudioPlayer* player = CreateAudioPlayer();
  SetAudioPlayerCallbackSamples(player, 480);
  std::atomic<int> pulls{0};
  AudioParams params = kStereoFloat;
  ASSERT_EQ(OpenAudioPlayer(player, nullptr, &params, 1, nullptr, nullptr, &OnData, &pulls), 0);
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(pulls.load(), 0);
  PausedAudioPlayer(player, 0);
  EXPECT_TRUE(zeph::testing::waitUntil([&] { return pulls.load() > 2; }, 3s));
  CloseAudioPlayer(player);
  ReleaseAudioPlayer(player);
}

bool Take(SCSemaphore* semaphore) {
  const auto wait = zeph::testing::allowed(10s).count();
  return SCSemaphore_WaitTimeout(semaphore, static_cast<uint32_t>(wait)) == 0;
}

// Callback-semaphore mode, with a host that answers the pulls on the thread that also
// pauses and closes: the open and each pull come through the records, never through the
// callbacks, and neither a pause nor a close waits for an answer the host has not given.
TEST(AudioPlayerLegacy, SemaphoreModeHandsOverTheOpenAndThePulls) {
  zeph::testing::pointAtNoSoundServer();
  LibraryScope library;
  struct SemaphoreMode {
    SemaphoreMode() { EnableCallbackSem(1); }
    ~SemaphoreMode() { EnableCallbackSem(0); }
  } mode;
  AudioPlayer* player = CreateAudioPlayer();
  ASSERT_NE(player, nullptr);
  SetAudioPlayerCallbackSamples(player, 480);
  OpenReport report;
  std::atomic<int> dataCalls{0};
  AudioParams params = kStereoFloat;
  ASSERT_EQ(AsyncOpenAudioPlayer(player, nullptr, &params, 0, &OnOpen, &report, &OnData,
                                 &dataCalls),
            0);
  AudioPlayerOpenRecord* open = GetAudioPlayerOpenSem(player);
  AudioPlayerPlayRecord* play = GetAudioPlaySem(player);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(Take(open->sem));
  EXPECT_EQ(open->code, 0);
  EXPECT_STREQ(open->text, "No Error");
  ASSERT_NE(open->params, nullptr);
  EXPECT_EQ(open->params->hw_size, 480 * 8);

  for (int pull = 0; pull < 3; ++pull) {
    ASSERT_TRUE(Take(play->ready));
    ASSERT_EQ(play->bytes, 480 * 8);
    EXPECT_EQ(play->buffer[play->bytes - 1], 0);  // handed over zero-filled
    std::fill_n(play->buffer, play->bytes, uint8_t{1});
    SCSemaphore_Post(play->done);
  }
  // The next pull waits for an answer that does not come before the pause and the close.
  ASSERT_TRUE(Take(play->ready));
  PausedAudioPlayer(player, 1);
  PausedAudioPlayer(player, 0);
  CloseAudioPlayer(player);
  ReleaseAudioPlayer(player);
  EXPECT_EQ(report.calls.load(), 0);
  EXPECT_EQ(dataCalls.load(), 0);
}

// A 1 kHz tone at half scale, 48000 Hz stereo float, continuing from call to call.
void FillTone(uint8_t* buffer, int32_t bytes, void* user) {
  auto* phase = static_cast<double*>(user);
  auto* samples = reinterpret_cast<float*>(buffer);
  for (int32_t frame = 0; frame < bytes / 8; ++frame) {
    const float value = static_cast<float>(0.5 * std::sin(*phase));
    samples[2 * frame] = value;
    samples[2 * frame + 1] = value;
    *phase += 2 * M_PI * 1000 / 48000;
  }
}

// The sink runs at 44100 Hz: the player's fixed 48000 Hz stereo float reaches it all the same.
TEST(AudioPlayerLegacy, ToneReachesASoundServerSinkOfAnotherRate) {
  std::string why;
  auto sandbox =
      zeph::testing::PulseSandbox::start("sink_name=legacy_sink rate=44100 channels=2", &why);
  ASSERT_TRUE(sandbox) << why;
  LibraryScope library;
  AudioPlayer* player = CreateAudioPlayer();
  SetAudioPlayerCallbackSamples(player, 480);
  double phase = 0;
  OpenReport report;
  AudioParams params = kStereoFloat;
  ASSERT_EQ(OpenAudioPlayer(player, nullptr, &params, 0, &OnOpen, &report, &FillTone, &phase), 0);
  EXPECT_EQ(report.params.hw_size, 480 * 8);

  zeph::testing::TemporaryFolder folder;
  const std::string recording = (folder.path() / "tone.raw").string();
  auto recorder = sandbox->startTool({"parec", "--device=legacy_sink.monitor", "--raw",
                                      "--format=s16le", "--rate=44100", "--channels=1",
                                      "--latency-msec=20", recording});
  ASSERT_TRUE(recorder);
  auto recorded = [&] {
    std::error_code error;
    const auto size = std::filesystem::file_size(recording, error);
    return error ? std::uintmax_t{0} : size;
  };
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return recorded() > 44100; }, 10s))
      << sandbox->log();
  recorder->stop();
  CloseAudioPlayer(player);
  ReleaseAudioPlayer(player);

  std::ifstream in(recording, std::ios::binary);
  int16_t sample = 0;
  int loud = 0;
  while (in.read(reinterpret_cast<char*>(&sample), 2))
    if (std::abs(sample) > 0.4 * 32768) ++loud;
  EXPECT_GT(loud, 1000) << "the tone's peaks reach the sink";
}

TEST(AudioPlayerLegacy, ByteArrays) {
  XByteArray* array = CreateByteArray();
  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  PushDataToByteArray(array, bytes, 5);
  EXPECT_EQ(GetByteArraySize(array), 5);
  RemoveRangeFromByteArray(array, 2);
  ASSERT_EQ(GetByteArraySize(array), 3);
  EXPECT_EQ(GetByteArrayData(array)[0], 3);
  RemoveRangeFromByteArray(array, 3);
  EXPECT_EQ(GetByteArraySize(array), 0);
  PushDataToByteArray(array, bytes, 5);
  RemoveRangeFromByteArray(array, 9);
  EXPECT_EQ(GetByteArraySize(array), 0);
  PushDataToByteArray(array, bytes, 5);
  ClearByteArray(array);
  EXPECT_EQ(GetByteArraySize(array), 0);
  ReleaseByteArray(array);
  ReleaseByteArray(nullptr);
}

}  // namespace
