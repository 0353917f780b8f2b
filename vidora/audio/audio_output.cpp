#include "audio/audio_output.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "audio/pulse_connection.h"
#include "base/export_guard.h"

namespace vidora::audio {

namespace {

// The process-wide table and what fills it, guarded by audioApiMux.
std::mutex audioApiMux;
AudioBackendTable g_table;
BackendChoice g_choice = BackendChoice::kAutomatic;
AudioBackendTable g_custom;
std::atomic<int32_t> g_driver{0};

constexpr auto kRetryPause = std::chrono::seconds(1);

bool soundServerAnswers() {
  return PulseConnection::connect("libVidora_2 probe") != nullptr;
}

// Fills the table with the chosen back end and initialises it (audioApiMux held).
void selectBackendLocked() {
  switch (g_choice) {
    case BackendChoice::kAutomatic:
      g_table = soundServerAnswers() ? kPulseAudioBackend : kNullBackend;
      break;
    case BackendChoice::kPulseAudio: g_table = kPulseAudioBackend; break;
    case BackendChoice::kNull: g_table = kNullBackend; break;
    case BackendChoice::kCustom: g_table = g_custom; break;
  }
  if (g_table.init != nullptr) g_table.init();
}

bool holdsNullLocked() { return g_table.create == kNullBackend.create; }

// Tries to create and start one output; releases what it made when the start fails.
enum class Attempt { kStarted, kCreateFailed, kRunFailed };
Attempt attempt(APlayer* player, const char* device, int32_t samples, AudioPullCallback pull,
                void* user) {
  void* handle = player->ops.create(device, samples, pull, user);
  if (handle == nullptr) return Attempt::kCreateFailed;
  player->hw_size = player->ops.get_hw_size(handle);
  if (player->ops.run(handle) == 0) {
    player->ops.paused(handle, 0);
    player->backend_handle = handle;
    return Attempt::kStarted;
  }
  player->ops.release(handle);
  player->hw_size = 0;
  return Attempt::kRunFailed;
}

}  // namespace

void setBackendChoice(BackendChoice choice) {
  std::lock_guard lock(audioApiMux);
  g_choice = choice;
  g_table = AudioBackendTable{};
}

void setCustomBackend(const AudioBackendTable& table) {
  std::lock_guard lock(audioApiMux);
  g_custom = table;
  g_choice = BackendChoice::kCustom;
  g_table = AudioBackendTable{};
}

void switch_audio_api() {
  std::lock_guard lock(audioApiMux);
  selectBackendLocked();
}

void set_audio_api(APlayer* player) {
  if (player == nullptr) return;
  std::lock_guard lock(audioApiMux);
  player->ops = g_table;
}

APlayer* create_player(const char* device, int32_t samples, AudioPullCallback pull, void* user) {
  {
    std::lock_guard lock(audioApiMux);
    if (g_table.init == nullptr ||
        (g_choice == BackendChoice::kAutomatic && holdsNullLocked())) {
      selectBackendLocked();
    }
  }
  auto* player = new APlayer();
  set_audio_api(player);
  for (int round = 0; round < 2; ++round) {
    const Attempt result = attempt(player, device, samples, pull, user);
    if (result == Attempt::kStarted) return player;
    if (round == 1) break;
    switch_audio_api();  // the server may be gone: ask again which back end answers
    set_audio_api(player);
    if (result == Attempt::kRunFailed) std::this_thread::sleep_for(kRetryPause);
  }
  delete player;
  return nullptr;
}

void run_player(APlayer* player) {
  if (player != nullptr && player->backend_handle != nullptr) player->ops.run(player->backend_handle);
}

void paused_audio_player(APlayer* player, int32_t) {
  // The library never pauses through this call: whatever it is given, it resumes.
  if (player != nullptr && player->backend_handle != nullptr) {
    player->ops.paused(player->backend_handle, 0);
  }
}

void clear_player(APlayer* player) {
  if (player != nullptr && player->backend_handle != nullptr) player->ops.clear(player->backend_handle);
}

void release_player(APlayer* player) {
  if (player == nullptr) return;
  if (player->backend_handle != nullptr) player->ops.release(player->backend_handle);
  delete player;
}

int32_t get_player_hw_size(APlayer* player) { return player != nullptr ? player->hw_size : 0; }

void get_player_param(APlayer* player, int32_t* sample_rate, int32_t* channels) {
  if (player == nullptr || player->backend_handle == nullptr || player->ops.get_param == nullptr) {
    return;
  }
  player->ops.get_param(player->backend_handle, sample_rate, channels);
}

void initilize_audio() {}
void terminate_audio() {}

bool tableHoldsNullBackend() {
  std::lock_guard lock(audioApiMux);
  return g_table.init != nullptr && holdsNullLocked();
}

int32_t audioDriver() { return g_driver.load(); }

}  // namespace vidora::audio

void SetAudioDriver(int32_t driver) {
  vidora::base::GuardExport([&] {
    // Recorded only: the back end is chosen by whether a sound server answers.
    vidora::audio::g_driver.store(driver);
  });
}
