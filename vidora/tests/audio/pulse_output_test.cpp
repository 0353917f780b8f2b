// The PulseAudio back end against a server of the test's own with a null sink: a tone
// played through the library is recorded from the sink's monitor and has the right
// frequency; device lists, the default output and its change listener.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include "audio/audio_devices.h"
#include "audio/audio_output.h"
#include "audio/audio_pcm_player.h"
#include "audio_signal.h"
#include "testsupport/pulse_sandbox.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/vidora_audio.h"

namespace vidora::testing {
namespace {

using namespace std::chrono_literals;
using vidora::audio::BackendChoice;

constexpr int kSinkRate = 44100;  // the host writes 48000 Hz: the player resamples

class PulseOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    sandbox_ = zeph::testing::PulseSandbox::start("sink_name=vidora_sink rate=44100 channels=2 "
                                   "sink_properties=device.description=VidoraTestSink",
                                   &why);
    ASSERT_TRUE(sandbox_) << why;
    vidora::audio::setBackendChoice(BackendChoice::kAutomatic);
  }
  void TearDown() override {
    vidora::audio::UnregisterOutputChangeListener();
    sandbox_.reset();
  }

  std::unique_ptr<zeph::testing::PulseSandbox> sandbox_;
};

TEST_F(PulseOutputTest, DevicesAndTheDefaultOutput) {
  std::vector<vidora::audio::AudioDeviceInfo> outputs;
  ASSERT_EQ(vidora::audio::GetAudioDevices(&outputs, false), 0);
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].name, "VidoraTestSink");
  std::vector<vidora::audio::AudioDeviceInfo> inputs;
  ASSERT_EQ(vidora::audio::GetAudioDevices(&inputs, true), 0);
  EXPECT_TRUE(inputs.empty()) << "a sink's monitor is no input device";
  vidora::audio::AudioDeviceInfo current;
  ASSERT_TRUE(vidora::audio::GetCurrentAudioOutputDeviceName(&current));
  EXPECT_EQ(current.name, "VidoraTestSink");
  EXPECT_EQ(current.id, outputs[0].id);
}

