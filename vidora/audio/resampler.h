#ifndef VIDORA_AUDIO_RESAMPLER_H
#define VIDORA_AUDIO_RESAMPLER_H

#include <cstdint>
#include <memory>

#include "audio/af_resampler.h"
#include "base/XByteArray.h"
#include "vidora/vidora_audio.h"

struct AVFrame;

namespace soundtouch {
class SoundTouch;
}

// The library's audio converter: swresample through AFResampler, and an
// optional SoundTouch pass on interleaved output that changes the tempo, not the pitch.
// No lock: one thread at a time.
struct Resampler {
 public:
  // SoundTouch hands out at most this many frames per receive.
  static constexpr int32_t kReceiveFrames = 250000;

  Resampler();
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // 0 opened, -1 failed. Negative layouts in the records are replaced by the default mask.
  int32_t Open(AudioParams* input, AudioParams* output);
  void Close();
  void Push(const uint8_t* const* planes, int32_t frames);
  ResamplerOutput* Get(int32_t maximum);
  int32_t Pop(int32_t frames);
  TempoOutput* ResampleTempo(const uint8_t* data, int32_t frames, float tempo);
  // Appends what SoundTouch has ready to `array` (channels < 1 or no array: discards it).
  void Receive(int32_t channels, XByteArray* array);
  int32_t Clear();
  int32_t GetUnprocessedSamples() const;
  void InputFormatVerify(int32_t format);

  AFResampler* converter() { return converter_.get(); }

  // An audio frame with its own buffer, holding a copy of `data` when given; null on failure.
  static vidora::media::FramePtr CreateFrame(int32_t format, int32_t sample_rate,
                                             int32_t channels, int64_t channel_mask,
                                             int32_t frames, const uint8_t* data);
  static int32_t GetBytesNBSamples(int32_t format, int32_t channels, int32_t frames);
  static int32_t GetBytesPerSample(int32_t format);

 private:
  std::unique_ptr<AFResampler> converter_;
  int32_t out_channels_ = 0;
  int32_t out_format_ = 1;
  ResamplerOutput output_record_{};
  TempoOutput tempo_record_{};
  std::unique_ptr<soundtouch::SoundTouch> tempo_;
  std::unique_ptr<uint8_t[]> receive_buffer_;
  std::unique_ptr<uint8_t[]> staging_buffer_;
  XByteArray tempo_out_;
  bool tempo_active_ = false;
  AudioParams input_{};
  AudioParams output_{};
};

#endif  // VIDORA_AUDIO_RESAMPLER_H
