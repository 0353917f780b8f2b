#include "av/av_media_audio_player.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "base/log_msg.h"

namespace {

constexpr int kCallbackSamples = 480;  // 10 ms per render callback
constexpr int kCacheTimeMs = 100;
constexpr int kAudioOnlyCacheTimeMs = 300;
constexpr std::int64_t kMaxDeviceQueueBytes = 500000;

}  // namespace

AVMediaAudioPlayer::~AVMediaAudioPlayer() { close(); }

void AVMediaAudioPlayer::setAudioChannels(int channels) {
  if (channels != audioChannels_) {
    releaseAudioPlayer();
    for (auto& [number, track] : tracks_) releaseTrack(&track);
  }
  audioChannels_ = channels;
}

void AVMediaAudioPlayer::setVolumeSuffix(float value) {
  volumeSuffix_ = value;
  suffixMute_ = false;
}

int AVMediaAudioPlayer::outputChannels() const {
  if (audioChannels_ > 0) return audioChannels_;
  for (const auto& [number, track] : tracks_) {
    if (track.output.channels > 0) return track.output.channels;
  }
  return 2;
}

int AVMediaAudioPlayer::outputChannels(const AVMediaDecodedAudioFrame& frame) const {
  if (audioChannels_ > 0) return audioChannels_;
  return frame.channels > 0 ? frame.channels : 2;
}

bool AVMediaAudioPlayer::openTrack(int track) {
  tracks_.try_emplace(track);
  return true;
}

void AVMediaAudioPlayer::closeTrack(int track) {
  const auto found = tracks_.find(track);
  if (found == tracks_.end()) return;
  releaseTrack(&found->second);
  tracks_.erase(found);
}

bool AVMediaAudioPlayer::ensureTrack(int number, const AVMediaDecodedAudioFrame& frame) {
  AVMediaAudioPlayerTrack& track = tracks_[number];
  const bool reusable = track.open && track.input.sample_rate == frame.sampleRate &&
                        track.input.channels == frame.channels &&
                        track.input.sample_format == frame.format &&
                        track.output.channels == outputChannels(frame);
  return reusable || reopenTrack(&track, frame);
}

bool AVMediaAudioPlayer::reopenTrack(AVMediaAudioPlayerTrack* track,
                                     const AVMediaDecodedAudioFrame& frame) {
  releaseTrack(track);
  track->input = {frame.sampleRate, frame.channels, -1, frame.format};
  track->output = {kOutputSampleRate, outputChannels(frame), -1, kOutputFormat};
  track->resampler = Resampler_Create();
  if (track->resampler == nullptr) {
    setError(59);
    LOG(ERROR) << "AVMediaAudioPlayer Resampler_Create failed, sampleRate: " << frame.sampleRate
               << ", channels: " << frame.channels << ", format: " << frame.format;
    return false;
  }
  const int result = Resampler_Open(track->resampler, &track->input, &track->output);
  if (result != 0) {
    setError(60);
    LOG(ERROR) << "AVMediaAudioPlayer Resampler_Open failed, result: " << result
               << ", sampleRate: " << frame.sampleRate << ", channels: " << frame.channels
               << ", format: " << frame.format;
    releaseTrack(track);
    return false;
  }
  track->open = true;
  return true;
}

void AVMediaAudioPlayer::releaseTrack(AVMediaAudioPlayerTrack* track) {
  if (track->resampler != nullptr) Resampler_Release(track->resampler);
  track->resampler = nullptr;
  track->cache.clear();
  track->open = false;
}

bool AVMediaAudioPlayer::pushFrame(const AVMediaDecodedAudioFrame& frame) {
  if (frame.samples <= 0 || frame.sampleRate <= 0 || frame.channels <= 0) {
    setError(58);
    LOG(ERROR) << "AVMediaAudioPlayer frame metadata is invalid, samples: " << frame.samples
               << ", sampleRate: " << frame.sampleRate << ", channels: " << frame.channels
               << ", format: " << frame.format << ", track: " << frame.track;
    return false;
  }
  if (!ensureTrack(frame.track, frame)) {
    LOG(ERROR) << "AVMediaAudioPlayer ensure track failed, track: " << frame.track;
    return false;
  }
  AVMediaAudioPlayerTrack& track = tracks_[frame.track];
  if (track.resampler == nullptr) {
    setError(59);
    LOG(ERROR) << "AVMediaAudioPlayer track resampler is unavailable, track: " << frame.track;
    return false;
  }
  if (frame.planes[0] == nullptr) {
    setError(58);
    LOG(ERROR) << "AVMediaAudioPlayer frame data is null, track: " << frame.track;
    return false;
  }
  auto planes = frame.planes;
  Resampler_Push(track.resampler, planes.data(), frame.samples);
  const ResamplerOutput* output =
      Resampler_Get(track.resampler, std::numeric_limits<std::int32_t>::max());
  if (output == nullptr) {
    setError(61);
    LOG(ERROR) << "AVMediaAudioPlayer Resampler_Get failed, track: " << frame.track
               << ", samples: " << frame.samples;
    return false;
  }
  if (output->bytes > 0 && output->planes[0] != nullptr) {
    track.cache.append(reinterpret_cast<const char*>(output->planes[0]), output->bytes);
  }
  Resampler_Pop(track.resampler, output->samples);
  return true;
}

