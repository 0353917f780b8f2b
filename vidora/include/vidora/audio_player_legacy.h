#ifndef VIDORA_AUDIO_PLAYER_LEGACY_H
#define VIDORA_AUDIO_PLAYER_LEGACY_H

// The older audio output interface: the host opens a player with an audio description and
// two callbacks; the library pulls 48000 Hz stereo 32-bit float from the data callback (or
// through the play record in callback-semaphore mode) and reports the open through the
// open callback (or the open record). At most 24 players can be open at a time.
// LM_Initialize starts this layer and LM_Terminate stops it. Also here: the process-wide
// job pool for background work, a global lock and a few byte-array functions.

#include <stdint.h>

#include "vidora/sc_sync.h"
#include "vidora/sc_thread.h"
#include "vidora/vidora_audio.h"
#include "vidora/vidora_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 4)
// Handed to the open callback once the output runs.
typedef struct PlayerParams {
  AudioParams* input;   // the player's copy of the host's description
  AudioParams* output;  // always {48000, 2, 3, 3}: stereo float
  int32_t hw_size;      // bytes per pull
} PlayerParams;

// Callback-semaphore mode: the open outcome.
typedef struct AudioPlayerOpenRecord {
  SCSemaphore* sem;
  int32_t code;
  const char* text;
  PlayerParams* params;  // null on failure
} AudioPlayerOpenRecord;

// Callback-semaphore mode: each pull. Wait on ready, fill `bytes` bytes at buffer, post done.
typedef struct AudioPlayerPlayRecord {
  SCSemaphore* ready;
  SCSemaphore* done;
  uint8_t* buffer;
  int32_t bytes;
} AudioPlayerPlayRecord;
#pragma pack(pop)

typedef struct AudioPlayer AudioPlayer;
typedef struct XByteArray XByteArray;

typedef void (*AudioPlayerOpenCallback)(int32_t code, const char* message, PlayerParams* params,
                                        void* user);
// Fill `bytes` bytes of 48000 Hz stereo float into the zero-filled buffer.
typedef void (*AudioPlayerDataCallback)(uint8_t* buffer, int32_t bytes, void* user);

VIDORA_EXPORT void InitilizeAudioPlayer(void);
VIDORA_EXPORT void TerminateAudioPlayer(void);
VIDORA_EXPORT AudioPlayer* CreateAudioPlayer(void);
VIDORA_EXPORT void ReleaseAudioPlayer(AudioPlayer* player);
VIDORA_EXPORT void SetAudioPlayerCallbackSamples(AudioPlayer* player, int32_t samples);
// Starts an open and returns 0 at once.
VIDORA_EXPORT int32_t AsyncOpenAudioPlayer(AudioPlayer* player, const char* device,
                                           AudioParams* params, int32_t paused,
                                           AudioPlayerOpenCallback openCallback, void* openUser,
                                           AudioPlayerDataCallback dataCallback, void* dataUser);
// Opens and waits: 0 opened, -1 failed.
VIDORA_EXPORT int32_t OpenAudioPlayer(AudioPlayer* player, const char* device, AudioParams* params,
                                      int32_t paused, AudioPlayerOpenCallback openCallback,
                                      void* openUser, AudioPlayerDataCallback dataCallback,
                                      void* dataUser);
VIDORA_EXPORT AudioPlayerOpenRecord* GetAudioPlayerOpenSem(AudioPlayer* player);
VIDORA_EXPORT AudioPlayerPlayRecord* GetAudioPlaySem(AudioPlayer* player);
VIDORA_EXPORT void CloseAudioPlayer(AudioPlayer* player);
VIDORA_EXPORT void PausedAudioPlayer(AudioPlayer* player, int32_t paused);
VIDORA_EXPORT void ClearAudioPlayer(AudioPlayer* player);

// 0 queued (a copy of *job), -1 refused or the layer not started.
VIDORA_EXPORT int32_t PushToGlobalThreadPool(SCJob* job);
VIDORA_EXPORT void lockSDL(void);
VIDORA_EXPORT void unlockSDL(void);

VIDORA_EXPORT XByteArray* CreateByteArray(void);
VIDORA_EXPORT void ReleaseByteArray(XByteArray* array);
VIDORA_EXPORT int32_t GetByteArraySize(XByteArray* array);
VIDORA_EXPORT uint8_t* GetByteArrayData(XByteArray* array);
VIDORA_EXPORT void PushDataToByteArray(XByteArray* array, const uint8_t* source, int32_t count);
// Removes `count` bytes from the front; a count beyond the size empties the array.
VIDORA_EXPORT void RemoveRangeFromByteArray(XByteArray* array, int32_t count);
VIDORA_EXPORT void ClearByteArray(XByteArray* array);

// This layer's own output back end under its AudioQueue operation names: a PulseAudio stream
// in the fixed format 48000 Hz stereo float on the default output (the server converts).
VIDORA_EXPORT void InitilizeAudio_AudioQueue(void);
VIDORA_EXPORT void TerminateAudio_AudioQueue(void);
VIDORA_EXPORT void* CreatePlayer_AudioQueue(const char* device, int32_t samples,
                                            AudioPullCallback pull, void* user);
VIDORA_EXPORT void ReleasePlayer_AudioQueue(void* handle);
VIDORA_EXPORT void RunPlayer_AudioQueue(void* handle);
VIDORA_EXPORT void PausedAudioPlayer_AudioQueue(void* handle, int32_t paused);
VIDORA_EXPORT void ClearPlayer_AudioQueue(void* handle);
VIDORA_EXPORT int32_t GetPlayerHWSize_AudioQueue(void* handle);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VIDORA_AUDIO_PLAYER_LEGACY_H
