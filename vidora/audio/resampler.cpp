#include "audio/resampler.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace {

constexpr int32_t kFormatS16 = AV_SAMPLE_FMT_S16;
constexpr int32_t kFormatS32 = AV_SAMPLE_FMT_S32;
constexpr int32_t kFormatFloat = AV_SAMPLE_FMT_FLT;
constexpr int64_t kReceiveBytesPerChannel = 1'000'000;  // one full receive of 32-bit samples
constexpr int64_t kStagingBytesPerChannel = 4'000'000;
constexpr double kS32Scale = 2147483648.0;  // 2^31
constexpr float kS16Scale = 32768.0f;

static_assert(sizeof(LM_AudioParams) == 20);
static_assert(offsetof(LM_AudioParams, channel_layout) == 8);
static_assert(offsetof(LM_AudioParams, sample_format) == 16);
static_assert(sizeof(ResamplerOutput) == 72);
static_assert(offsetof(ResamplerOutput, planes) == 8);
static_assert(sizeof(TempoOutput) == 12);
static_assert(offsetof(TempoOutput, data) == 4);

int64_t defaultMask(int32_t channels) {
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, channels);
  const int64_t mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? static_cast<int64_t>(layout.u.mask) : 0;
  av_channel_layout_uninit(&layout);
  return mask;
}

int16_t floatToS16(float value) {
  const float scaled = value * kS16Scale;
  return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

int32_t floatToS32(float value) {
  const double scaled = static_cast<double>(value) * kS32Scale;
  return static_cast<int32_t>(std::clamp(scaled, -2147483648.0, 2147483647.0));
}

}  // namespace

Resampler::Resampler() = default;
Resampler::~Resampler() { Close(); }

void Resampler::Close() {
  tempo_.reset();
  converter_.reset();
  receive_buffer_.reset();
  staging_buffer_.reset();
  tempo_out_.Clear();
  tempo_active_ = false;
}

int32_t Resampler::Open(AudioParams* input, AudioParams* output) {
  Close();
  if (input == nullptr || output == nullptr) return -1;
  if (input->channel_layout < 0) input->channel_layout = defaultMask(input->channels);
  if (output->channel_layout < 0) output->channel_layout = defaultMask(output->channels);

  out_channels_ = output->channels;
  out_format_ = output->sample_format;
  if (out_format_ == kFormatS16 || out_format_ == kFormatS32 || out_format_ == kFormatFloat) {
    if (out_channels_ >= 1 && output->sample_rate >= 1) {
      tempo_ = std::make_unique<soundtouch::SoundTouch>();
      tempo_->setSampleRate(static_cast<unsigned>(output->sample_rate));
      tempo_->setChannels(static_cast<unsigned>(out_channels_));
      tempo_->setTempo(1.0);
    }
  }

  converter_ = std::make_unique<AFResampler>();
  const int64_t channels = std::max(out_channels_, 1);
  receive_buffer_.reset(new (std::nothrow) uint8_t[channels * kReceiveBytesPerChannel]());
  staging_buffer_.reset(new (std::nothrow) uint8_t[channels * kStagingBytesPerChannel]());
  if (!receive_buffer_ || !staging_buffer_) return -1;

  input_ = *input;
  output_ = *output;
  const int ok = converter_->Initialize(
      output->sample_format, static_cast<int32_t>(output->channel_layout & 0xffffffff),
      output->sample_rate, input->sample_format,
      static_cast<int32_t>(input->channel_layout & 0xffffffff), input->sample_rate);
  return ok == 1 ? 0 : -1;
}

void Resampler::Push(const uint8_t* const* planes, int32_t frames) {
  if (!converter_ || planes == nullptr || frames < 1) return;
  converter_->PushSamples(planes, frames);
}

ResamplerOutput* Resampler::Get(int32_t maximum) {
  std::memset(&output_record_, 0, sizeof(output_record_));
  if (converter_) {
    int32_t bytes = 0;
    const int32_t samples =
        converter_->GetSamples(output_record_.planes, &bytes, maximum < 1 ? INT32_MAX : maximum);
    output_record_.samples = samples;
    output_record_.bytes = bytes;
  }
  return &output_record_;
}

int32_t Resampler::Pop(int32_t frames) {
  return converter_ ? converter_->RemoveSamples(frames) : 0;
}

