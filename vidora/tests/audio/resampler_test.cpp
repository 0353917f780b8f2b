// Resampler and tempo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

#include "audio/resampler.h"
#include "audio_signal.h"
#include "vidora/vidora_audio.h"

namespace vidora::testing {
namespace {

AudioParams params(int rate, int channels, int64_t layout, int format) {
  return AudioParams{rate, channels, layout, format};
}

std::vector<double> channelOf(const ResamplerOutput* out, int format, int channels, int channel) {
  std::vector<double> values;
  const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(format));
  const auto packed = static_cast<AVSampleFormat>(av_get_packed_sample_fmt(static_cast<AVSampleFormat>(format)));
  for (int i = 0; i < out->samples; ++i) {
    const uint8_t* plane = out->planes[planar ? channel : 0];
    const size_t index = planar ? i : static_cast<size_t>(i) * channels + channel;
    switch (packed) {
      case AV_SAMPLE_FMT_S16: values.push_back(reinterpret_cast<const int16_t*>(plane)[index] / 32768.0); break;
      case AV_SAMPLE_FMT_S32: values.push_back(reinterpret_cast<const int32_t*>(plane)[index] / 2147483648.0); break;
      case AV_SAMPLE_FMT_FLT: values.push_back(reinterpret_cast<const float*>(plane)[index]); break;
      case AV_SAMPLE_FMT_DBL: values.push_back(reinterpret_cast<const double*>(plane)[index]); break;
      default: break;
    }
  }
  return values;
}

TEST(Resampler, OpenWritesTheDefaultLayoutBackIntoTheRecords) {
  Resampler* resampler = Resampler_Create();
  AudioParams in = params(48000, 2, -1, AV_SAMPLE_FMT_S16);
  AudioParams out = params(48000, 6, -1, AV_SAMPLE_FMT_FLT);
  ASSERT_EQ(Resampler_Open(resampler, &in, &out), 0);
  EXPECT_EQ(in.channel_layout, 3);  // front left | front right
  EXPECT_EQ(out.channel_layout, static_cast<int64_t>(AV_CH_LAYOUT_5POINT1_BACK));
  Resampler_Release(resampler);
  Resampler_Release(nullptr);
}

TEST(Resampler, FirstOutputBufferFrom44100To48000) {
  Resampler resampler;
  AudioParams in = params(44100, 2, -1, AV_SAMPLE_FMT_S16);
  AudioParams out = params(48000, 2, -1, AV_SAMPLE_FMT_FLT);
  ASSERT_EQ(resampler.Open(&in, &out), 0);
  EXPECT_EQ(resampler.converter()->outCapacity(), 1115);  // 1024 × 48000 / 44100, rounded up
}

TEST(Resampler, SameRateS16ToFloatGivesEveryFrameAtOnce) {
  Resampler* resampler = Resampler_Create();
  AudioParams in = params(48000, 2, 3, AV_SAMPLE_FMT_S16);
  AudioParams out = params(48000, 2, 3, AV_SAMPLE_FMT_FLT);
  ASSERT_EQ(Resampler_Open(resampler, &in, &out), 0);
  std::vector<int16_t> samples(480 * 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 16);
  uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(samples.data())};
  Resampler_Push(resampler, planes, 480);
  ResamplerOutput* output = Resampler_Get(resampler, 2147483647);
  EXPECT_EQ(output->samples, 480);
  EXPECT_EQ(output->bytes, 3840);
  ASSERT_NE(output->planes[0], nullptr);
  EXPECT_EQ(output->planes[1], nullptr);
  const float* floats = reinterpret_cast<const float*>(output->planes[0]);
  for (size_t i = 0; i < samples.size(); ++i) ASSERT_FLOAT_EQ(floats[i], samples[i] / 32768.0f);
  EXPECT_EQ(Resampler_Get(resampler, 0)->samples, 480) << "0 means all";
  EXPECT_EQ(Resampler_Get(resampler, -5)->samples, 480) << "negative means all";
  EXPECT_EQ(Resampler_Get(resampler, 100)->samples, 100);
  EXPECT_EQ(Resampler_Get(resampler, 100)->bytes, 800);
  EXPECT_EQ(Resampler_Pop(resampler, 400), 400);
  EXPECT_EQ(Resampler_Pop(resampler, 400), 80) << "only what there is";
  EXPECT_EQ(Resampler_Get(resampler, 0)->samples, 0);
  Resampler_Release(resampler);
}

struct ConversionCase {
  const char* name;
  int in_rate;
  int in_channels;
  int in_format;
  int out_rate;
  int out_channels;
  int out_format;
};

