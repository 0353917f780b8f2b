#ifndef VIDORA_VIDORA_AUDIO_H
#define VIDORA_VIDORA_AUDIO_H

// The audio families of libVidora_2: volume mixer, resampler and tempo, audio output back
// ends and the PCM player.
//
// Sample formats carry FFmpeg's numbering (0 unsigned 8-bit, 1 signed 16-bit, 2 signed
// 32-bit, 3 float, 4 double, 5-9 their planar forms).

#include <stdint.h>

#include "vidora/vidora_export.h"

#pragma pack(push, 4)

// The audio description that crosses the boundary (also called AudioParams).
typedef struct LM_AudioParams {
  int32_t sample_rate;
  int32_t channels;
  int64_t channel_layout;  // FFmpeg channel mask; negative: the default for `channels`
  int32_t sample_format;
} LM_AudioParams;
typedef LM_AudioParams AudioParams;

// What Resampler_Get returns; lives in the resampler until its next call.
typedef struct ResamplerOutput {
  int32_t bytes;    // bytes per plane
  int32_t samples;  // sample frames
  uint8_t* planes[8];
} ResamplerOutput;

// What Resampler_Tempo returns; lives in the resampler until its next call.
typedef struct TempoOutput {
  int32_t bytes;
  uint8_t* data;
} TempoOutput;

#pragma pack(pop)

VIDORA_ASSERT_FIELD(LM_AudioParams, sample_rate, 0);
VIDORA_ASSERT_FIELD(LM_AudioParams, channels, 4);
VIDORA_ASSERT_FIELD(LM_AudioParams, channel_layout, 8);
VIDORA_ASSERT_FIELD(LM_AudioParams, sample_format, 16);
VIDORA_STATIC_ASSERT(sizeof(LM_AudioParams) == 20, "LM_AudioParams size");

#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(ResamplerOutput, bytes, 0);
VIDORA_ASSERT_FIELD(ResamplerOutput, samples, 4);
VIDORA_ASSERT_FIELD(ResamplerOutput, planes, 8);
VIDORA_STATIC_ASSERT(sizeof(ResamplerOutput) == 72, "ResamplerOutput size");

VIDORA_ASSERT_FIELD(TempoOutput, bytes, 0);
VIDORA_ASSERT_FIELD(TempoOutput, data, 4);
VIDORA_STATIC_ASSERT(sizeof(TempoOutput) == 12, "TempoOutput size");
#endif

typedef struct Resampler Resampler;
typedef struct AudioPcmPlayer AudioPcmPlayer;

// Volume mixer. Volumes: 1.0 leaves the samples unchanged, above 1 is 1.
VIDORA_EXPORT void AudioVolume_Mixer(uint8_t* destination, const uint8_t* source, int32_t bytes,
                                     int32_t format, float volume, float end_volume);
VIDORA_EXPORT void MixAudioFormat(uint8_t* destination, const uint8_t* source, int32_t bytes,
                                  int32_t format, float volume, float end_volume);
// The adding step alone, gains on the 0-128 scale; adds into the destination.
VIDORA_EXPORT void _MixAudioFormat(uint8_t* destination, const uint8_t* source, int32_t format,
                                   uint32_t bytes, float gain, float end_gain);

// Resampler. One thread at a time per handle.
VIDORA_EXPORT Resampler* Resampler_Create(void);
VIDORA_EXPORT void Resampler_Release(Resampler* resampler);
VIDORA_EXPORT int32_t Resampler_Open(Resampler* resampler, AudioParams* input, AudioParams* output);
VIDORA_EXPORT void Resampler_Close(Resampler* resampler);
VIDORA_EXPORT void Resampler_Push(Resampler* resampler, uint8_t** planes, int32_t frames);
VIDORA_EXPORT ResamplerOutput* Resampler_Get(Resampler* resampler, int32_t maximum);
VIDORA_EXPORT int32_t Resampler_Pop(Resampler* resampler, int32_t frames);
VIDORA_EXPORT TempoOutput* Resampler_Tempo(Resampler* resampler, uint8_t* data, int32_t frames,
                                           float tempo);
VIDORA_EXPORT int32_t Resampler_GetUnprocessedSamples(Resampler* resampler);
VIDORA_EXPORT int32_t Resampler_Clear(Resampler* resampler);
VIDORA_EXPORT int32_t Resampler_GetBytesPerSample(int32_t format);

// The older names of the same functions.
VIDORA_EXPORT Resampler* CreateResampler(void);
VIDORA_EXPORT void ReleaseResampler(Resampler* resampler);
VIDORA_EXPORT int32_t OpenResampler(Resampler* resampler, AudioParams* input, AudioParams* output);
VIDORA_EXPORT void CloseResampler(Resampler* resampler);
VIDORA_EXPORT void ResamplePush(Resampler* resampler, uint8_t** planes, int32_t frames);
VIDORA_EXPORT ResamplerOutput* ResampleGet(Resampler* resampler, int32_t maximum);
VIDORA_EXPORT int32_t ResamplePop(Resampler* resampler, int32_t frames);
VIDORA_EXPORT TempoOutput* ResampleTempo(Resampler* resampler, uint8_t* data, int32_t frames,
                                         float tempo);
VIDORA_EXPORT int32_t GetUnprocessedSamples(Resampler* resampler);
VIDORA_EXPORT int32_t ResampleClear(Resampler* resampler);
VIDORA_EXPORT int32_t GetBytesPerSample(int32_t format);
VIDORA_EXPORT void ResampleInputFormatVerify(Resampler* resampler, int32_t format);
VIDORA_EXPORT int32_t GetBytesNBSamples(int32_t format, int32_t channels, int32_t frames);

