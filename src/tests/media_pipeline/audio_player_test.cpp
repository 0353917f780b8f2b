// The track-mixing audio player: resampling to 48 kHz, the mix rule, volume and holding.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "av/av_media_audio_player.h"

namespace {

constexpr int kS16 = 1;
constexpr int kFloatPlanar = 8;

QByteArray samples16(const std::vector<std::int16_t>& values) {
  return QByteArray(reinterpret_cast<const char*>(values.data()),
                    static_cast<qsizetype>(values.size() * 2));
}

std::vector<std::int16_t> values16(const QByteArray& bytes) {
  std::vector<std::int16_t> values(static_cast<std::size_t>(bytes.size() / 2));
  std::memcpy(values.data(), bytes.constData(), values.size() * 2);
  return values;
}

// A 48 kHz signed 16-bit interleaved frame: resampling leaves it as it is.
AVMediaDecodedAudioFrame frame16(int track, int channels, const std::vector<std::int16_t>& values) {
  AVMediaDecodedAudioFrame frame;
  frame.track = track;
  frame.format = kS16;
  frame.sampleRate = 48000;
  frame.channels = channels;
  frame.samples = static_cast<int>(values.size()) / channels;
  frame.planeBytes[0] = samples16(values);
  frame.lineSizes[0] = static_cast<int>(frame.planeBytes[0].size());
  frame.repointPlanes();
  return frame;
}

std::vector<std::int16_t> constant(std::size_t count, std::int16_t value) {
  return std::vector<std::int16_t>(count, value);
}

TEST(AudioPlayerTest, PrimaryTrackSetsTheAmountAndSumsAreClamped) {
  struct Case {
    const char* name;
    std::vector<std::int16_t> primary;    // empty vector with hasPrimary: an empty track 0
    bool hasPrimary;
    std::vector<std::int16_t> secondary;
    bool hasSecondary;
    std::vector<std::int16_t> mixed;
    int usedPrimary;
    int usedSecondary;
  } cases[] = {
      {"primary shorter: secondary waits", {1, 2}, true, {10, 20, 30}, true, {11, 22}, 4, 4},
      {"secondary shorter: padded with silence", {1, 2, 3}, true, {10}, true, {11, 2, 3}, 6, 2},
      {"empty primary outputs nothing", {}, true, {5, 6}, true, {}, 0, 0},
      {"secondary alone plays whole", {}, false, {5, 6}, true, {5, 6}, 0, 4},
      {"clamped to +-32767", {30000, -30000}, true, {10000, -10000}, true, {32767, -32767}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AVMediaAudioPlayer player;
    player.setAudioChannels(1);
    if (c.hasPrimary) player.openTrack(0);
    if (!c.primary.empty()) {
      ASSERT_TRUE(player.pushFrame(frame16(0, 1, c.primary)));
    }
    if (c.hasSecondary) {
      ASSERT_TRUE(player.pushFrame(frame16(1, 1, c.secondary)));
    }
    int usedPrimary = -1;
    int usedSecondary = -1;
    EXPECT_EQ(values16(player.mixTracks(&usedPrimary, &usedSecondary)), c.mixed);
    EXPECT_EQ(usedPrimary, c.usedPrimary);
    EXPECT_EQ(usedSecondary, c.usedSecondary);
  }
}

// Nothing plays before the first picture; then the mixed block keeps the audio while the
// output carries the volume, and a new suffix volume ends the mute.
TEST(AudioPlayerTest, HoldsUntilStartedThenAppliesVolumeAndMute) {
  AVMediaAudioPlayer player;
  player.setAudioChannels(1);
  AVMediaAudioPlayerOutputFrame out;
  ASSERT_TRUE(player.pushFrame(frame16(0, 1, constant(480, 1000))));
  ASSERT_TRUE(player.pump(false, &out));
  EXPECT_TRUE(out.output.isEmpty());
  player.clearAudioCache();  // the first picture: what was held goes at the next pump
  ASSERT_TRUE(player.pump(false, &out));
  EXPECT_TRUE(out.output.isEmpty());

  struct Step {
    float suffix;
    bool mute;
    std::int16_t expected;
  } steps[] = {{1.0f, false, 1000}, {0.5f, false, 500}, {0.5f, true, 0}};
  for (const Step& step : steps) {
    player.setVolumeSuffix(step.suffix);
    player.setVolumeSuffixMute(step.mute);
    ASSERT_TRUE(player.pushFrame(frame16(0, 1, constant(480, 1000))));
    ASSERT_TRUE(player.pump(false, &out));
    EXPECT_EQ(values16(out.mixed), constant(480, 1000));
    EXPECT_EQ(values16(out.output), constant(480, step.expected)) << step.suffix;
    EXPECT_EQ(out.channels, 1);
    EXPECT_EQ(out.sampleRate, 48000);
    EXPECT_EQ(out.sampleFormat, 1);
  }
}

// 44.1 kHz float planar stereo comes out as 48 kHz 16-bit stereo of the same tone.
TEST(AudioPlayerTest, ResamplesEveryTrackTo48kHzSigned16) {
  AVMediaAudioPlayer player;
  constexpr int kSamples = 4410;  // 100 ms
  std::vector<float> left(kSamples), right(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    left[i] = right[i] = 0.5f * std::sin(2.0 * M_PI * 1000.0 * i / 44100.0);
  }
  AVMediaDecodedAudioFrame frame;
  frame.format = kFloatPlanar;
  frame.sampleRate = 44100;
  frame.channels = 2;
  frame.samples = kSamples;
  frame.planeBytes[0] = QByteArray(reinterpret_cast<const char*>(left.data()), kSamples * 4);
  frame.planeBytes[1] = QByteArray(reinterpret_cast<const char*>(right.data()), kSamples * 4);
  frame.repointPlanes();
  player.openTrack(0);
  player.clearAudioCache();
  AVMediaAudioPlayerOutputFrame out;
  ASSERT_TRUE(player.pump(false, &out));
  ASSERT_TRUE(player.pushFrame(frame));
  ASSERT_TRUE(player.pump(false, &out));
  EXPECT_EQ(out.channels, 2);
  const std::vector<std::int16_t> values = values16(out.mixed);
  // Most of the 4800 output sample frames are there (the resampler may keep a few back).
  EXPECT_GT(values.size(), 2u * 4600);
  EXPECT_LE(values.size(), 2u * 4800);
  int crossings = 0;
  for (std::size_t i = 2; i < values.size(); i += 2) {
    if ((values[i - 2] < 0) != (values[i] < 0)) ++crossings;
  }
  const double seconds = static_cast<double>(values.size() / 2) / 48000.0;
  EXPECT_NEAR(crossings / 2.0 / seconds, 1000.0, 30.0);
}

TEST(AudioPlayerTest, RefusesFramesWithoutSamplesOrData) {
  AVMediaAudioPlayer player;
  AVMediaDecodedAudioFrame noSamples = frame16(0, 2, {1, 2});
  noSamples.samples = 0;
  EXPECT_FALSE(player.pushFrame(noSamples));
  EXPECT_EQ(player.takeError(), 58);
  AVMediaDecodedAudioFrame noData;
  noData.format = kS16;
  noData.sampleRate = 48000;
  noData.channels = 2;
  noData.samples = 10;
  EXPECT_FALSE(player.pushFrame(noData));
  EXPECT_EQ(player.takeError(), 58);
  EXPECT_EQ(player.takeError(), 0);
}

}  // namespace