TEST_F(PulseOutputTest, ATonePlayedThroughThePlayerReachesTheSink) {
  AudioPcmPlayer* player = AudioPlayer_Create(2);
  AudioPlayer_SetCallbackSamples(player, 480);
  AudioPlayer_SetCacheTime(player, 1000);  // a stalled device must not trim the tone
  const LM_AudioParams host{48000, 2, 3, AV_SAMPLE_FMT_S16};
  ASSERT_EQ(AudioPlayer_Open(player, nullptr, &host), 0);
  ASSERT_FALSE(vidora::audio::tableHoldsNullBackend()) << "the sound server answered";
  ASSERT_EQ(AudioPlayer_Run(player), 0);
  const LM_AudioParams device = player->outputParams();
  EXPECT_EQ(device.sample_rate, kSinkRate);
  EXPECT_EQ(device.channels, 2);

  zeph::testing::TemporaryFolder folder;
  const std::string recording = (folder.path() / "tone.raw").string();
  auto recorder = sandbox_->startTool({"parec", "--device=vidora_sink.monitor", "--raw",
                                       "--format=s16le", "--rate=44100", "--channels=1",
                                       "--latency-msec=20", recording});
  ASSERT_TRUE(recorder);
  // The monitor delivers only after a while: wait until the recording grows.
  auto recorded = [&] {
    std::error_code error;
    const auto size = std::filesystem::file_size(recording, error);
    return error ? std::uintmax_t{0} : size;
  };
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return recorded() > 0; }, 10s)) << sandbox_->log();
  const std::uintmax_t before_tone = recorded();

  // The host's pace: 10 ms blocks of a 1 kHz tone, written as the clock goes, for 2 s,
  // 50 ms ahead of the device.
  constexpr double kFrequency = 1000;
  constexpr int kBlocks = 200;
  constexpr int kAhead = 5;
  const std::vector<int16_t> tone = sineS16(kFrequency, 48000, 2, 48000 * 2);
  const auto started = std::chrono::steady_clock::now();
  for (int block = 0; block < kBlocks; ++block) {
    AudioPlayer_Write(player, reinterpret_cast<const uint8_t*>(&tone[block * 480 * 2]), 480 * 4);
    if (block >= kAhead) std::this_thread::sleep_until(started + (block + 1 - kAhead) * 10ms);
  }
  // Everything played is in the file once it holds 2.6 s more than before the tone.
  const std::uintmax_t wanted = before_tone + static_cast<std::uintmax_t>(kSinkRate * 2 * 2.6);
  EXPECT_TRUE(zeph::testing::waitUntil([&] { return recorded() >= wanted; }, 10s));
  recorder->stop();
  AudioPlayer_Release(player);

  std::ifstream in(recording, std::ios::binary);
  std::vector<double> signal;
  int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), 2)) signal.push_back(sample / 32768.0);
  ASSERT_GT(signal.size(), static_cast<size_t>(kSinkRate))
      << "at least one second recorded\n" << sandbox_->log();

  // A machine under load may leave the sink short for a moment: the tone then has a
  // silent hole, so the checks look at the longest unbroken stretch and at the tone's
  // energy rather than at its span.
  constexpr size_t kWindow = kSinkRate / 100;
  std::vector<bool> loud_window;
  for (size_t at = 0; at + kWindow <= signal.size(); at += kWindow) {
    double peak = 0;
    for (size_t i = at; i < at + kWindow; ++i) peak = std::max(peak, std::fabs(signal[i]));
    loud_window.push_back(peak >= 0.05);
  }
  // The longest unbroken stretch of tone, without its ragged first and last window.
  size_t best_start = 0, best_length = 0;
  for (size_t at = 0; at < loud_window.size();) {
    size_t end = at;
    while (end < loud_window.size() && loud_window[end]) ++end;
    if (end - at > best_length) best_start = at, best_length = end - at;
    at = std::max(end, at + 1);
  }
  ASSERT_GE(best_length, 22u) << "no unbroken fifth of a second of tone\n" << sandbox_->log();
  const std::vector<double> steady(signal.begin() + (best_start + 1) * kWindow,
                                   signal.begin() + (best_start + best_length - 1) * kWindow);
  EXPECT_NEAR(dominantFrequency(steady, kSinkRate, 500, 2000, 1), kFrequency, 2);
  const double level = rms(steady);
  EXPECT_NEAR(level, 0.5 / std::sqrt(2.0), 0.05) << "the level came through unchanged";
  // All of the recording's energy is the tone's: about two seconds' worth at that level.
  // A starved sound server may skip a little of a late stream, so only gross loss or
  // repetition counts as a fault here.
  double energy = 0;
  for (double s : signal) energy += s * s;
  const double tone_seconds = energy / (level * level) / kSinkRate;
  EXPECT_GT(tone_seconds, 1.5);
  EXPECT_LT(tone_seconds, 2.5);
}

