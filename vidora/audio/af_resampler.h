#ifndef VIDORA_AUDIO_AF_RESAMPLER_H
#define VIDORA_AUDIO_AF_RESAMPLER_H

#include <cstdint>

#include "base/XByteArray.h"
#include "media/av_ptr.h"

// The conversion core of the resampler: per-plane byte FIFOs on both sides of
// a swresample context. Conversion happens inside PushSamples.
class AFResampler {
 public:
  static constexpr int kMaxPlanes = 8;

  AFResampler() = default;
  ~AFResampler();
  AFResampler(const AFResampler&) = delete;
  AFResampler& operator=(const AFResampler&) = delete;

  // 1 on success, 0 when swresample rejects the parameters or a buffer cannot be made.
  int Initialize(int32_t out_format, int32_t out_mask, int32_t out_rate, int32_t in_format,
                 int32_t in_mask, int32_t in_rate);
  void PushSamples(const uint8_t* const* planes, int32_t frames);
  // Points `planes` at the output FIFOs; `bytes` gets the bytes per plane of the frames
  // returned (at most `maximum`).
  int32_t GetSamples(uint8_t** planes, int32_t* bytes, int32_t maximum);
  int32_t RemoveSamples(int32_t frames);
  int32_t GetTotalNBSamples() const { return total_; }
  int32_t GetOutBlockSize() const { return out_block_; }
  void Clear();
  void Terminate();

  bool terminated() const { return terminated_; }
  int32_t outCapacity() const { return out_capacity_; }

 private:
  bool convertRound(int32_t frames);

  int32_t in_format_ = 0;
  int32_t out_format_ = 0;
  int32_t in_mask_ = 0;
  int32_t out_mask_ = 0;
  int32_t in_channels_ = 0;
  int32_t out_channels_ = 0;
  int32_t in_rate_ = 0;
  int32_t out_rate_ = 0;
  vidora::media::SwrContextPtr swr_;
  int32_t out_capacity_ = 0;
  int32_t out_max_ = 0;
  int out_linesize_ = 0;
  uint8_t** out_buffer_ = nullptr;
  XByteArray in_fifos_[kMaxPlanes];
  XByteArray out_fifos_[kMaxPlanes];
  int32_t pending_ = 0;
  int32_t total_ = 0;
  bool in_planar_ = false;
  bool out_planar_ = false;
  int32_t in_planes_ = 0;
  int32_t out_planes_ = 0;
  int32_t in_block_ = 0;
  int32_t out_block_ = 0;
  bool terminated_ = true;
};

#endif  // VIDORA_AUDIO_AF_RESAMPLER_H
