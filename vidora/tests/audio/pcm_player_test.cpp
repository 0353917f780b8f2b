// PCM player and the AudioPlayer interface over the null back end, pulled by
// the test (FIFO order, silence on underrun, clear, trim, layouts, failures).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include "audio/audio_output.h"
#include "audio/audio_pcm_player.h"
#include "audio/null_output.h"
#include "audio_signal.h"
#include "testsupport/pulse_sandbox.h"
#include "testsupport/child_process.h"
#include "vidora/vidora_audio.h"

namespace vidora::testing {
namespace {

using namespace std::chrono_literals;
using vidora::audio::BackendChoice;
namespace null_output = vidora::audio::null_output;

constexpr LM_AudioParams kHostStereo{48000, 2, 3, AV_SAMPLE_FMT_S16};

class PcmPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vidora::audio::setBackendChoice(BackendChoice::kNull);
    null_output::setSettings({48000, 2, false});
    player_ = AudioPlayer_Create(2);
  }
  void TearDown() override { AudioPlayer_Release(player_); }

  std::vector<uint8_t> pull() {
    return null_output::pullOnce(player_->output()->backend_handle);
  }
  // 16-bit stereo frames whose left and right samples count up from `first`.
  static std::vector<int16_t> countingFrames(int first, int frames) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
      samples.push_back(static_cast<int16_t>(first + i));
      samples.push_back(static_cast<int16_t>(-(first + i)));
    }
    return samples;
  }
  void write(const std::vector<int16_t>& samples) {
    AudioPlayer_Write(player_, reinterpret_cast<const uint8_t*>(samples.data()),
                      static_cast<int32_t>(samples.size() * 2));
  }

  AudioPcmPlayer* player_ = nullptr;
};

TEST_F(PcmPlayerTest, NullHandlesAreIgnored) {
  EXPECT_EQ(AudioPlayer_BytesFree(nullptr), 0);
  AudioPlayer_Write(nullptr, nullptr, 10);
  AudioPlayer_SetCacheTime(nullptr, 100);
  AudioPlayer_SetCallbackSamples(nullptr, 480);
  AudioPlayer_Clear(nullptr);
  AudioPlayer_Release(nullptr);
  EXPECT_EQ(AudioPlayer_Open(nullptr, nullptr, &kHostStereo), -1);
  EXPECT_EQ(AudioPlayer_Run(nullptr), -1);
  EXPECT_EQ(AudioPlayer_Open(player_, nullptr, nullptr), -1);
}

TEST_F(PcmPlayerTest, WriteBeforeOpenIsIgnored) {
  write(countingFrames(1, 100));
  EXPECT_EQ(player_->fifoLength(), 0);
  EXPECT_EQ(AudioPlayer_BytesFree(player_), 0);
}

TEST_F(PcmPlayerTest, PlaysInWriteOrderAndGivesSilenceOnUnderrun) {
  AudioPlayer_SetCallbackSamples(player_, 100);
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &kHostStereo), 0);
  ASSERT_EQ(AudioPlayer_Run(player_), 0);
  ASSERT_EQ(player_->output()->hw_size, 800);
  write(countingFrames(1, 150));
  write(countingFrames(151, 100));
  std::vector<float> played;
  for (int i = 0; i < 3; ++i) {
    const auto bytes = pull();
    ASSERT_EQ(bytes.size(), 800u);
    const auto* floats = reinterpret_cast<const float*>(bytes.data());
    played.insert(played.end(), floats, floats + 200);
  }
  for (int frame = 0; frame < 250; ++frame) {
    ASSERT_FLOAT_EQ(played[2 * frame], (frame + 1) / 32768.0f) << "frame " << frame;
    ASSERT_FLOAT_EQ(played[2 * frame + 1], -(frame + 1) / 32768.0f) << "frame " << frame;
  }
  for (size_t i = 500; i < played.size(); ++i) ASSERT_EQ(played[i], 0.0f) << "sample " << i;
  EXPECT_EQ(AudioPlayer_BytesFree(player_), 0);
}