TEST_F(PulseOutputTest, ANewDefaultOutputRebuildsThePlayersWithItsLayout) {
  ASSERT_EQ(vidora::audio::RegisterOutputChangeListener(&AudioPcmPlayer::output_changed, nullptr), 0);
  AudioPcmPlayer* player = AudioPlayer_Create(2);
  const LM_AudioParams host{48000, 2, 3, AV_SAMPLE_FMT_S16};
  ASSERT_EQ(AudioPlayer_Open(player, nullptr, &host), 0);
  ASSERT_EQ(AudioPlayer_Run(player), 0);
  const int resets = player->resetCount();

  ASSERT_EQ(sandbox_->run({"pactl", "load-module", "module-null-sink",
                           "sink_name=vidora_surround", "rate=48000", "channels=6"}),
            0);
  ASSERT_EQ(sandbox_->run({"pactl", "set-default-sink", "vidora_surround"}), 0);
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return player->resetCount() > resets; }, 5s));
  const LM_AudioParams device = player->outputParams();
  EXPECT_EQ(device.sample_rate, 48000);
  EXPECT_EQ(device.channels, 6);
  EXPECT_EQ(device.channel_layout, static_cast<int64_t>(AV_CH_LAYOUT_5POINT1_BACK));
  ASSERT_NE(player->output(), nullptr);
  EXPECT_EQ(player->output()->hw_size, 256 * 6 * 4) << "the default 256 samples a pull";
  AudioPlayer_Write(player, reinterpret_cast<const uint8_t*>(sineS16(440, 48000, 2, 480).data()), 480 * 4);
  AudioPlayer_Release(player);
}

// The AudioQueue operation names play at the sink's own format; the AudioUnit names at a
// fixed 48000 Hz stereo whatever the sink runs at (the server converts).
TEST_F(PulseOutputTest, AudioQueueAndAudioUnitNamesOpenStreamsOfTheirFormat) {
  struct Case {
    const char* name;
    void* (*create)(const char*, int32_t, AudioPullCallback, void*);
    int32_t (*run)(void*);
    int32_t (*hw_size)(void*);
    void (*release)(void*);
    int32_t expected_hw_size;
  };
  constexpr int32_t kSamples = 480;
  const Case cases[] = {
      {"AudioQueue2", CreatePlayer_AudioQueue2, RunPlayer_AudioQueue2,
       GetPlayerHWSize_AudioQueue2, ReleasePlayer_AudioQueue2, kSamples * 2 * 4},
      {"AudioUnit2", CreatePlayer_AudioUnit2, RunPlayer_AudioUnit2, GetPlayerHWSize_AudioUnit2,
       ReleasePlayer_AudioUnit2, kSamples * 8},
  };
  auto silence = [](void*, uint8_t*, int32_t) {};
  // First, while the idle sink still runs at its configured rate (a null sink may follow the
  // rate of the streams it has played).
  void* queue = CreatePlayer_AudioQueue2(nullptr, kSamples, silence, nullptr);
  ASSERT_NE(queue, nullptr);
  int32_t rate = 0;
  int32_t channels = 0;
  GetPlayerParam_AudioQueue2(queue, &rate, &channels);
  EXPECT_EQ(rate, kSinkRate);
  EXPECT_EQ(channels, 2);
  ReleasePlayer_AudioQueue2(queue);
  for (const Case& c : cases) {
    void* handle = c.create(nullptr, kSamples, silence, nullptr);
    ASSERT_NE(handle, nullptr) << c.name;
    EXPECT_EQ(c.run(handle), 0) << c.name;
    EXPECT_EQ(c.hw_size(handle), c.expected_hw_size) << c.name;
    c.release(handle);
  }
  EXPECT_EQ(RunPlayer_AudioUnit2(nullptr), -1);
  EXPECT_EQ(GetPlayerHWSize_AudioUnit2(nullptr), 0);
}

TEST(PulseOutputAbsent, NoServerMeansNoDevicesAndNoListener) {
  zeph::testing::pointAtNoSoundServer();
  std::vector<vidora::audio::AudioDeviceInfo> outputs{{"stale", 1}};
  EXPECT_EQ(vidora::audio::GetAudioDevices(&outputs, false), -1);
  EXPECT_TRUE(outputs.empty());
  vidora::audio::AudioDeviceInfo current;
  EXPECT_FALSE(vidora::audio::GetCurrentAudioOutputDeviceName(&current));
  EXPECT_EQ(vidora::audio::RegisterOutputChangeListener(&AudioPcmPlayer::output_changed, nullptr), -1);
  vidora::audio::UnregisterOutputChangeListener();
}

}  // namespace
}  // namespace vidora::testing
