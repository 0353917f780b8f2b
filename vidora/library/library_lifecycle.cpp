// LM_Initialize and LM_Terminate: the library's start and stop are the capture engine's,
// and PCM players learn of default output device changes.

#include "audio/audio_devices.h"
#include "audio/audio_pcm_player.h"
#include "base/export_guard.h"
#include "vidora/stream_capture.h"
#include "vidora/vidora_library.h"

void LM_Initialize(int) {
  vidora::base::GuardExport([&] {
    InitializeDozeduRuruduzEdi();
    // PCM players follow the default output device from now on. Without a sound server
    // nothing is kept and the players stay on the device they opened.
    vidora::audio::RegisterOutputChangeListener(&AudioPcmPlayer::output_changed, nullptr);
  });
}

void LM_Terminate(void) { TerminateDozeduRuruduzEdi(); }
