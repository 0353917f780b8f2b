#include "audio/null_output.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "audio/audio_output.h"
#include "base/XMutex.h"
#include "base/XMutexLocker.h"
#include "base/export_guard.h"

namespace vidora::audio::null_output {

namespace {

constexpr int kBytesPerSample = 4;

std::mutex g_settings_mutex;
Settings g_settings;

struct NullOutput {
  AudioPullCallback pull = nullptr;
  void* user = nullptr;
  int32_t buffer_bytes = 0;
  int32_t frame_bytes = 0;
  int32_t samples = 0;
  int32_t channels = 0;
  int32_t sample_rate = 0;
  bool paced = true;
  std::atomic<int32_t> closed{0};
  std::atomic<int32_t> running{0};
  std::atomic<int32_t> paused{0};
  std::atomic<int32_t> clear_requested{0};
  XMutex mutex;  // held around every pull and every change of paused

  std::mutex thread_mutex;  // guards stop, the tap and the pacing thread's wait
  std::condition_variable wake;
  bool stop = false;
  std::function<void(const uint8_t*, int32_t)> tap;
  std::thread pacer;
};

void pullInto(NullOutput* output, uint8_t* buffer) {
  std::memset(buffer, 0, static_cast<size_t>(output->buffer_bytes));
  if (output->closed.load()) return;
  if (output->paused.load()) {
    output->clear_requested = 0;
    return;
  }
  XMutexLocker lock(&output->mutex);
  if (output->pull != nullptr) output->pull(output->user, buffer, output->buffer_bytes);
}

void pace(NullOutput* output) {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(output->samples) / output->sample_rate));
  std::vector<uint8_t> buffer(static_cast<size_t>(output->buffer_bytes));
  auto next = Clock::now();
  std::unique_lock lock(output->thread_mutex);
  while (!output->stop) {
    // Fixed deadlines, so the average rate is the device's rate.
    if (output->wake.wait_until(lock, next, [output] { return output->stop; })) break;
    next += period;
    auto tap = output->tap;
    lock.unlock();
    pullInto(output, buffer.data());
    if (tap) tap(buffer.data(), output->buffer_bytes);
    lock.lock();
  }
}

}  // namespace

void setSettings(const Settings& settings) {
  std::lock_guard lock(g_settings_mutex);
  g_settings = settings;
}

Settings settings() {
  std::lock_guard lock(g_settings_mutex);
  return g_settings;
}

std::vector<uint8_t> pullOnce(void* handle) {
  auto* output = static_cast<NullOutput*>(handle);
  if (output == nullptr) return {};
  std::vector<uint8_t> buffer(static_cast<size_t>(output->buffer_bytes));
  pullInto(output, buffer.data());
  return buffer;
}

void setTap(void* handle, std::function<void(const uint8_t*, int32_t)> tap) {
  auto* output = static_cast<NullOutput*>(handle);
  if (output == nullptr) return;
  std::lock_guard lock(output->thread_mutex);
  output->tap = std::move(tap);
}

}  // namespace vidora::audio::null_output

using vidora::audio::null_output::NullOutput;

void InitilizeAudio_Null2(void) {
  vidora::base::GuardExport([&] {
    
  });
}
void TerminateAudio_Null2(void) {
  vidora::base::GuardExport([&] {
    
  });
}

void* CreatePlayer_Null2(const char*, int32_t samples, AudioPullCallback pull, void* user) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    if (samples <= 0) return nullptr;
    const auto settings = vidora::audio::null_output::settings();
    auto* output = new NullOutput();
    output->pull = pull;
    output->user = user;
    output->samples = samples;
    output->channels = settings.channels;
    output->sample_rate = settings.sample_rate;
    output->paced = settings.paced;
    output->frame_bytes = output->channels * vidora::audio::null_output::kBytesPerSample;
    output->buffer_bytes = samples * output->frame_bytes;
    return output;
  });
}

void ReleasePlayer_Null2(void* handle) {
  vidora::base::GuardExport([&] {
    auto* output = static_cast<NullOutput*>(handle);
    if (output == nullptr) return;
    output->closed = 1;
    {
      std::lock_guard lock(output->thread_mutex);
      output->stop = true;
    }
    output->wake.notify_all();
    if (output->pacer.joinable()) output->pacer.join();
    delete output;
  });
}

int32_t RunPlayer_Null2(void* handle) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    auto* output = static_cast<NullOutput*>(handle);
    if (output == nullptr) return -1;
    if (output->running.exchange(1)) return 0;
    if (output->paced) {
      output->pacer = std::thread([output] { vidora::audio::null_output::pace(output); });
    }
    return 0;
  });
}

void PausedAudioPlayer_Null2(void* handle, int32_t paused) {
  vidora::base::GuardExport([&] {
    auto* output = static_cast<NullOutput*>(handle);
    if (output == nullptr) return;
    XMutexLocker lock(&output->mutex);
    output->paused = paused;
  });
}

void ClearPlayer_Null2(void* handle) {
  vidora::base::GuardExport([&] {
    auto* output = static_cast<NullOutput*>(handle);
    if (output != nullptr) output->clear_requested = 1;
  });
}

int32_t GetPlayerHWSize_Null2(void* handle) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    auto* output = static_cast<NullOutput*>(handle);
    return output != nullptr ? output->buffer_bytes : 0;
  });
}

void GetPlayerParam_Null2(void* handle, int32_t* sample_rate, int32_t* channels) {
  vidora::base::GuardExport([&] {
    auto* output = static_cast<NullOutput*>(handle);
    if (output == nullptr) return;
    if (sample_rate != nullptr) *sample_rate = output->sample_rate;
    if (channels != nullptr) *channels = output->channels;
  });
}

namespace vidora::audio {

const AudioBackendTable kNullBackend{
    InitilizeAudio_Null2, TerminateAudio_Null2, CreatePlayer_Null2,
    ReleasePlayer_Null2,  RunPlayer_Null2,      PausedAudioPlayer_Null2,
    ClearPlayer_Null2,    GetPlayerHWSize_Null2, GetPlayerParam_Null2,
};

}  // namespace vidora::audio