// Audio output back ends. On Linux: PulseAudio (also served by PipeWire) and a
// null back end that is chosen when no sound server answers.
typedef void (*AudioPullCallback)(void* user, uint8_t* destination, int32_t bytes);

VIDORA_EXPORT void SetAudioDriver(int32_t driver);

VIDORA_EXPORT void InitilizeAudio_PulseAudio2(void);
VIDORA_EXPORT void TerminateAudio_PulseAudio2(void);
VIDORA_EXPORT void* CreatePlayer_PulseAudio2(const char* device, int32_t samples,
                                             AudioPullCallback pull, void* user);
VIDORA_EXPORT void ReleasePlayer_PulseAudio2(void* handle);
VIDORA_EXPORT int32_t RunPlayer_PulseAudio2(void* handle);
VIDORA_EXPORT void PausedAudioPlayer_PulseAudio2(void* handle, int32_t paused);
VIDORA_EXPORT void ClearPlayer_PulseAudio2(void* handle);
VIDORA_EXPORT int32_t GetPlayerHWSize_PulseAudio2(void* handle);
VIDORA_EXPORT void GetPlayerParam_PulseAudio2(void* handle, int32_t* sample_rate,
                                              int32_t* channels);

VIDORA_EXPORT void InitilizeAudio_Null2(void);
VIDORA_EXPORT void TerminateAudio_Null2(void);
VIDORA_EXPORT void* CreatePlayer_Null2(const char* device, int32_t samples,
                                       AudioPullCallback pull, void* user);
VIDORA_EXPORT void ReleasePlayer_Null2(void* handle);
VIDORA_EXPORT int32_t RunPlayer_Null2(void* handle);
VIDORA_EXPORT void PausedAudioPlayer_Null2(void* handle, int32_t paused);
VIDORA_EXPORT void ClearPlayer_Null2(void* handle);
VIDORA_EXPORT int32_t GetPlayerHWSize_Null2(void* handle);
VIDORA_EXPORT void GetPlayerParam_Null2(void* handle, int32_t* sample_rate, int32_t* channels);

// The AudioQueue and AudioUnit operation names: both play through PulseAudio, the AudioQueue
// ones at the default sink's rate and channel count, the AudioUnit ones at 48000 Hz stereo.
VIDORA_EXPORT void InitilizeAudio_AudioQueue2(void);
VIDORA_EXPORT void TerminateAudio_AudioQueue2(void);
VIDORA_EXPORT void* CreatePlayer_AudioQueue2(const char* device, int32_t samples,
                                             AudioPullCallback pull, void* user);
VIDORA_EXPORT void ReleasePlayer_AudioQueue2(void* handle);
VIDORA_EXPORT int32_t RunPlayer_AudioQueue2(void* handle);
VIDORA_EXPORT void PausedAudioPlayer_AudioQueue2(void* handle, int32_t paused);
VIDORA_EXPORT void ClearPlayer_AudioQueue2(void* handle);
VIDORA_EXPORT int32_t GetPlayerHWSize_AudioQueue2(void* handle);
VIDORA_EXPORT void GetPlayerParam_AudioQueue2(void* handle, int32_t* sample_rate,
                                              int32_t* channels);

VIDORA_EXPORT void InitilizeAudio_AudioUnit2(void);
VIDORA_EXPORT void TerminateAudio_AudioUnit2(void);
VIDORA_EXPORT void* CreatePlayer_AudioUnit2(const char* device, int32_t samples,
                                            AudioPullCallback pull, void* user);
VIDORA_EXPORT void ReleasePlayer_AudioUnit2(void* handle);
VIDORA_EXPORT int32_t RunPlayer_AudioUnit2(void* handle);
VIDORA_EXPORT void PausedAudioPlayer_AudioUnit2(void* handle, int32_t paused);
VIDORA_EXPORT void ClearPlayer_AudioUnit2(void* handle);
VIDORA_EXPORT int32_t GetPlayerHWSize_AudioUnit2(void* handle);

// PCM player. Every function ignores a null handle.
VIDORA_EXPORT AudioPcmPlayer* AudioPlayer_Create(int32_t value);
VIDORA_EXPORT void AudioPlayer_Release(AudioPcmPlayer* player);
VIDORA_EXPORT void AudioPlayer_SetCallbackSamples(AudioPcmPlayer* player, int32_t samples);
VIDORA_EXPORT void AudioPlayer_SetCacheTime(AudioPcmPlayer* player, int32_t ms);
// 0 when the output device came up and started, -2 when it did not (the player then
// converts and trims without playing), -1 for a null handle or record or a released player.
VIDORA_EXPORT int32_t AudioPlayer_Open(AudioPcmPlayer* player, const char* device,
                                       const LM_AudioParams* params);
// 0 when the output is playing, -2 when there is no started output, -1 as for Open or
// before Open.
VIDORA_EXPORT int32_t AudioPlayer_Run(AudioPcmPlayer* player);
VIDORA_EXPORT void AudioPlayer_Write(AudioPcmPlayer* player, const uint8_t* data, int32_t bytes);
VIDORA_EXPORT int64_t AudioPlayer_BytesFree(AudioPcmPlayer* player);
VIDORA_EXPORT void AudioPlayer_Clear(AudioPcmPlayer* player);

#endif  // VIDORA_VIDORA_AUDIO_H
