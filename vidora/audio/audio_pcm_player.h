#ifndef VIDORA_AUDIO_AUDIO_PCM_PLAYER_H
#define VIDORA_AUDIO_AUDIO_PCM_PLAYER_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/audio_output.h"
#include "audio/resampler.h"
#include "base/XByteArray.h"
#include "vidora/vidora_audio.h"

// The object behind an AudioPlayer_ handle: converts the host's interleaved PCM
// to 32-bit float at the output's rate and layout, keeps it in a FIFO that the output pulls
// from, and trims the FIFO to the cache time every 3 seconds once running.
struct AudioPcmPlayer {
 public:
  static constexpr int32_t kDefaultCallbackSamples = 256;
  static constexpr int32_t kDefaultCacheTimeMs = 100;
  static constexpr int64_t kTrimIntervalMs = 3000;

  explicit AudioPcmPlayer(int32_t create_value);
  ~AudioPcmPlayer();  // the release: see Release()
  AudioPcmPlayer(const AudioPcmPlayer&) = delete;
  AudioPcmPlayer& operator=(const AudioPcmPlayer&) = delete;

  // 0 output up and started; -2 no output (the player still converts and trims); -1 after
  // release began or for a null record.
  int32_t Open(const char* device, const LM_AudioParams* params);
  // 0 the output plays; -2 no started output; -1 after release began or before Open.
  int32_t Run();
  void Write(const uint8_t* data, int32_t bytes);
  int64_t ByteFree() const { return fifo_bytes_.load() / 2; }
  void Clear() { clear_requested_ = true; }
  void setCacheTime(int32_t ms) { cache_time_ms_ = ms; }
  void SetCallbackSamples(int32_t samples);

  // Takes player_mutex and resets when the player is open and not being released.
  void ResetAudioPlayer();
  // Appends raw bytes to the FIFO, no conversion.
  void addPcmData(const uint8_t* bytes, int32_t count);
  // The pull callback given to the output player.
  static void play_pcm(void* player, uint8_t* destination, int32_t bytes);
  void AudioPlay(uint8_t* destination, int32_t bytes);
  // Rebuilds every open player on the now-default output device (the
  // output_changed hook); runs the resets on the calling thread.
  static void output_changed(void* user);

  // For tests and diagnostics.
  vidora::audio::APlayer* output() const { return output_; }
  int64_t fifoLength();
  int32_t resetCount() const { return reset_count_.load(); }
  // The output description the resampler converts to (rate, channels, mask, format).
  LM_AudioParams outputParams();

 private:
  int32_t ResetAudioPlayerLocked();  // player_mutex held
  void AudioPlaySimulator();         // the trim loop
  void stopTrimThread();

  vidora::audio::APlayer* output_ = nullptr;
  std::mutex player_mutex_;  // open, run, reset and release
  bool opened_ = false;
  LM_AudioParams params_{};
  std::string device_name_;
  int32_t callback_samples_ = kDefaultCallbackSamples;
  XByteArray fifo_;
  std::mutex fifo_mutex_;  // fifo_ and clear_requested_
  std::atomic<bool> running_{false};
  std::atomic<int32_t> last_pull_bytes_{0};
  const int32_t create_value_;
  std::unique_ptr<Resampler> resampler_;
  std::mutex resampler_mutex_;  // resampler_, the conversion and the two descriptions below
  LM_AudioParams input_params_{};   // the host's description as the converter reads it
  LM_AudioParams output_params_{};  // what the converter produces
  std::thread trim_thread_;
  std::atomic<bool> trim_running_{false};
  std::mutex trim_mutex_;  // lets the trim thread's 10 ms sleep end early
  std::condition_variable trim_wake_;
  std::atomic<bool> destroyed_{false};
  std::atomic<int32_t> cache_time_ms_{kDefaultCacheTimeMs};
  std::atomic<bool> clear_requested_{false};
  std::atomic<int64_t> fifo_bytes_{0};
  std::atomic<int32_t> reset_count_{0};
};

#endif  // VIDORA_AUDIO_AUDIO_PCM_PLAYER_H
