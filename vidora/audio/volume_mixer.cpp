#include "audio/volume_mixer.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <limits>

#include "base/export_guard.h"
#include "vidora/vidora_audio.h"

namespace vidora::audio {

namespace {

constexpr float kMaxGain = 128.0f;
constexpr float kUnit = 1.0f / 128.0f;  // 2^-7

// The per-sample rules, written so the compiler can vectorise them; samples are read and
// written with memcpy because the buffers are byte pointers without alignment promises.
void mixS16(uint8_t* destination, const uint8_t* source, uint32_t bytes, float gain) {
  const uint32_t count = bytes / 2;
  for (uint32_t i = 0; i < count; ++i) {
    int16_t in;
    int16_t out;
    std::memcpy(&in, source + 2 * i, 2);
    std::memcpy(&out, destination + 2 * i, 2);
    const int32_t scaled = static_cast<int32_t>(static_cast<float>(in) * gain * kUnit);
    const int32_t sum = std::clamp<int32_t>(scaled + out, INT16_MIN, INT16_MAX);
    out = static_cast<int16_t>(sum);
    std::memcpy(destination + 2 * i, &out, 2);
  }
}

void mixS32(uint8_t* destination, const uint8_t* source, uint32_t bytes, float gain) {
  const uint32_t count = bytes / 4;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t in;
    int32_t out;
    std::memcpy(&in, source + 4 * i, 4);
    std::memcpy(&out, destination + 4 * i, 4);
    const int64_t scaled = static_cast<int64_t>(static_cast<float>(in) * gain * kUnit);
    const int64_t sum = std::clamp<int64_t>(scaled + out, INT32_MIN, INT32_MAX);
    out = static_cast<int32_t>(sum);
    std::memcpy(destination + 4 * i, &out, 4);
  }
}

void mixFloat(uint8_t* destination, const uint8_t* source, uint32_t bytes, float gain,
              float end_gain) {
  const uint32_t count = bytes / 4;
  if (count == 0) return;
  const float step = (end_gain - gain) / static_cast<float>(count);
  for (uint32_t i = 0; i < count; ++i) {
    float in;
    float out;
    std::memcpy(&in, source + 4 * i, 4);
    std::memcpy(&out, destination + 4 * i, 4);
    // Sample k = i + 1: the factor reaches end_gain at the last sample.
    const float factor = static_cast<float>(i + 1) * step + gain;
    const double sum = static_cast<double>(out) + static_cast<double>(factor * in * kUnit);
    out = static_cast<float>(std::clamp<double>(sum, -FLT_MAX, FLT_MAX));
    std::memcpy(destination + 4 * i, &out, 4);
  }
}

}  // namespace

float mixerGain(float volume) {
  float gain = volume * kMaxGain;
  if (gain < 0.0f) gain = 0.0f;
  if (!(gain <= kMaxGain)) gain = kMaxGain;  // also NaN
  return gain;
}

void mixAudioFormat(uint8_t* destination, const uint8_t* source, int32_t format, uint32_t bytes,
                    float gain, float end_gain) {
  if (destination == nullptr || source == nullptr) return;
  switch (format) {
    case kMixS16: mixS16(destination, source, bytes, gain); break;
    case kMixS32: mixS32(destination, source, bytes, gain); break;
    case kMixFloat: mixFloat(destination, source, bytes, gain, end_gain); break;
    default: break;  // nothing is added
  }
}

void audioVolumeMixer(uint8_t* destination, const uint8_t* source, int32_t bytes, int32_t format,
                      float volume, float end_volume) {
  if (destination == nullptr || bytes <= 0) return;
  const float gain = mixerGain(volume);
  const float end_gain = mixerGain(end_volume);
  std::memset(destination, 0, static_cast<size_t>(bytes));
  mixAudioFormat(destination, source, format, static_cast<uint32_t>(bytes), gain, end_gain);
}

}  // namespace vidora::audio

void AudioVolume_Mixer(uint8_t* destination, const uint8_t* source, int32_t bytes, int32_t format,
                       float volume, float end_volume) {
  vidora::base::GuardExport([&] {
    vidora::audio::audioVolumeMixer(destination, source, bytes, format, volume, end_volume);
  });
}

void MixAudioFormat(uint8_t* destination, const uint8_t* source, int32_t bytes, int32_t format,
                    float volume, float end_volume) {
  vidora::base::GuardExport([&] {
    vidora::audio::audioVolumeMixer(destination, source, bytes, format, volume, end_volume);
  });
}

void _MixAudioFormat(uint8_t* destination, const uint8_t* source, int32_t format, uint32_t bytes,
                     float gain, float end_gain) {
  vidora::base::GuardExport([&] {
    vidora::audio::mixAudioFormat(destination, source, format, bytes, gain, end_gain);
  });
}
