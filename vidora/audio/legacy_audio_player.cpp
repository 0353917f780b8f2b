#include "audio/legacy_audio_player.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "base/export_guard.h"
#include "base/log_levels.h"
#include "base/utility_state.h"
#include "vidora/sc_utility.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace vidora::audio {
namespace {

constexpr int kJobPoolWorkers = 10;
constexpr int kMaxPlayers = 24;
constexpr const char kNotInitialisedMessage[] =
    "Please use the InitilizeAudioPlayer function to initialize";
constexpr const char kTooManyPlayersMessage[] = "The number of audio players cannot exceed %d";
constexpr const char kCreateFailedMessage[] = "Create audio player exception!";
constexpr const char kNoErrorMessage[] = "No Error";
constexpr const char kPushFailedMessage[] =
    "AudioPlayer->Close_Internal->PushToGlobalThreadPool Exception";
constexpr const char kNullStreamMessage[] = "stream is nullptr";
constexpr AudioParams kFixedOutput{48000, 2, AV_CH_LAYOUT_STEREO, AV_SAMPLE_FMT_FLT};

const LegacyBackendTable kPulseTable{
    InitilizeAudio_AudioQueue, TerminateAudio_AudioQueue,    CreatePlayer_AudioQueue,
    ReleasePlayer_AudioQueue,  RunPlayer_AudioQueue,         PausedAudioPlayer_AudioQueue,
    ClearPlayer_AudioQueue,    GetPlayerHWSize_AudioQueue,
};

// Without a sound server the outputs are the audio layer's null back end, which keeps the
// pulls' timing and drops the samples.
void RunNull(void* handle) { RunPlayer_Null2(handle); }
const LegacyBackendTable kNullTable{
    InitilizeAudio_Null2, TerminateAudio_Null2,    CreatePlayer_Null2,
    ReleasePlayer_Null2,  RunNull,                 PausedAudioPlayer_Null2,
    ClearPlayer_Null2,    GetPlayerHWSize_Null2,
};

bool SoundServerAnswers() {
  void* probe = CreatePlayer_AudioQueue(nullptr, 1, nullptr, nullptr);
  ReleasePlayer_AudioQueue(probe);
  return probe != nullptr;
}

struct LayerState {
  bool initialised = false;                // guarded by globalMux
  SCThreadPool* jobPool = nullptr;         // guarded by globalMux
  LegacyBackendTable table = kNullTable;   // guarded by globalMux
  std::recursive_mutex globalLock;         // lockSDL / unlockSDL
  std::recursive_mutex globalMux;
};

LayerState& State() {
  static LayerState state;
  return state;
}

void DeleteContextJob(void* context) { delete static_cast<AudioPlayerContext*>(context); }

// Hands a closed context to the job pool; globalMux is held.
void RetireContext(std::unique_ptr<AudioPlayerContext> context) {
  if (!context) return;
  context->Close();
  SCJob job{&DeleteContextJob, context.get()};
  if (!State().jobPool || SCThreadPool_PushJob(State().jobPool, &job) != 0) {
    SCLog(vidora::base::kLogCritical, kPushFailedMessage);
    // Not deleted here: the caller may be the thread the context would wait for.
    (void)context.release();
    return;
  }
  (void)context.release();
}

}  // namespace

std::atomic<int> AudioPlayerContext::liveCount_{0};

int AudioPlayerContext::LiveCount() { return liveCount_.load(); }

AudioPlayerContext::AudioPlayerContext(AudioPlayer* core, const Request& request,
                                       const LegacyBackendTable& table)
    : table_(table),
      input_(request.params),
      output_(kFixedOutput),
      core_(core),
      paused_(request.paused),
      device_(request.device),
      callbackSamples_(request.callbackSamples),
      openCallback_(request.openCallback),
      openUser_(request.openUser),
      dataCallback_(request.dataCallback),
      dataUser_(request.dataUser) {
  ++liveCount_;
  if (IsCallbackSemEnabled()) {
    openRecord_ = std::make_unique<AudioPlayerOpenRecord>();
    openRecord_->sem = SCSemaphore_Create(0);
    playRecord_ = std::make_unique<AudioPlayerPlayRecord>();
    playRecord_->ready = SCSemaphore_Create(0);
    playRecord_->done = SCSemaphore_Create(0);
  }
}

AudioPlayerContext::~AudioPlayerContext() {
  closed_ = true;
  if (openThread_) SCThread_Destroy(openThread_);
  // A pull blocked on the host's answer is let go before the output stops.
  if (playRecord_) SCSemaphore_Post(playRecord_->done);
  if (outputHandle_) table_.release(outputHandle_);
  if (openRecord_) SCSemaphore_Destroy(openRecord_->sem);
  if (playRecord_) {
    SCSemaphore_Destroy(playRecord_->ready);
    SCSemaphore_Destroy(playRecord_->done);
  }
  --liveCount_;
}

