#ifndef VIDORA_AUDIO_NULL_OUTPUT_H
#define VIDORA_AUDIO_NULL_OUTPUT_H

#include <cstdint>
#include <functional>
#include <vector>

// The null back end: chosen when no sound server answers. It behaves like a device that
// plays in real time (a thread pulls one buffer per period while running) and throws the
// samples away, so players above it keep their timing without a sound card.
namespace vidora::audio::null_output {

struct Settings {
  int32_t sample_rate = 48000;
  int32_t channels = 2;
  // false: no thread pulls; tests pull with pullOnce() at their own pace.
  bool paced = true;
};

// Applies to null players created from now on.
void setSettings(const Settings& settings);
Settings settings();

// Pulls one buffer from the player's owner as the device would, and returns it.
std::vector<uint8_t> pullOnce(void* handle);
// Hands every buffer the pacing thread pulls to `tap` as well (null: none).
void setTap(void* handle, std::function<void(const uint8_t* data, int32_t bytes)> tap);

}  // namespace vidora::audio::null_output

#endif  // VIDORA_AUDIO_NULL_OUTPUT_H