class ResamplerConversion : public ::testing::TestWithParam<ConversionCase> {};

// A 1 kHz tone keeps its frequency and level through every conversion, and the frame count
// follows the rate ratio.
TEST_P(ResamplerConversion, KeepsTheToneAndTheDuration) {
  const ConversionCase& c = GetParam();
  Resampler resampler;
  AudioParams in = params(c.in_rate, c.in_channels, -1, c.in_format);
  AudioParams out = params(c.out_rate, c.out_channels, -1, c.out_format);
  ASSERT_EQ(resampler.Open(&in, &out), 0);

  // The source: s16 interleaved, converted by FFmpeg to the input format of the case.
  const int frames = c.in_rate;  // one second, pushed in blocks of 1000
  const std::vector<int16_t> tone = sineS16(1000, c.in_rate, c.in_channels, frames);
  const vidora::media::FramePtr source =
      Resampler::CreateFrame(AV_SAMPLE_FMT_S16, c.in_rate, c.in_channels, -1, frames,
                             reinterpret_cast<const uint8_t*>(tone.data()));
  ASSERT_NE(source, nullptr);
  Resampler to_input;
  AudioParams s16 = params(c.in_rate, c.in_channels, -1, AV_SAMPLE_FMT_S16);
  AudioParams input_format = in;
  ASSERT_EQ(to_input.Open(&s16, &input_format), 0);
  to_input.Push(source->extended_data, frames);
  ResamplerOutput* converted_input = to_input.Get(0);
  ASSERT_EQ(converted_input->samples, frames);

  const int bytes_per_frame = Resampler::GetBytesPerSample(c.in_format) *
                              (av_sample_fmt_is_planar(static_cast<AVSampleFormat>(c.in_format)) ? 1 : c.in_channels);
  int64_t produced = 0;
  std::vector<double> channel0;
  for (int offset = 0; offset < frames; offset += 1000) {
    const int block = std::min(1000, frames - offset);
    const uint8_t* planes[8] = {};
    for (int p = 0; p < 8 && converted_input->planes[p] != nullptr; ++p) {
      planes[p] = converted_input->planes[p] + static_cast<size_t>(offset) * bytes_per_frame;
    }
    resampler.Push(planes, block);
    ResamplerOutput* out_block = resampler.Get(0);
    const auto values = channelOf(out_block, c.out_format, c.out_channels, 0);
    channel0.insert(channel0.end(), values.begin(), values.end());
    produced += out_block->samples;
    EXPECT_EQ(resampler.Pop(out_block->samples), out_block->samples);
  }
  // swresample keeps a few frames in its filter when the rate changes.
  EXPECT_NEAR(static_cast<double>(produced), c.out_rate, c.in_rate == c.out_rate ? 0 : 64);
  std::vector<double> middle(channel0.begin() + channel0.size() / 4, channel0.end() - channel0.size() / 4);
  EXPECT_NEAR(dominantFrequency(middle, c.out_rate, 900, 1100, 1), 1000, 1);
  // The same tone on all input channels: a downmix to mono keeps it, a mono or stereo
  // upmix puts it on the front channels.
  EXPECT_GT(rms(middle), 0.2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResamplerConversion,
    ::testing::Values(
        ConversionCase{"s16_48k_stereo_to_flt_48k_stereo", 48000, 2, AV_SAMPLE_FMT_S16, 48000, 2, AV_SAMPLE_FMT_FLT},
        ConversionCase{"s16_44k_stereo_to_flt_48k_stereo", 44100, 2, AV_SAMPLE_FMT_S16, 48000, 2, AV_SAMPLE_FMT_FLT},
        ConversionCase{"fltp_48k_stereo_to_s16_44k_stereo", 48000, 2, AV_SAMPLE_FMT_FLTP, 44100, 2, AV_SAMPLE_FMT_S16},
        ConversionCase{"s16_48k_stereo_to_s16_16k_mono", 48000, 2, AV_SAMPLE_FMT_S16, 16000, 1, AV_SAMPLE_FMT_S16},
        ConversionCase{"s32_16k_mono_to_flt_48k_stereo", 16000, 1, AV_SAMPLE_FMT_S32, 48000, 2, AV_SAMPLE_FMT_FLT},
        ConversionCase{"s16_48k_stereo_to_fltp_48k_51", 48000, 2, AV_SAMPLE_FMT_S16, 48000, 6, AV_SAMPLE_FMT_FLTP},
        ConversionCase{"dbl_22k_stereo_to_s32_48k_stereo", 22050, 2, AV_SAMPLE_FMT_DBL, 48000, 2, AV_SAMPLE_FMT_S32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResamplerTempo, PassThroughAfterATempoCallFirstDeliversWhatSoundTouchHeld) {
  Resampler resampler;
  AudioParams in = params(48000, 2, -1, AV_SAMPLE_FMT_S16);
  AudioParams out = params(48000, 2, -1, AV_SAMPLE_FMT_S16);
  ASSERT_EQ(resampler.Open(&in, &out), 0);
  const std::vector<int16_t> tone = sineS16(440, 48000, 2, 4800);
  TempoOutput* first = resampler.ResampleTempo(reinterpret_cast<const uint8_t*>(tone.data()), 4800, 1.0f);
  ASSERT_NE(first, nullptr);
  const int32_t first_bytes = first->bytes;
  EXPECT_GT(resampler.GetUnprocessedSamples() + first_bytes / 4, 0);

  const std::vector<int16_t> marker(2 * 100, 1234);
  TempoOutput* second = resampler.ResampleTempo(reinterpret_cast<const uint8_t*>(marker.data()), 100, -1.0f);
  ASSERT_NE(second, nullptr);
  ASSERT_GE(second->bytes, 400);
  // What SoundTouch still held comes first, then the new data unchanged.
  EXPECT_GT(second->bytes, 400);
  EXPECT_EQ(std::memcmp(second->data + second->bytes - 400, marker.data(), 400), 0);
  EXPECT_EQ(resampler.GetUnprocessedSamples(), 0);
  // A further pass-through call gives exactly its own data.
  TempoOutput* third = resampler.ResampleTempo(reinterpret_cast<const uint8_t*>(marker.data()), 100, -1.0f);
  EXPECT_EQ(third->bytes, 400);
}

TEST(ResamplerTempo, DoubleTempoHalvesTheDurationAndKeepsThePitch) {
  for (int format : {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S32, AV_SAMPLE_FMT_FLT}) {
    Resampler resampler;
    AudioParams in = params(48000, 1, -1, AV_SAMPLE_FMT_S16);
    AudioParams out = params(48000, 1, -1, format);
    ASSERT_EQ(resampler.Open(&in, &out), 0);
    const std::vector<int16_t> tone = sineS16(1000, 48000, 1, 96000);
    const uint8_t* planes[1] = {reinterpret_cast<const uint8_t*>(tone.data())};
    resampler.Push(planes, 96000);
    ResamplerOutput* converted = resampler.Get(0);
    ASSERT_EQ(converted->samples, 96000);
    TempoOutput* faster = resampler.ResampleTempo(converted->planes[0], converted->samples, 2.0f);
    ASSERT_NE(faster, nullptr);
    std::vector<uint8_t> all(faster->data, faster->data + faster->bytes);
    TempoOutput* rest = resampler.ResampleTempo(nullptr, 0, -1.0f);  // flushes
    all.insert(all.end(), rest->data, rest->data + rest->bytes);
    const int bytes_per_sample = Resampler::GetBytesPerSample(format);
    const double frames = static_cast<double>(all.size()) / bytes_per_sample;
    EXPECT_NEAR(frames, 48000, 2400) << "format " << format;
    ResamplerOutput view{};
    view.samples = static_cast<int32_t>(frames);
    view.planes[0] = all.data();
    const auto values = channelOf(&view, format, 1, 0);
    const std::vector<double> middle(values.begin() + 4000, values.end() - 4000);
    EXPECT_NEAR(dominantFrequency(middle, 48000, 900, 1100, 1), 1000, 2) << "format " << format;
  }
}

TEST(ResamplerTempo, NoSoundTouchForPlanarOrDoubleOutput) {
  for (int format : {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_DBL, AV_SAMPLE_FMT_U8}) {
    Resampler* resampler = Resampler_Create();
    AudioParams in = params(48000, 2, -1, AV_SAMPLE_FMT_S16);
    AudioParams out = params(48000, 2, -1, format);
    ASSERT_EQ(Resampler_Open(resampler, &in, &out), 0);
    uint8_t data[64] = {};
    EXPECT_EQ(Resampler_Tempo(resampler, data, 4, 1.0f), nullptr);
    EXPECT_EQ(Resampler_GetUnprocessedSamples(resampler), 0);
    Resampler_Release(resampler);
  }
}

TEST(ResamplerStates, ClosedAndFailedResamplersConvertNothing) {
  Resampler* resampler = Resampler_Create();
  int16_t samples[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(samples)};
  Resampler_Push(resampler, planes, 4);
  EXPECT_EQ(Resampler_Get(resampler, 0)->samples, 0);
  EXPECT_EQ(Resampler_Pop(resampler, 4), 0);
  EXPECT_EQ(Resampler_Tempo(resampler, planes[0], 4, 1.0f), nullptr);

  AudioParams in = params(48000, 2, -1, 42);  // no such sample format
  AudioParams out = params(48000, 2, -1, AV_SAMPLE_FMT_FLT);
  EXPECT_EQ(Resampler_Open(resampler, &in, &out), -1);
  Resampler_Push(resampler, planes, 4);
  EXPECT_EQ(Resampler_Get(resampler, 0)->samples, 0);

  in = params(48000, 2, -1, AV_SAMPLE_FMT_S16);
  ASSERT_EQ(Resampler_Open(resampler, &in, &out), 0) << "a later open rebuilds everything";
  Resampler_Push(resampler, planes, 4);
  EXPECT_EQ(Resampler_Get(resampler, 0)->samples, 4);
  EXPECT_EQ(Resampler_Clear(resampler), 0);
  EXPECT_EQ(Resampler_Get(resampler, 0)->samples, 0);
  Resampler_Push(resampler, nullptr, 4);
  Resampler_Push(resampler, planes, 0);
  EXPECT_EQ(Resampler_Get(resampler, 0)->samples, 0);
  Resampler_Close(resampler);
  EXPECT_EQ(Resampler_Get(resampler, 0)->samples, 0);
  Resampler_Release(resampler);
}

TEST(ResamplerStates, InputFormatVerifyReinitialisesOnAChange) {
  Resampler* resampler = Resampler_Create();
  AudioParams in = params(48000, 1, -1, AV_SAMPLE_FMT_S16);
  AudioParams out = params(48000, 1, -1, AV_SAMPLE_FMT_FLT);
  ASSERT_EQ(Resampler_Open(resampler, &in, &out), 0);
  ResampleInputFormatVerify(resampler, AV_SAMPLE_FMT_S32);
  int32_t samples[2] = {1 << 30, -(1 << 30)};
  uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(samples)};
  Resampler_Push(resampler, planes, 2);
  ResamplerOutput* output = Resampler_Get(resampler, 0);
  ASSERT_EQ(output->samples, 2);
  EXPECT_FLOAT_EQ(reinterpret_cast<float*>(output->planes[0])[0], 0.5f);
  EXPECT_FLOAT_EQ(reinterpret_cast<float*>(output->planes[0])[1], -0.5f);
  Resampler_Release(resampler);
}

TEST(ResamplerHelpers, SizesFramesAndOlderNames) {
  EXPECT_EQ(Resampler_GetBytesPerSample(AV_SAMPLE_FMT_S16), 2);
  EXPECT_EQ(GetBytesPerSample(AV_SAMPLE_FMT_DBLP), 8);
  EXPECT_EQ(GetBytesNBSamples(AV_SAMPLE_FMT_S16, 2, 10), 40);
  const int16_t data[4] = {1, 2, 3, 4};
  const vidora::media::FramePtr frame = Resampler::CreateFrame(
      AV_SAMPLE_FMT_S16, 48000, 2, -1, 2, reinterpret_cast<const uint8_t*>(data));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->ch_layout.nb_channels, 2);
  EXPECT_EQ(frame->ch_layout.u.mask, AV_CH_LAYOUT_STEREO);
  EXPECT_EQ(std::memcmp(frame->data[0], data, sizeof(data)), 0);

  Resampler* resampler = CreateResampler();
  AudioParams in = params(48000, 2, -1, AV_SAMPLE_FMT_S16);
  AudioParams out = params(48000, 2, -1, AV_SAMPLE_FMT_S16);
  ASSERT_EQ(OpenResampler(resampler, &in, &out), 0);
  uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(const_cast<int16_t*>(data))};
  ResamplePush(resampler, planes, 2);
  EXPECT_EQ(ResampleGet(resampler, 0)->samples, 2);
  EXPECT_EQ(ResamplePop(resampler, 1), 1);
  EXPECT_NE(ResampleTempo(resampler, planes[0], 2, -1.0f), nullptr);
  EXPECT_EQ(GetUnprocessedSamples(resampler), 0);
  EXPECT_EQ(ResampleClear(resampler), 0);
  CloseResampler(resampler);
  ReleaseResampler(resampler);
}

}  // namespace
}  // namespace vidora::testing
