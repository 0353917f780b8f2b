// The exported resampler and PCM player functions.

#include "audio/audio_pcm_player.h"
#include "audio/resampler.h"
#include "base/export_guard.h"
#include "vidora/vidora_audio.h"

// Resampler. A handle must come from Resampler_Create; only Release takes null.

Resampler* Resampler_Create(void) {
  return vidora::base::NewOrNull<Resampler>();
}
void Resampler_Release(Resampler* resampler) { delete resampler; }
int32_t Resampler_Open(Resampler* resampler, AudioParams* input, AudioParams* output) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return resampler != nullptr ? resampler->Open(input, output) : -1;
  });
}
void Resampler_Close(Resampler* resampler) {
  vidora::base::GuardExport([&] {
    if (resampler != nullptr) resampler->Close();
  });
}
void Resampler_Push(Resampler* resampler, uint8_t** planes, int32_t frames) {
  vidora::base::GuardExport([&] {
    if (resampler != nullptr) resampler->Push(planes, frames);
  });
}
ResamplerOutput* Resampler_Get(Resampler* resampler, int32_t maximum) {
  return vidora::base::GuardExport<ResamplerOutput*>(nullptr, [&]() -> ResamplerOutput* {
    return resampler != nullptr ? resampler->Get(maximum) : nullptr;
  });
}
int32_t Resampler_Pop(Resampler* resampler, int32_t frames) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    return resampler != nullptr ? resampler->Pop(frames) : 0;
  });
}
TempoOutput* Resampler_Tempo(Resampler* resampler, uint8_t* data, int32_t frames, float tempo) {
  return vidora::base::GuardExport<TempoOutput*>(nullptr, [&]() -> TempoOutput* {
    return resampler != nullptr ? resampler->ResampleTempo(data, frames, tempo) : nullptr;
  });
}
int32_t Resampler_GetUnprocessedSamples(Resampler* resampler) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    return resampler != nullptr ? resampler->GetUnprocessedSamples() : 0;
  });
}
int32_t Resampler_Clear(Resampler* resampler) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    return resampler != nullptr ? resampler->Clear() : 0;
  });
}
int32_t Resampler_GetBytesPerSample(int32_t format) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    return Resampler::GetBytesPerSample(format);
  });
}

Resampler* CreateResampler(void) { return Resampler_Create(); }
void ReleaseResampler(Resampler* resampler) { Resampler_Release(resampler); }
int32_t OpenResampler(Resampler* resampler, AudioParams* input, AudioParams* output) {
  return Resampler_Open(resampler, input, output);
}
void CloseResampler(Resampler* resampler) { Resampler_Close(resampler); }
void ResamplePush(Resampler* resampler, uint8_t** planes, int32_t frames) {
  Resampler_Push(resampler, planes, frames);
}
ResamplerOutput* ResampleGet(Resampler* resampler, int32_t maximum) {
  return Resampler_Get(resampler, maximum);
}
int32_t ResamplePop(Resampler* resampler, int32_t frames) { return Resampler_Pop(resampler, frames); }
TempoOutput* ResampleTempo(Resampler* resampler, uint8_t* data, int32_t frames, float tempo) {
  return Resampler_Tempo(resampler, data, frames, tempo);
}
int32_t GetUnprocessedSamples(Resampler* resampler) {
  return Resampler_GetUnprocessedSamples(resampler);
}
int32_t ResampleClear(Resampler* resampler) { return Resampler_Clear(resampler); }
int32_t GetBytesPerSample(int32_t format) { return Resampler_GetBytesPerSample(format); }
void ResampleInputFormatVerify(Resampler* resampler, int32_t format) {
  vidora::base::GuardExport([&] {
    if (resampler != nullptr) resampler->InputFormatVerify(format);
  });
}
int32_t GetBytesNBSamples(int32_t format, int32_t channels, int32_t frames) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    return Resampler::GetBytesNBSamples(format, channels, frames);
  });
}

// PCM player. Every function ignores a null handle.

AudioPcmPlayer* AudioPlayer_Create(int32_t value) {
  return vidora::base::NewOrNull<AudioPcmPlayer>(value);
}
void AudioPlayer_Release(AudioPcmPlayer* player) { delete player; }
void AudioPlayer_SetCallbackSamples(AudioPcmPlayer* player, int32_t samples) {
  vidora::base::GuardExport([&] {
    if (player != nullptr) player->SetCallbackSamples(samples);
  });
}
void AudioPlayer_SetCacheTime(AudioPcmPlayer* player, int32_t ms) {
  vidora::base::GuardExport([&] {
    if (player != nullptr) player->setCacheTime(ms);
  });
}
int32_t AudioPlayer_Open(AudioPcmPlayer* player, const char* device, const LM_AudioParams* params) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return player != nullptr ? player->Open(device, params) : -1;
  });
}
int32_t AudioPlayer_Run(AudioPcmPlayer* player) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return player != nullptr ? player->Run() : -1;
  });
}
void AudioPlayer_Write(AudioPcmPlayer* player, const uint8_t* data, int32_t bytes) {
  vidora::base::GuardExport([&] {
    if (player != nullptr) player->Write(data, bytes);
  });
}
int64_t AudioPlayer_BytesFree(AudioPcmPlayer* player) {
  return vidora::base::GuardExport<int64_t>(0, [&]() -> int64_t {
    return player != nullptr ? player->ByteFree() : 0;
  });
}
void AudioPlayer_Clear(AudioPcmPlayer* player) {
  vidora::base::GuardExport([&] {
    if (player != nullptr) player->Clear();
  });
}
