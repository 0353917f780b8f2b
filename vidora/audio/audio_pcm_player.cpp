#include "audio/audio_pcm_player.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <set>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include "base/XTime.h"

using vidora::audio::create_player;
using vidora::audio::get_player_param;
using vidora::audio::paused_audio_player;
using vidora::audio::release_player;

namespace {

constexpr int32_t kDeviceFormat = AV_SAMPLE_FMT_FLT;  // what every output back end plays
constexpr int32_t kDeviceBytesPerSample = 4;
constexpr auto kTrimSleep = std::chrono::milliseconds(10);

// Every live player, ordered by address; registerMux comes first in the lock order.
std::mutex registerMux;
std::set<AudioPcmPlayer*> players;

int64_t defaultMask(int32_t channels) {
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, channels);
  const int64_t mask =
      layout.order == AV_CHANNEL_ORDER_NATIVE ? static_cast<int64_t>(layout.u.mask) : 0;
  av_channel_layout_uninit(&layout);
  return mask;
}

// A channel count and a mask that agree: a mask whose speakers do not add up to the count
// (none, negative, or another count) gives way to the default layout of the count.
void makeLayoutConsistent(LM_AudioParams* params) {
  const int64_t mask = params->channel_layout;
  if (mask <= 0 || std::popcount(static_cast<uint64_t>(mask)) != params->channels) {
    params->channel_layout = defaultMask(params->channels);
  }
}

}  // namespace

AudioPcmPlayer::AudioPcmPlayer(int32_t create_value) : create_value_(create_value) {
  std::lock_guard lock(registerMux);
  players.insert(this);
}

AudioPcmPlayer::~AudioPcmPlayer() {
  destroyed_.store(true, std::memory_order_release);
  {
    std::lock_guard lock(registerMux);
    players.erase(this);
  }
  std::lock_guard lock(player_mutex_);
  opened_ = false;
  stopTrimThread();
  // After this no pull can run: the back end stops its callback thread first.
  release_player(output_);
  output_ = nullptr;
  std::lock_guard resampler_lock(resampler_mutex_);
  resampler_.reset();
}

void AudioPcmPlayer::SetCallbackSamples(int32_t samples) {
  std::lock_guard lock(player_mutex_);
  if (destroyed_.load(std::memory_order_acquire)) return;
  callback_samples_ = samples;
}

int32_t AudioPcmPlayer::Open(const char* device, const LM_AudioParams* params) {
  if (params == nullptr || destroyed_.load(std::memory_order_acquire)) return -1;
  std::lock_guard lock(player_mutex_);
  if (destroyed_.load(std::memory_order_acquire)) return -1;
  params_ = *params;
  device_name_ = device != nullptr ? device : "";
  opened_ = true;
  return ResetAudioPlayerLocked();
}

int32_t AudioPcmPlayer::Run() {
  if (destroyed_.load(std::memory_order_acquire)) return -1;
  std::lock_guard lock(player_mutex_);
  if (destroyed_.load(std::memory_order_acquire)) return -1;
  paused_audio_player(output_, 0);
  running_ = true;
  if (!opened_) return -1;
  // The output was started when it was created; without one nothing plays.
  return output_ != nullptr ? 0 : -2;
}

void AudioPcmPlayer::ResetAudioPlayer() {
  std::lock_guard lock(player_mutex_);
  if (!destroyed_.load(std::memory_order_acquire) && opened_) ResetAudioPlayerLocked();
}

void AudioPcmPlayer::stopTrimThread() {
  {
    std::lock_guard lock(trim_mutex_);
    trim_running_ = false;
  }
  trim_wake_.notify_all();
  if (trim_thread_.joinable()) trim_thread_.join();
}

int32_t AudioPcmPlayer::ResetAudioPlayerLocked() {
  stopTrimThread();
  release_player(output_);
  output_ = nullptr;
  last_pull_bytes_ = 0;
  {
    std::lock_guard lock(fifo_mutex_);
    fifo_.Clear();
    fifo_bytes_ = 0;
  }
  output_ = create_player(device_name_.empty() ? nullptr : device_name_.c_str(),
                          callback_samples_, &AudioPcmPlayer::play_pcm, this);
  {
    std::lock_guard lock(resampler_mutex_);
    if (!resampler_) resampler_ = std::make_unique<Resampler>();
    LM_AudioParams input = params_;
    makeLayoutConsistent(&input);
    LM_AudioParams output{params_.sample_rate, params_.channels, params_.channel_layout,
                          kDeviceFormat};
    if (output_ != nullptr) {
      get_player_param(output_, &output.sample_rate, &output.channels);
      // The device plays the default layout of its channel count (audio_output.h); the
      // converter must produce exactly that, never the host's mask with the device's count.
      output.channel_layout = defaultMask(output.channels);
    }
    makeLayoutConsistent(&output);
    resampler_->Open(&input, &output);  // a failed open converts nothing
    input_params_ = input;
    output_params_ = output;
  }
  {
    std::lock_guard lock(trim_mutex_);
    trim_running_ = true;
  }
  trim_thread_ = std::thread([this] { AudioPlaySimulator(); });
  reset_count_ += 1;  // last, so a reader that sees the count sees the new output
  return output_ != nullptr ? 0 : -2;
}