int AudioPlayerContext::Start(bool wait) {
  std::unique_lock lock(openMutex_);
  openThread_ = SCThread_Create(&AudioPlayerContext::OpenJob, this, nullptr, "audio player");
  if (!wait) return 0;
  openCondition_.wait(lock, [this] { return reported_; });
  return result_;
}

void AudioPlayerContext::OpenJob(void* user, void*) { static_cast<AudioPlayerContext*>(user)->Open(); }

void AudioPlayerContext::Open() {
  playerParams_ = PlayerParams{&input_, &output_, 0};
  if (liveCount_.load() > kMaxPlayers) {
    Report(-1, kTooManyPlayersMessage, false);
  } else {
    void* handle =
        table_.create(device_.c_str(), callbackSamples_, &AudioPlayerContext::Pull, this);
    {
      // The host's pause, clear and close read the handle under the state lock.
      std::lock_guard state(stateMutex_);
      outputHandle_ = handle;
    }
    if (!handle) {
      Report(-1, kCreateFailedMessage, false);
    } else {
      playerParams_.hw_size = table_.get_hw_size(handle);
      Report(0, kNoErrorMessage, true);
      std::lock_guard state(stateMutex_);
      std::lock_guard pause(pauseMutex_);
      if (!closed_) {
        // Paused first: a player opened paused must not pull once before the pause lands.
        PauseOutput(paused_);
        table_.run(outputHandle_);
      }
    }
  }
  std::lock_guard lock(openMutex_);
  reported_ = true;
  openCondition_.notify_all();
}

void AudioPlayerContext::Report(int code, const char* message, bool withParams) {
  result_ = code;
  // The report happens under the state lock, so that a Close that has returned is never
  // followed by a report; the lock is recursive for a host that closes from the callback.
  std::lock_guard lock(stateMutex_);
  std::snprintf(message_, sizeof message_, message, kMaxPlayers);
  if (!core_) return;
  PlayerParams* params = withParams ? &playerParams_ : nullptr;
  if (openRecord_) {
    openRecord_->code = code;
    openRecord_->text = message_;
    openRecord_->params = params;
    SCSemaphore_Post(openRecord_->sem);
  } else if (openCallback_) {
    openCallback_(code, message_, params, openUser_);
  }
}

void AudioPlayerContext::Pull(void* user, uint8_t* buffer, int32_t bytes) {
  auto* self = static_cast<AudioPlayerContext*>(user);
  if (!buffer) {
    SCLog(vidora::base::kLogError, kNullStreamMessage);
    return;
  }
  std::memset(buffer, 0, static_cast<size_t>(bytes));
  if (self->closed_ || self->paused_) return;
  if (self->playRecord_) {
    self->playRecord_->buffer = buffer;
    self->playRecord_->bytes = bytes;
    SCSemaphore_Post(self->playRecord_->ready);
    SCSemaphore_Wait(self->playRecord_->done);
  } else if (self->dataCallback_) {
    self->dataCallback_(buffer, bytes, self->dataUser_);
  }
}

void AudioPlayerContext::Close() {
  SetPaused(true);
  std::lock_guard lock(stateMutex_);
  closed_ = true;
  core_ = nullptr;
}

void AudioPlayerContext::SetPaused(bool paused) {
  std::lock_guard state(stateMutex_);
  std::lock_guard lock(pauseMutex_);
  paused_ = paused;
  if (!closed_) PauseOutput(paused);
}

// In callback-semaphore mode the player's own flag alone keeps the pulls from the host
// (Pull checks it): a back end may wait for the pull in progress before its pause returns,
// and that pull waits for the host's answer, so a host that pauses or closes on the thread
// that answers the pulls would wait for itself.
void AudioPlayerContext::PauseOutput(bool paused) {
  if (outputHandle_ && !playRecord_) table_.paused(outputHandle_, paused ? 1 : 0);
}

void AudioPlayerContext::Clear() {
  std::lock_guard state(stateMutex_);
  if (outputHandle_ && !closed_) table_.clear(outputHandle_);
}

}  // namespace vidora::audio

using vidora::audio::AudioPlayerContext;
using vidora::audio::State;

namespace {

// Runs `action` under globalMux when the layer is started; otherwise logs.
template <typename Action>
bool WhenInitialised(Action action) {
  std::lock_guard lock(State().globalMux);
  if (!State().initialised) {
    SCLog(vidora::base::kLogError, vidora::audio::kNotInitialisedMessage);
    return false;
  }
  action();
  return true;
}

int32_t OpenPlayer(AudioPlayer* player, const char* device, AudioParams* params, int32_t paused,
                   AudioPlayerOpenCallback openCallback, void* openUser,
                   AudioPlayerDataCallback dataCallback, void* dataUser, bool wait) {
  if (!player || !params) return -1;
  AudioPlayerContext* context = nullptr;
  bool started = WhenInitialised([&] {
    std::lock_guard lock(player->mutex);
    vidora::audio::RetireContext(std::move(player->context));
    const AudioPlayerContext::Request request{device ? device : "", *params, paused != 0,
                                              player->callback_samples, openCallback, openUser,
                                              dataCallback, dataUser};
    player->context = std::make_unique<AudioPlayerContext>(player, request, State().table);
    context = player->context.get();
    if (!wait) context->Start(false);
  });
  if (!started) return -1;
  // The synchronous open waits outside globalMux: the open job reports without it, and
  // other players stay usable meanwhile. The player's context stays until the host's next
  // call on this player, which the host does not make while this one runs.
  return wait ? context->Start(true) : 0;
}

}  // namespace