TEST_F(PcmPlayerTest, APullLargerThanTheFifoGetsTheRestAsZeros) {
  AudioPlayer_SetCallbackSamples(player_, 480);  // 3840 bytes a pull
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &kHostStereo), 0);
  std::vector<uint8_t> raw(1000);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i % 251 + 1);
  player_->addPcmData(raw.data(), 1000);
  const auto bytes = pull();
  ASSERT_EQ(bytes.size(), 3840u);
  EXPECT_TRUE(std::equal(raw.begin(), raw.end(), bytes.begin()));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1000, bytes.end()), std::vector<uint8_t>(2840, 0));
  EXPECT_EQ(player_->fifoLength(), 0);
}

TEST_F(PcmPlayerTest, BytesFreeIsHalfTheConvertedBytes) {
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &kHostStereo), 0);
  write(countingFrames(1, 125));  // 125 float stereo frames: 1000 bytes
  EXPECT_EQ(player_->fifoLength(), 1000);
  EXPECT_EQ(AudioPlayer_BytesFree(player_), 500);
}

TEST_F(PcmPlayerTest, ATrailingPartialFrameIsDropped) {
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &kHostStereo), 0);
  const uint8_t seven[7] = {1, 0, 2, 0, 3, 0, 4};
  AudioPlayer_Write(player_, seven, 7);
  EXPECT_EQ(player_->fifoLength(), 8) << "one frame converted, three bytes dropped";
}

TEST_F(PcmPlayerTest, ClearPlaysOneBufferThenDiscardsTheRest) {
  AudioPlayer_SetCallbackSamples(player_, 100);
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &kHostStereo), 0);
  write(countingFrames(1, 300));
  AudioPlayer_Clear(player_);
  const auto bytes = pull();
  EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(bytes.data())[0], 1 / 32768.0f);
  EXPECT_EQ(player_->fifoLength(), 0);
  EXPECT_EQ(AudioPlayer_BytesFree(player_), 0);
  EXPECT_EQ(pull(), std::vector<uint8_t>(800, 0));
}

TEST_F(PcmPlayerTest, TrimKeepsTheNewestCacheTimeOnceRunning) {
  AudioPlayer_SetCacheTime(player_, 100);
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &kHostStereo), 0);
  write(countingFrames(1, 20000));  // far more than 100 ms
  const int64_t written = player_->fifoLength();
  ASSERT_EQ(written, 20000 * 8);
  // Before Run the trim never removes anything.
  std::this_thread::sleep_for(3200ms);
  EXPECT_EQ(player_->fifoLength(), written);
  ASSERT_EQ(AudioPlayer_Run(player_), 0);
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return player_->fifoLength() < written; }, 4s));
  EXPECT_EQ(player_->fifoLength(), 4800 * 8) << "100 ms of 48000 Hz stereo float";
  // The newest frames stayed: the next pull starts at frame 20000 - 4800 + 1.
  const auto bytes = pull();
  EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(bytes.data())[0], 15201 / 32768.0f);
}

// The device plays its own channel count in its default layout: the converter produces
// that layout, whatever the host's record says.
TEST_F(PcmPlayerTest, ChannelCountAndMaskFollowTheDevice) {
  null_output::setSettings({44100, 6, false});
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &kHostStereo), 0);
  LM_AudioParams output = player_->outputParams();
  EXPECT_EQ(output.sample_rate, 44100);
  EXPECT_EQ(output.channels, 6);
  EXPECT_EQ(output.channel_layout, static_cast<int64_t>(AV_CH_LAYOUT_5POINT1_BACK));
  EXPECT_EQ(output.sample_format, AV_SAMPLE_FMT_FLT);
  write(std::vector<int16_t>(2 * 4800, 1000));  // 100 ms
  EXPECT_NEAR(static_cast<double>(player_->fifoLength()) / 24, 4410, 32);
  EXPECT_EQ(player_->fifoLength() % 24, 0) << "whole 6-channel frames";

  // A host record whose mask does not match its count still converts.
  const LM_AudioParams inconsistent{48000, 2, 0, AV_SAMPLE_FMT_S16};
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &inconsistent), 0);
  write(std::vector<int16_t>(2 * 480, 1000));
  EXPECT_GT(player_->fifoLength(), 0);
}