void Resampler::Receive(int32_t channels, XByteArray* array) {
  if (!tempo_) return;
  if (channels < 1 || array == nullptr) {
    while (tempo_->receiveSamples(static_cast<unsigned>(kReceiveFrames)) != 0) {
    }
    return;
  }
  const int32_t bytes_per_sample = GetBytesPerSample(out_format_);
  auto* staging = reinterpret_cast<float*>(staging_buffer_.get());
  for (;;) {
    // The Debian SoundTouch works on float samples: 16- and 32-bit output goes through the
    // staging buffer and is converted back, float output is received directly.
    float* target = out_format_ == kFormatFloat ? reinterpret_cast<float*>(receive_buffer_.get())
                                                : staging;
    const unsigned frames = tempo_->receiveSamples(target, kReceiveFrames);
    if (frames == 0) break;
    const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    if (out_format_ == kFormatS16) {
      auto* out = reinterpret_cast<int16_t*>(receive_buffer_.get());
      for (size_t i = 0; i < samples; ++i) out[i] = floatToS16(staging[i]);
    } else if (out_format_ == kFormatS32) {
      auto* out = reinterpret_cast<int32_t*>(receive_buffer_.get());
      for (size_t i = 0; i < samples; ++i) out[i] = floatToS32(staging[i]);
    }
    array->Append(receive_buffer_.get(), static_cast<int64_t>(samples) * bytes_per_sample);
  }
}

TempoOutput* Resampler::ResampleTempo(const uint8_t* data, int32_t frames, float tempo) {
  if (!tempo_) return nullptr;
  tempo_out_.Clear();
  const int32_t bytes_per_sample = GetBytesPerSample(out_format_);
  if (!(tempo >= 0)) {
    // Pass-through (a negative tempo; NaN too, which SoundTouch cannot take): first what
    // SoundTouch still held from the tempo calls before.
    if (tempo_active_) {
      tempo_->flush();
      Receive(out_channels_, &tempo_out_);
    }
    if (data != nullptr && frames > 0) {
      tempo_out_.Append(data, static_cast<int64_t>(out_channels_) * frames * bytes_per_sample);
    }
    tempo_active_ = false;
  } else {
    tempo_active_ = true;
    tempo_->setTempo(tempo);
    if (data != nullptr && frames > 0) {
      const size_t samples = static_cast<size_t>(out_channels_) * static_cast<size_t>(frames);
      if (out_format_ == kFormatFloat) {
        tempo_->putSamples(reinterpret_cast<const float*>(data), static_cast<unsigned>(frames));
      } else {
        std::vector<float> converted(samples);
        if (out_format_ == kFormatS32) {
          const auto* in = reinterpret_cast<const int32_t*>(data);
          for (size_t i = 0; i < samples; ++i) {
            converted[i] = static_cast<float>(static_cast<double>(in[i]) / kS32Scale);
          }
        } else {
          const auto* in = reinterpret_cast<const int16_t*>(data);
          for (size_t i = 0; i < samples; ++i) converted[i] = static_cast<float>(in[i]) / kS16Scale;
        }
        tempo_->putSamples(converted.data(), static_cast<unsigned>(frames));
      }
    }
    Receive(out_channels_, &tempo_out_);
  }
  tempo_record_.bytes = static_cast<int32_t>(tempo_out_.Count());
  tempo_record_.data = tempo_out_.Data();
  return &tempo_record_;
}

int32_t Resampler::Clear() {
  if (converter_) converter_->Clear();
  if (tempo_) {
    tempo_->flush();
    Receive(0, nullptr);
  }
  return 0;
}

int32_t Resampler::GetUnprocessedSamples() const {
  return tempo_ ? static_cast<int32_t>(tempo_->numUnprocessedSamples()) : 0;
}

void Resampler::InputFormatVerify(int32_t format) {
  if (format == input_.sample_format || !converter_) return;
  input_.sample_format = format;
  converter_->Initialize(output_.sample_format,
                         static_cast<int32_t>(output_.channel_layout & 0xffffffff),
                         output_.sample_rate, format,
                         static_cast<int32_t>(input_.channel_layout & 0xffffffff),
                         input_.sample_rate);
}

vidora::media::FramePtr Resampler::CreateFrame(int32_t format, int32_t sample_rate,
                                                int32_t channels, int64_t channel_mask,
                                                int32_t frames, const uint8_t* data) {
  vidora::media::FramePtr frame = vidora::media::MakeFrame();
  if (frame == nullptr) return nullptr;
  frame->format = format;
  frame->sample_rate = sample_rate;
  frame->nb_samples = frames;
  const int layout_result =
      channel_mask < 0 ? (av_channel_layout_default(&frame->ch_layout, channels), 0)
                       : av_channel_layout_from_mask(&frame->ch_layout,
                                                     static_cast<uint64_t>(channel_mask));
  if (layout_result < 0 || av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
  if (data != nullptr) {
    uint8_t* source[AV_NUM_DATA_POINTERS] = {};
    const int nb_channels = frame->ch_layout.nb_channels;
    const auto sample_format = static_cast<AVSampleFormat>(format);
    if (av_samples_fill_arrays(source, nullptr, data, nb_channels, frames, sample_format, 1) >= 0) {
      av_samples_copy(frame->extended_data, source, 0, 0, frames, nb_channels, sample_format);
    }
  }
  return frame;
}

int32_t Resampler::GetBytesNBSamples(int32_t format, int32_t channels, int32_t frames) {
  return channels * frames * GetBytesPerSample(format);
}

int32_t Resampler::GetBytesPerSample(int32_t format) {
  return av_get_bytes_per_sample(static_cast<AVSampleFormat>(format));
}
