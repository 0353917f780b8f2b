#ifndef VIDORA_AUDIO_AUDIO_DEVICES_H
#define VIDORA_AUDIO_AUDIO_DEVICES_H

#include <cstdint>
#include <string>
#include <vector>

// Device lists, the default output device and its change listener, from the
// sound server's information and its event subscription.
namespace vidora::audio {

struct AudioDeviceInfo {
  std::string name;  // what people see (the server's description)
  uint32_t id = 0;   // the server's index of the sink or source
};

// Empties the list and fills it with the output devices (sinks) or input devices (sources
// other than sink monitors) that have channels. 0 on success, -1 when no server answers.
int GetAudioDevices(std::vector<AudioDeviceInfo>* list, bool input);
// The default output device; false when there is none or no server answers.
bool GetCurrentAudioOutputDeviceName(AudioDeviceInfo* info);

// Calls `callback(user)` whenever the default output device changes, from a worker thread
// of the listener (never from the sound server's event thread). One listener per process:
// a second registration replaces the callback. 0 registered, -1 no sound server answers
// (then nothing is kept: the players stay on the device they opened).
using OutputChangeCallback = void (*)(void* user);
int RegisterOutputChangeListener(OutputChangeCallback callback, void* user);
// Stops the listener and joins its worker.
void UnregisterOutputChangeListener();

}  // namespace vidora::audio

#endif  // VIDORA_AUDIO_AUDIO_DEVICES_H