TEST_F(PcmPlayerTest, WithoutADeviceTheOpenAndRunReportFailureAndTheTrimStillWorks) {
  zeph::testing::pointAtNoSoundServer();
  vidora::audio::setBackendChoice(BackendChoice::kPulseAudio);
  const LM_AudioParams mono{16000, 1, -1, AV_SAMPLE_FMT_S16};
  EXPECT_EQ(AudioPlayer_Open(player_, nullptr, &mono), -2);
  EXPECT_EQ(player_->output(), nullptr);
  EXPECT_EQ(AudioPlayer_Run(player_), -2);
  // It converts to float at the host's own rate and channels.
  LM_AudioParams output = player_->outputParams();
  EXPECT_EQ(output.sample_rate, 16000);
  EXPECT_EQ(output.channels, 1);
  EXPECT_EQ(output.channel_layout, static_cast<int64_t>(AV_CH_LAYOUT_MONO));
  AudioPlayer_SetCacheTime(player_, 100);
  write(std::vector<int16_t>(16000, 5));
  EXPECT_EQ(player_->fifoLength(), 16000 * 4);
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return player_->fifoLength() < 16000 * 4; }, 5s));
  EXPECT_EQ(player_->fifoLength(), 1600 * 4);
}

TEST_F(PcmPlayerTest, OutputChangeResetsEveryOpenPlayer) {
  AudioPcmPlayer* unopened = AudioPlayer_Create(2);
  ASSERT_EQ(AudioPlayer_Open(player_, nullptr, &kHostStereo), 0);
  write(countingFrames(1, 100));
  const int before = player_->resetCount();
  AudioPcmPlayer::output_changed(nullptr);
  EXPECT_EQ(player_->resetCount(), before + 1);
  EXPECT_EQ(unopened->resetCount(), 0);
  EXPECT_EQ(player_->fifoLength(), 0) << "the FIFO is dropped with the old output";
  EXPECT_NE(player_->output(), nullptr);
  AudioPlayer_Release(unopened);
}

// Release while the output pulls at full speed, with the trim thread running (meant for
// ZEPH_SANITIZE=thread).
TEST(PcmPlayerRelease, ReleaseWhileTheOutputPullsAndTheHostWrites) {
  vidora::audio::setBackendChoice(BackendChoice::kNull);
  null_output::setSettings({48000, 2, true});
  for (int round = 0; round < 5; ++round) {
    AudioPcmPlayer* player = AudioPlayer_Create(2);
    AudioPlayer_SetCallbackSamples(player, 48);  // a pull every millisecond
    ASSERT_EQ(AudioPlayer_Open(player, nullptr, &kHostStereo), 0);
    ASSERT_EQ(AudioPlayer_Run(player), 0);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
      const auto tone = sineS16(440, 48000, 2, 480);
      while (!stop) {
        AudioPlayer_Write(player, reinterpret_cast<const uint8_t*>(tone.data()), 480 * 4);
        AudioPlayer_BytesFree(player);
        std::this_thread::sleep_for(2ms);
      }
    });
    std::thread changer([&] { AudioPcmPlayer::output_changed(nullptr); });
    std::this_thread::sleep_for(30ms);
    changer.join();
    stop = true;
    writer.join();
    AudioPlayer_Release(player);
  }
}

}  // namespace
}  // namespace vidora::testing
