#include "audio/af_resampler.h"

#include <algorithm>
#include <bit>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace {

// The output buffer starts with room for this many input frames.
constexpr int64_t kInitialFrames = 1024;

void freeSampleBuffer(uint8_t*** buffer) {
  if (*buffer != nullptr) av_freep(&(*buffer)[0]);
  av_freep(buffer);
}

}  // namespace

AFResampler::~AFResampler() { Terminate(); }

void AFResampler::Terminate() {
  swr_.reset();
  freeSampleBuffer(&out_buffer_);
  out_capacity_ = out_max_ = 0;
  for (int i = 0; i < kMaxPlanes; ++i) {
    in_fifos_[i].Clear();
    out_fifos_[i].Clear();
  }
  pending_ = total_ = 0;
  terminated_ = true;
}

int AFResampler::Initialize(int32_t out_format, int32_t out_mask, int32_t out_rate,
                            int32_t in_format, int32_t in_mask, int32_t in_rate) {
  Terminate();
  in_format_ = in_format;
  out_format_ = out_format;
  in_mask_ = in_mask;
  out_mask_ = out_mask;
  in_rate_ = in_rate;
  out_rate_ = out_rate;
  in_channels_ = std::popcount(static_cast<uint32_t>(in_mask));
  out_channels_ = std::popcount(static_cast<uint32_t>(out_mask));

  // swresample does not check every option it is given: a sample format it does not know
  // or a rate of 0 must not reach swr_init.
  if (av_get_bytes_per_sample(static_cast<AVSampleFormat>(in_format)) <= 0 ||
      av_get_bytes_per_sample(static_cast<AVSampleFormat>(out_format)) <= 0 || in_rate <= 0 ||
      out_rate <= 0 || in_channels_ <= 0 || out_channels_ <= 0) {
    return 0;
  }
  AVChannelLayout in_layout{};
  AVChannelLayout out_layout{};
  if (av_channel_layout_from_mask(&in_layout, static_cast<uint32_t>(in_mask)) < 0 ||
      av_channel_layout_from_mask(&out_layout, static_cast<uint32_t>(out_mask)) < 0) {
    return 0;
  }
  swr_.reset(swr_alloc());
  if (swr_ == nullptr) return 0;
  const bool options_taken =
      av_opt_set_chlayout(swr_.get(), "in_chlayout", &in_layout, 0) >= 0 &&
      av_opt_set_int(swr_.get(), "in_sample_rate", in_rate, 0) >= 0 &&
      av_opt_set_sample_fmt(swr_.get(), "in_sample_fmt", static_cast<AVSampleFormat>(in_format), 0) >= 0 &&
      av_opt_set_chlayout(swr_.get(), "out_chlayout", &out_layout, 0) >= 0 &&
      av_opt_set_int(swr_.get(), "out_sample_rate", out_rate, 0) >= 0 &&
      av_opt_set_sample_fmt(swr_.get(), "out_sample_fmt", static_cast<AVSampleFormat>(out_format), 0) >= 0;
  av_channel_layout_uninit(&in_layout);
  av_channel_layout_uninit(&out_layout);
  if (!options_taken || swr_init(swr_.get()) < 0) {
    swr_.reset();
    return 0;
  }

  out_max_ = out_capacity_ =
      static_cast<int32_t>(av_rescale_rnd(kInitialFrames, out_rate, in_rate, AV_ROUND_UP));
  if (av_samples_alloc_array_and_samples(&out_buffer_, &out_linesize_, out_channels_, out_max_,
                                         static_cast<AVSampleFormat>(out_format), 0) < 0) {
    out_buffer_ = nullptr;
    swr_.reset();
    return 0;
  }

  const auto in_fmt = static_cast<AVSampleFormat>(in_format);
  const auto out_fmt = static_cast<AVSampleFormat>(out_format);
  in_planar_ = av_sample_fmt_is_planar(in_fmt) != 0;
  out_planar_ = av_sample_fmt_is_planar(out_fmt) != 0;
  in_planes_ = in_planar_ ? in_channels_ : 1;
  out_planes_ = out_planar_ ? out_channels_ : 1;
  in_block_ = av_get_bytes_per_sample(in_fmt) * (in_planar_ ? 1 : in_channels_);
  out_block_ = av_get_bytes_per_sample(out_fmt) * (out_planar_ ? 1 : out_channels_);
  terminated_ = false;
  return 1;
}

bool AFResampler::convertRound(int32_t frames) {
  const int64_t delay = swr_get_delay(swr_.get(), in_rate_);
  const int32_t limit =
      static_cast<int32_t>(av_rescale_rnd(delay + frames, out_rate_, in_rate_, AV_ROUND_UP));
  if (out_capacity_ < limit) {
    freeSampleBuffer(&out_buffer_);
    out_capacity_ = 0;
    if (av_samples_alloc_array_and_samples(&out_buffer_, &out_linesize_, out_channels_, limit,
                                           static_cast<AVSampleFormat>(out_format_), 1) < 0) {
      out_buffer_ = nullptr;
      return false;
    }
    out_capacity_ = limit;
  }
  const uint8_t* in[kMaxPlanes] = {};
  for (int p = 0; p < in_planes_ && p < kMaxPlanes; ++p) in[p] = in_fifos_[p].Data();
  const int converted = swr_convert(swr_.get(), out_buffer_, limit, in, frames);
  if (converted < 0) return false;
  const int64_t one_plane = static_cast<int64_t>(converted) * out_block_;
  for (int p = 0; p < out_planes_ && p < kMaxPlanes; ++p) {
    out_fifos_[p].Append(out_buffer_[p], one_plane);
  }
  total_ += converted;
  for (int p = 0; p < in_planes_ && p < kMaxPlanes; ++p) {
    in_fifos_[p].Remove(0, static_cast<int64_t>(frames) * in_block_);
  }
  pending_ -= frames;
  return true;
}

void AFResampler::PushSamples(const uint8_t* const* planes, int32_t frames) {
  if (terminated_ || planes == nullptr || frames < 1) return;
  for (int p = 0; p < in_planes_ && p < kMaxPlanes; ++p) {
    in_fifos_[p].Append(planes[p], static_cast<int64_t>(frames) * in_block_);
  }
  const int32_t old = pending_;
  pending_ += frames;
  if (old < 0) return;
  // Normally one round; input left over by a failed round is worked off one push-sized
  // round at a time by later pushes.
  while (pending_ >= frames) {
    if (!convertRound(frames)) break;
  }
}

int32_t AFResampler::GetSamples(uint8_t** planes, int32_t* bytes, int32_t maximum) {
  if (terminated_) return 0;
  const int32_t count = std::min(total_, maximum);
  for (int p = 0; p < out_planes_ && p < kMaxPlanes; ++p) planes[p] = out_fifos_[p].Data();
  if (bytes != nullptr) *bytes = count * out_block_;
  return count;
}

int32_t AFResampler::RemoveSamples(int32_t frames) {
  const int32_t count = std::min(total_, std::max(frames, 0));
  for (int p = 0; p < out_planes_ && p < kMaxPlanes; ++p) {
    out_fifos_[p].Remove(0, static_cast<int64_t>(count) * out_block_);
  }
  total_ -= count;
  return count;
}

void AFResampler::Clear() {
  for (int i = 0; i < kMaxPlanes; ++i) {
    in_fifos_[i].Clear();
    out_fifos_[i].Clear();
  }
  pending_ = total_ = 0;
}