void AudioPcmPlayer::Write(const uint8_t* data, int32_t bytes) {
  if (bytes <= 0 || data == nullptr || destroyed_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(resampler_mutex_);
  const int32_t bytes_per_sample = Resampler::GetBytesPerSample(input_params_.sample_format);
  if (!resampler_ || input_params_.channels <= 0 || bytes_per_sample <= 0) return;
  const uint32_t frames =
      (static_cast<uint32_t>(bytes) / static_cast<uint32_t>(input_params_.channels)) /
                          static_cast<uint32_t>(bytes_per_sample);
  if (frames == 0) return;
  const uint8_t* planes[1] = {data};
  resampler_->Push(planes, static_cast<int32_t>(frames));
  const ResamplerOutput* converted = resampler_->Get(INT32_MAX);
  {
    std::lock_guard fifo_lock(fifo_mutex_);
    if (converted->samples > 0) fifo_.Append(converted->planes[0], converted->bytes);
    fifo_bytes_ = fifo_.Count();
  }
  resampler_->Pop(converted->samples);
}

void AudioPcmPlayer::addPcmData(const uint8_t* bytes, int32_t count) {
  if (bytes == nullptr || count <= 0) return;
  std::lock_guard lock(fifo_mutex_);
  fifo_.Append(bytes, count);
}

void AudioPcmPlayer::play_pcm(void* user, uint8_t* destination, int32_t bytes) {
  auto* player = static_cast<AudioPcmPlayer*>(user);
  if (player == nullptr || player->destroyed_.load(std::memory_order_acquire)) return;
  player->AudioPlay(destination, bytes);
}

void AudioPcmPlayer::AudioPlay(uint8_t* destination, int32_t bytes) {
  if (destination == nullptr || bytes <= 0) return;
  last_pull_bytes_ = bytes;
  std::lock_guard lock(fifo_mutex_);
  // Underrun gives silence, never repeated data.
  std::memset(destination, 0, static_cast<size_t>(bytes));
  const int64_t available = std::min<int64_t>(bytes, fifo_.Count());
  if (available > 0) {
    std::memcpy(destination, fifo_.Data(), static_cast<size_t>(available));
    fifo_.Remove(0, available);
  }
  if (clear_requested_.exchange(false)) {
    fifo_.Clear();
    fifo_bytes_ = 0;
  } else {
    fifo_bytes_ = fifo_.Count();
  }
}

void AudioPcmPlayer::AudioPlaySimulator() {
  int64_t start = XTime::GetCurrentTimeMillis();
  std::unique_lock trim_lock(trim_mutex_);
  while (trim_running_) {
    if (XTime::GetCurrentTimeMillis() - start < kTrimIntervalMs) {
      trim_wake_.wait_for(trim_lock, kTrimSleep, [this] { return !trim_running_; });
      continue;
    }
    trim_lock.unlock();
    if (running_) {
      int32_t rate = 0;
      int32_t channels = 0;
      {
        std::lock_guard lock(resampler_mutex_);
        rate = output_params_.sample_rate;
        channels = output_params_.channels;
      }
      std::lock_guard lock(fifo_mutex_);
      const int64_t frame_bytes = int64_t{kDeviceBytesPerSample} * channels;
      const int64_t buffered = frame_bytes >= 1 ? fifo_.Count() / frame_bytes : 0;
      const auto allowed = static_cast<int64_t>(static_cast<double>(rate) * cache_time_ms_.load() / 1000.0);
      if (buffered > allowed) {
        const int64_t excess = fifo_.Count() - allowed * frame_bytes;
        if (excess > 0) {
          fifo_.Remove(0, excess);  // the oldest bytes go, the newest stay
        } else {
          fifo_.Clear();
        }
      }
    }
    start += kTrimIntervalMs;  // a fixed 3-second grid
    trim_lock.lock();
  }
}

int64_t AudioPcmPlayer::fifoLength() {
  std::lock_guard lock(fifo_mutex_);
  return fifo_.Count();
}

LM_AudioParams AudioPcmPlayer::outputParams() {
  std::lock_guard lock(resampler_mutex_);
  return output_params_;
}

void AudioPcmPlayer::output_changed(void*) {
  std::lock_guard registry_lock(registerMux);
  for (AudioPcmPlayer* player : players) {
    std::lock_guard lock(player->player_mutex_);
    if (!player->destroyed_.load(std::memory_order_acquire) && player->opened_) {
      player->ResetAudioPlayerLocked();
    }
  }
}
