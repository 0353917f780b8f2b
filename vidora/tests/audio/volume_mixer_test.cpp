// Volume mixer: tables of inputs and the samples they must give.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vidora/vidora_audio.h"

namespace {

template <typename T>
std::vector<uint8_t> bytesOf(const std::vector<T>& samples) {
  std::vector<uint8_t> bytes(samples.size() * sizeof(T));
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

template <typename T>
std::vector<T> samplesOf(const std::vector<uint8_t>& bytes) {
  std::vector<T> samples(bytes.size() / sizeof(T));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(T));
  return samples;
}

template <typename T>
std::vector<T> mix(const std::vector<T>& source, int32_t format, float volume, float end_volume) {
  const std::vector<uint8_t> in = bytesOf(source);
  std::vector<uint8_t> out(in.size(), 0xEE);
  AudioVolume_Mixer(out.data(), in.data(), static_cast<int32_t>(in.size()), format, volume,
                    end_volume);
  return samplesOf<T>(out);
}

struct S16Case {
  const char* name;
  float volume;
  std::vector<int16_t> source;
  std::vector<int16_t> expected;
};

class MixerS16 : public ::testing::TestWithParam<S16Case> {};

TEST_P(MixerS16, ScalesTruncatesAndSaturates) {
  const S16Case& c = GetParam();
  EXPECT_EQ(mix(c.source, 1, c.volume, c.volume), c.expected);
}

const std::vector<int16_t> kS16Source = {-32768, -3, -1, 0, 1, 3, 32767};

INSTANTIATE_TEST_SUITE_P(
    Table, MixerS16,
    ::testing::Values(
        S16Case{"unity", 1.0f, kS16Source, kS16Source},
        S16Case{"half", 0.5f, kS16Source, {-16384, -1, 0, 0, 0, 1, 16383}},
        S16Case{"quarter", 0.25f, kS16Source, {-8192, 0, 0, 0, 0, 0, 8191}},
        S16Case{"above_one_is_one", 2.0f, kS16Source, kS16Source},
        S16Case{"nan_is_one", std::numeric_limits<float>::quiet_NaN(), kS16Source, kS16Source},
        S16Case{"negative_is_silence", -0.5f, kS16Source, {0, 0, 0, 0, 0, 0, 0}},
        S16Case{"zero", 0.0f, kS16Source, {0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MixerS32, ScalesInSinglePrecisionAndSaturates) {
  const std::vector<int32_t> source = {INT32_MIN, -5, 5, 1000001, INT32_MAX};
  // The largest value becomes 2^31 as a float and saturates back to INT32_MAX.
  EXPECT_EQ(mix(source, 2, 1.0f, 1.0f),
            (std::vector<int32_t>{INT32_MIN, -5, 5, 1000001, INT32_MAX}));
  EXPECT_EQ(mix(source, 2, 0.5f, 0.5f),
            (std::vector<int32_t>{-1073741824, -2, 2, 500000, 1073741824}));
}

TEST(MixerFloat, RampsFromVolumeToEndVolumeAcrossTheBuffer) {
  EXPECT_EQ(mix(std::vector<float>{1, 1, 1, 1}, 3, 0.0f, 1.0f),
            (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(mix(std::vector<float>{1, -1, 1, -1}, 3, 1.0f, 0.0f),
            (std::vector<float>{0.75f, -0.5f, 0.25f, 0.0f}));
  EXPECT_EQ(mix(std::vector<float>{0.5f, -0.5f}, 3, 1.0f, 1.0f),
            (std::vector<float>{0.5f, -0.5f}));
}

TEST(MixerFloat, AddingSaturatesAtTheLargestFloat) {
  std::vector<float> destination = {FLT_MAX, -FLT_MAX};
  const std::vector<float> source = {FLT_MAX, -FLT_MAX};
  _MixAudioFormat(reinterpret_cast<uint8_t*>(destination.data()),
                  reinterpret_cast<const uint8_t*>(source.data()), 3, 8, 128.0f, 128.0f);
  EXPECT_EQ(destination, (std::vector<float>{FLT_MAX, -FLT_MAX}));
}

TEST(MixerAdd, AddsIntoTheDestination) {
  std::vector<int16_t> destination = {100, 32767, -32768};
  const std::vector<int16_t> source = {100, 1, -1};
  _MixAudioFormat(reinterpret_cast<uint8_t*>(destination.data()),
                  reinterpret_cast<const uint8_t*>(source.data()), 1, 6, 128.0f, 0.0f);
  EXPECT_EQ(destination, (std::vector<int16_t>{200, 32767, -32768}));
}

TEST(MixerEdges, OddByteCountLeavesTheLastByteZero) {
  const std::vector<uint8_t> source = {0x34, 0x12, 0x78, 0x56, 0x7f};
  std::vector<uint8_t> out(5, 0xEE);
  AudioVolume_Mixer(out.data(), source.data(), 5, 1, 1.0f, 1.0f);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x34, 0x12, 0x78, 0x56, 0x00}));
}

TEST(MixerEdges, SameBufferGivesSilence) {
  std::vector<int16_t> buffer = {1000, -1000, 5};
  auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
  AudioVolume_Mixer(bytes, bytes, 6, 1, 1.0f, 1.0f);
  EXPECT_EQ(buffer, (std::vector<int16_t>{0, 0, 0}));
}

TEST(MixerEdges, UnknownFormatsGiveZeros) {
  for (int32_t format : {0, 4, 5, 6, 8, 42, -1}) {
    const std::vector<uint8_t> source(16, 0x55);
    std::vector<uint8_t> out(16, 0xEE);
    AudioVolume_Mixer(out.data(), source.data(), 16, format, 1.0f, 1.0f);
    EXPECT_EQ(out, std::vector<uint8_t>(16, 0)) << "format " << format;
  }
}

TEST(MixerEdges, ShortBuffersAndTheOldName) {
  std::vector<uint8_t> out(2, 0xEE);
  const std::vector<uint8_t> source = {1, 2};
  AudioVolume_Mixer(out.data(), source.data(), 1, 1, 1.0f, 1.0f);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0xEE) << "only `bytes` bytes are touched";
  const std::vector<int16_t> samples = {-3, 7};
  std::vector<int16_t> a(2), b(2);
  AudioVolume_Mixer(reinterpret_cast<uint8_t*>(a.data()),
                    reinterpret_cast<const uint8_t*>(samples.data()), 4, 1, 0.5f, 0.5f);
  MixAudioFormat(reinterpret_cast<uint8_t*>(b.data()),
                 reinterpret_cast<const uint8_t*>(samples.data()), 4, 1, 0.5f, 0.5f);
  EXPECT_EQ(a, b);
}

}  // namespace
