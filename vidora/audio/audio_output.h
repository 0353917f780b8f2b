#ifndef VIDORA_AUDIO_AUDIO_OUTPUT_H
#define VIDORA_AUDIO_AUDIO_OUTPUT_H

#include <cstdint>

#include "vidora/vidora_audio.h"

// The lowest audio layer: output players that play interleaved 32-bit float PCM
// on the default output device, pulling it from their owner's callback a fixed number of
// sample frames at a time. Each player carries its back end's nine operations.
//
// Channel order: a back end opened with n channels plays FFmpeg's default layout for n
// channels in FFmpeg's order (stereo: left, right; 5.1: FL FR FC LFE BL BR), so its owner
// converts to exactly that layout.

namespace vidora::audio {

using InitializeAudioFn = void (*)();
using TerminateAudioFn = void (*)();
using CreatePlayerFn = void* (*)(const char* device, int32_t samples, AudioPullCallback pull,
                                 void* user);
using ReleasePlayerFn = void (*)(void* handle);
using RunPlayerFn = int32_t (*)(void* handle);
using PausedPlayerFn = void (*)(void* handle, int32_t paused);
using ClearPlayerFn = void (*)(void* handle);
using GetHwSizeFn = int32_t (*)(void* handle);
using GetParamFn = void (*)(void* handle, int32_t* sample_rate, int32_t* channels);

// The nine back-end operations, in table order.
struct AudioBackendTable {
  InitializeAudioFn init = nullptr;
  TerminateAudioFn terminate = nullptr;
  CreatePlayerFn create = nullptr;
  ReleasePlayerFn release = nullptr;
  RunPlayerFn run = nullptr;
  PausedPlayerFn paused = nullptr;
  ClearPlayerFn clear = nullptr;
  GetHwSizeFn get_hw_size = nullptr;
  GetParamFn get_param = nullptr;
};

extern const AudioBackendTable kPulseAudioBackend;
extern const AudioBackendTable kNullBackend;

// An output player: its back end's operations, the back end's handle and the bytes per pull.
struct APlayer {
  AudioBackendTable ops;
  void* backend_handle = nullptr;
  int32_t hw_size = 0;
};

// Which back end the process-wide table gets. Automatic: PulseAudio when a sound server
// answers, else the null back end (asked again at every player creation while it is null,
// so a server that starts later is used by the next player).
enum class BackendChoice { kAutomatic, kPulseAudio, kNull, kCustom };
void setBackendChoice(BackendChoice choice);
// Tests: a back end of their own (kCustom), e.g. one whose start fails.
void setCustomBackend(const AudioBackendTable& table);

// A started player, or null when both attempts failed.
APlayer* create_player(const char* device, int32_t samples, AudioPullCallback pull, void* user);
void run_player(APlayer* player);
void paused_audio_player(APlayer* player, int32_t paused);  // always resumes
void clear_player(APlayer* player);
void release_player(APlayer* player);
int32_t get_player_hw_size(APlayer* player);
void get_player_param(APlayer* player, int32_t* sample_rate, int32_t* channels);
void set_audio_api(APlayer* player);
void switch_audio_api();
void initilize_audio();
void terminate_audio();

// The back end the process-wide table holds now (for tests and diagnostics).
bool tableHoldsNullBackend();
int32_t audioDriver();

}  // namespace vidora::audio

#endif  // VIDORA_AUDIO_AUDIO_OUTPUT_H
