#ifndef VIDORA_AUDIO_LEGACY_AUDIO_PLAYER_H
#define VIDORA_AUDIO_LEGACY_AUDIO_PLAYER_H

// The older audio player: a handle (AudioPlayer) that owns at most one open attempt and its
// output (AudioPlayerContext) at a time. Closed contexts are deleted on the layer's job
// pool, since deleting one waits for its open job and its output's thread.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "vidora/audio_player_legacy.h"

namespace vidora::audio {

// The eight operations of an output back end.
struct LegacyBackendTable {
  void (*init)();
  void (*terminate)();
  void* (*create)(const char* device, int32_t samples, AudioPullCallback pull, void* user);
  void (*release)(void* handle);
  void (*run)(void* handle);
  void (*paused)(void* handle, int32_t paused);
  void (*clear)(void* handle);
  int32_t (*get_hw_size)(void* handle);
};

class AudioPlayerContext {
 public:
  struct Request {
    std::string device;
    AudioParams params;
    bool paused;
    int32_t callbackSamples;
    AudioPlayerOpenCallback openCallback;
    void* openUser;
    AudioPlayerDataCallback dataCallback;
    void* dataUser;
  };

  AudioPlayerContext(AudioPlayer* core, const Request& request, const LegacyBackendTable& table);
  ~AudioPlayerContext();
  AudioPlayerContext(const AudioPlayerContext&) = delete;
  AudioPlayerContext& operator=(const AudioPlayerContext&) = delete;

  static int LiveCount();

  // Starts the open job; with `wait`, returns its result once it has reported.
  int Start(bool wait);
  void Close();
  void SetPaused(bool paused);
  void Clear();
  AudioPlayerOpenRecord* OpenRecord() { return openRecord_.get(); }
  AudioPlayerPlayRecord* PlayRecord() { return playRecord_.get(); }

 private:
  static void OpenJob(void* user, void* data);
  static void Pull(void* user, uint8_t* buffer, int32_t bytes);
  void Open();
  void Report(int code, const char* message, bool withParams);
  void PauseOutput(bool paused);

  static std::atomic<int> liveCount_;

  const LegacyBackendTable table_;
  SCThread* openThread_ = nullptr;
  AudioParams input_;
  AudioParams output_;
  PlayerParams playerParams_{};
  void* outputHandle_ = nullptr;
  // Guards core_, the message and the reports: a closed context reports nothing more.
  std::recursive_mutex stateMutex_;
  AudioPlayer* core_;
  std::atomic<int> result_{-1};
  std::atomic<bool> closed_{false};
  std::mutex openMutex_;
  std::condition_variable openCondition_;
  bool reported_ = false;  // guarded by openMutex_
  std::mutex pauseMutex_;  // orders pause changes with the back end's pause
  std::atomic<bool> paused_;
  char message_[512] = {};
  const std::string device_;
  const int32_t callbackSamples_;
  const AudioPlayerOpenCallback openCallback_;
  void* const openUser_;
  const AudioPlayerDataCallback dataCallback_;
  void* const dataUser_;
  std::unique_ptr<AudioPlayerOpenRecord> openRecord_;
  std::unique_ptr<AudioPlayerPlayRecord> playRecord_;
};

}  // namespace vidora::audio

struct AudioPlayer {
  std::unique_ptr<vidora::audio::AudioPlayerContext> context;
  int32_t callback_samples = 2048;
  std::recursive_mutex mutex;
};

#endif  // VIDORA_AUDIO_LEGACY_AUDIO_PLAYER_H