void InitilizeAudioPlayer(void) {
  vidora::base::GuardExport([&] {
    std::lock_guard lock(State().globalMux);
    if (State().initialised) return;
    State().initialised = true;
    State().jobPool = SCThreadPool_Create(vidora::audio::kJobPoolWorkers);
    State().table = vidora::audio::SoundServerAnswers() ? vidora::audio::kPulseTable
                                                        : vidora::audio::kNullTable;
    State().table.init();
  });
}

void TerminateAudioPlayer(void) {
  vidora::base::GuardExport([&] {
    std::lock_guard lock(State().globalMux);
    if (!State().initialised) return;
    State().initialised = false;
    // Closes the pool; the deletions still queued run first.
    SCThreadPool_Close(State().jobPool, 0);
    SCThreadPool_Destory(std::exchange(State().jobPool, nullptr));
    State().table.terminate();
  });
}

AudioPlayer* CreateAudioPlayer(void) {
  return vidora::base::GuardExport<AudioPlayer*>(nullptr, [&]() -> AudioPlayer* {
    AudioPlayer* player = nullptr;
    WhenInitialised([&] { player = new AudioPlayer(); });
    return player;
  });
}

void ReleaseAudioPlayer(AudioPlayer* player) {
  vidora::base::GuardExport([&] {
    WhenInitialised([&] {
      if (!player) return;
      {
        std::lock_guard lock(player->mutex);
        vidora::audio::RetireContext(std::move(player->context));
      }
      delete player;
    });
  });
}

void SetAudioPlayerCallbackSamples(AudioPlayer* player, int32_t samples) {
  vidora::base::GuardExport([&] {
    if (!player) return;
    std::lock_guard lock(player->mutex);
    player->callback_samples = samples;
  });
}

int32_t AsyncOpenAudioPlayer(AudioPlayer* player, const char* device, AudioParams* params,
                             int32_t paused, AudioPlayerOpenCallback openCallback, void* openUser,
                             AudioPlayerDataCallback dataCallback, void* dataUser) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    OpenPlayer(player, device, params, paused, openCallback, openUser, dataCallback, dataUser, false);
    return 0;
  });
}

int32_t OpenAudioPlayer(AudioPlayer* player, const char* device, AudioParams* params,
                        int32_t paused, AudioPlayerOpenCallback openCallback, void* openUser,
                        AudioPlayerDataCallback dataCallback, void* dataUser) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return OpenPlayer(player, device, params, paused, openCallback, openUser, dataCallback, dataUser,
                      true);
  });
}

AudioPlayerOpenRecord* GetAudioPlayerOpenSem(AudioPlayer* player) {
  return vidora::base::GuardExport<AudioPlayerOpenRecord*>(nullptr, [&]() -> AudioPlayerOpenRecord* {
    if (!player) return nullptr;
    std::lock_guard lock(player->mutex);
    return player->context ? player->context->OpenRecord() : nullptr;
  });
}

AudioPlayerPlayRecord* GetAudioPlaySem(AudioPlayer* player) {
  return vidora::base::GuardExport<AudioPlayerPlayRecord*>(nullptr, [&]() -> AudioPlayerPlayRecord* {
    if (!player) return nullptr;
    std::lock_guard lock(player->mutex);
    return player->context ? player->context->PlayRecord() : nullptr;
  });
}

void CloseAudioPlayer(AudioPlayer* player) {
  vidora::base::GuardExport([&] {
    WhenInitialised([&] {
      if (!player) return;
      std::lock_guard lock(player->mutex);
      vidora::audio::RetireContext(std::move(player->context));
    });
  });
}

void PausedAudioPlayer(AudioPlayer* player, int32_t paused) {
  vidora::base::GuardExport([&] {
    WhenInitialised([&] {
      if (!player) return;
      std::lock_guard lock(player->mutex);
      if (player->context) player->context->SetPaused(paused != 0);
    });
  });
}

void ClearAudioPlayer(AudioPlayer* player) {
  vidora::base::GuardExport([&] {
    if (!player) return;
    std::lock_guard lock(player->mutex);
    if (player->context) player->context->Clear();
  });
}

int32_t PushToGlobalThreadPool(SCJob* job) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    int32_t result = -1;
    WhenInitialised([&] { result = SCThreadPool_PushJob(State().jobPool, job) == 0 ? 0 : -1; });
    return result;
  });
}

void lockSDL(void) {
  vidora::base::GuardExport([&] {
    State().globalLock.lock();
  });
}
void unlockSDL(void) {
  vidora::base::GuardExport([&] {
    State().globalLock.unlock();
  });
}
