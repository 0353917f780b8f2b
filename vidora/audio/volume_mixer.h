#ifndef VIDORA_AUDIO_VOLUME_MIXER_H
#define VIDORA_AUDIO_VOLUME_MIXER_H

#include <cstdint>

namespace vidora::audio {

// Sample formats the mixer knows (FFmpeg's numbers).
enum MixFormat : int32_t { kMixS16 = 1, kMixS32 = 2, kMixFloat = 3 };

// Volume 0...1 to the mixer's 0...128 gain: negative gives 0, above 1 (and NaN) gives 128.
float mixerGain(float volume);

// Adds `source` scaled by gain/128 into `destination`, saturating. For float
// the gain ramps linearly to `end_gain` across the buffer.
void mixAudioFormat(uint8_t* destination, const uint8_t* source, int32_t format, uint32_t bytes,
                    float gain, float end_gain);

// Writes `source` scaled by the volume (ramping to end_volume for float) into `destination`.
void audioVolumeMixer(uint8_t* destination, const uint8_t* source, int32_t bytes, int32_t format,
                      float volume, float end_volume);

}  // namespace vidora::audio

#endif  // VIDORA_AUDIO_VOLUME_MIXER_H