bool AVMediaAudioPlayer::ensureAudioPlayer() {
  if (device_ != nullptr) return true;
  const int channels = outputChannels();
  device_ = AudioPlayer_Create(2);
  if (device_ == nullptr) {
    setError(63);
    LOG(ERROR) << "AVMediaAudioPlayer AudioPlayer_Create failed, channels: " << channels;
    return false;
  }
  AudioPlayer_SetCallbackSamples(device_, kCallbackSamples);
  AudioPlayer_SetCacheTime(device_, kCacheTimeMs);
  const LM_AudioParams params{kOutputSampleRate, channels, -1, kOutputFormat};
  AudioPlayer_Open(device_, nullptr, &params);
  AudioPlayer_Run(device_);
  longCache_ = false;
  return true;
}

void AVMediaAudioPlayer::releaseAudioPlayer() {
  if (device_ != nullptr) AudioPlayer_Release(device_);
  device_ = nullptr;
  deviceQueuedBytes_ = 0;
}

QByteArray AVMediaAudioPlayer::mixTracks(int* usedPrimary, int* usedSecondary) const {
  *usedPrimary = 0;
  *usedSecondary = 0;
  const auto primary = tracks_.find(0);
  const auto secondary = tracks_.find(1);
  const QByteArray empty;
  const QByteArray& a = primary != tracks_.end() ? primary->second.cache : empty;
  const QByteArray& b = secondary != tracks_.end() ? secondary->second.cache : empty;
  qsizetype length = 0;
  if (primary != tracks_.end()) {
    length = a.size();
  } else if (secondary != tracks_.end()) {
    length = b.size();
  }
  length -= length % 2;
  if (length == 0) return {};
  const qsizetype fromA = std::min(length, a.size());
  const qsizetype fromB = std::min(length, b.size());
  QByteArray mixed(length, Qt::Uninitialized);
  for (qsizetype at = 0; at < length; at += 2) {
    std::int16_t sampleA = 0;
    std::int16_t sampleB = 0;
    if (at + 1 < fromA) std::memcpy(&sampleA, a.constData() + at, 2);
    if (at + 1 < fromB) std::memcpy(&sampleB, b.constData() + at, 2);
    const auto sum = static_cast<std::int16_t>(
        std::clamp<std::int32_t>(std::int32_t{sampleA} + sampleB, -32767, 32767));
    std::memcpy(mixed.data() + at, &sum, 2);
  }
  *usedPrimary = static_cast<int>(fromA);
  *usedSecondary = static_cast<int>(fromB);
  return mixed;
}

bool AVMediaAudioPlayer::pump(bool audioOnly, AVMediaAudioPlayerOutputFrame* out) {
  if (out != nullptr) {
    out->mixed.clear();
    out->output.clear();
  }
  if (tracks_.empty()) return true;
  if (!ensureAudioPlayer()) return false;
  if (holding_) return true;
  if (flushRequested_) {
    for (auto& [number, track] : tracks_) track.cache.clear();
    flushRequested_ = false;
  }
  int usedPrimary = 0;
  int usedSecondary = 0;
  const QByteArray mixed = mixTracks(&usedPrimary, &usedSecondary);
  if (mixed.isEmpty()) return true;
  const float gain = suffixMute_ ? 0.0f : volumeSuffix_ * volumePrefix_;
  QByteArray output(mixed.size(), Qt::Uninitialized);
  AudioVolume_Mixer(reinterpret_cast<std::uint8_t*>(output.data()),
                    reinterpret_cast<const std::uint8_t*>(mixed.constData()),
                    static_cast<std::int32_t>(mixed.size()), kOutputFormat, gain, lastGain_);
  lastGain_ = gain;
  if (audioOnly && !longCache_) {
    AudioPlayer_SetCacheTime(device_, kAudioOnlyCacheTimeMs);
    longCache_ = true;
  }
  AudioPlayer_Write(device_, reinterpret_cast<const std::uint8_t*>(output.constData()),
                    static_cast<std::int32_t>(output.size()));
  deviceQueuedBytes_ = AudioPlayer_BytesFree(device_);
  if (deviceQueuedBytes_ > kMaxDeviceQueueBytes) AudioPlayer_Clear(device_);
  for (const auto& [number, used] : {std::pair{0, usedPrimary}, std::pair{1, usedSecondary}}) {
    if (auto found = tracks_.find(number); found != tracks_.end()) {
      found->second.cache.remove(0, used);
    }
  }
  if (out != nullptr) {
    out->mixed = mixed;
    out->output = output;
    out->channels = outputChannels();
    out->sampleFormat = kOutputFormat;
    out->sampleRate = kOutputSampleRate;
  }
  return true;
}

void AVMediaAudioPlayer::clearAudioCache() {
  holding_ = false;
  flushRequested_ = true;
}

std::int64_t AVMediaAudioPlayer::cacheSize() const {
  std::int64_t total = std::max<std::int64_t>(deviceQueuedBytes_, 0);
  for (const auto& [number, track] : tracks_) total += track.cache.size();
  return total;
}

AVMediaError AVMediaAudioPlayer::takeError() { return std::exchange(error_, kAVMediaErrorNone); }

void AVMediaAudioPlayer::setError(AVMediaError error) {
  if (error_ == kAVMediaErrorNone) error_ = error;
}

void AVMediaAudioPlayer::close() {
  for (auto& [number, track] : tracks_) releaseTrack(&track);
  tracks_.clear();
  releaseAudioPlayer();
  holding_ = true;
  flushRequested_ = false;
  lastGain_ = 0.0f;
  error_ = kAVMediaErrorNone;
}
