#include "av/av_media_stream_player.h"

#include <algorithm>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include "base/log_msg.h"

AVMediaStreamPlayer::AVMediaStreamPlayer()
    : videoDecoder_(std::make_unique<AVMediaDecode>(AVMediaDecodeVideo)) {}

AVMediaStreamPlayer::~AVMediaStreamPlayer() { close(); }

void AVMediaStreamPlayer::close() {
  videoDecoder_->close();
  for (auto& [track, decoder] : audioDecoders_) decoder->close();
  pendingAudioFrames_.clear();
}

void AVMediaStreamPlayer::setHardwareDecodeEnabled(bool enabled) {
  videoDecoder_->setHardwareDecodeEnabled(enabled);
}

void AVMediaStreamPlayer::setD3D11Device(void* device) { videoDecoder_->setD3D11Device(device); }

void AVMediaStreamPlayer::setGpuPriority(int priority) { videoDecoder_->setGpuPriority(priority); }

bool AVMediaStreamPlayer::switchSoftwareFrames() { return videoDecoder_->switchSoftwareFrames(); }

AVMediaError AVMediaStreamPlayer::takeError() {
  AVMediaError first = videoDecoder_->takeError();
  for (auto& [track, decoder] : audioDecoders_) {
    const AVMediaError error = decoder->takeError();
    if (first == kAVMediaErrorNone) first = error;
  }
  return first;
}

bool AVMediaStreamPlayer::takeVideoFrame(AVMediaDecodedVideoFrame* frame) {
  return frame != nullptr && videoDecoder_->takeVideoFrame(frame);
}

bool AVMediaStreamPlayer::takeAudioFrame(AVMediaDecodedAudioFrame* frame) {
  if (frame == nullptr) return false;
  if (!pendingAudioFrames_.empty()) {
    *frame = std::move(pendingAudioFrames_.front());
    pendingAudioFrames_.pop_front();
    return true;
  }
  for (auto& [track, decoder] : audioDecoders_) {
    if (decoder->takeAudioFrame(frame)) {
      frame->track = track;
      return true;
    }
  }
  return false;
}

bool AVMediaStreamPlayer::releaseVideoFrame(const AVMediaDecodedVideoFrame& frame) {
  return videoDecoder_->releaseVideoFrame(frame);
}

void AVMediaStreamPlayer::setVideoCodecID(int codecId) { videoDecoder_->setCodecID(codecId); }

void AVMediaStreamPlayer::setAudioCodecID(int codecId) {
  audioCodecId_ = codecId;
  for (auto& [track, decoder] : audioDecoders_) decoder->setCodecID(codecId);
}

void AVMediaStreamPlayer::setAudioFormat(int format) {
  audioFormat_ = format;
  for (auto& [track, decoder] : audioDecoders_) decoder->setAudioFormat(format);
}

void AVMediaStreamPlayer::setAudioSampleRate(int sampleRate) {
  audioSampleRate_ = sampleRate;
  for (auto& [track, decoder] : audioDecoders_) decoder->setAudioSampleRate(sampleRate);
}

void AVMediaStreamPlayer::setAudioChannels(int channels) {
  audioChannels_ = channels;
  for (auto& [track, decoder] : audioDecoders_) decoder->setAudioChannels(channels);
}

bool AVMediaStreamPlayer::pushVideoInput(const AVMediaVideoInput& input) {
  return videoDecoder_->sendVideoInput(input);
}

bool AVMediaStreamPlayer::pushAudioInput(const AVMediaAudioInput& input) {
  if (input.data.isEmpty()) {
    closeAudioTrack(input.track);
    return true;
  }
  if (audioCodecId_ == 0) return pushRawAudioInput(input);
  auto found = audioDecoders_.find(input.track);
  if (found == audioDecoders_.end()) {
    auto decoder = std::make_unique<AVMediaDecode>(AVMediaDecodeAudio);
    decoder->setCodecID(audioCodecId_);
    decoder->setAudioFormat(audioFormat_);
    decoder->setAudioSampleRate(audioSampleRate_);
    decoder->setAudioChannels(audioChannels_);
    found = audioDecoders_.emplace(input.track, std::move(decoder)).first;
  }
  return found->second->sendAudioInput(input);
}

bool AVMediaStreamPlayer::pushRawAudioInput(const AVMediaAudioInput& input) {
  const auto format = static_cast<AVSampleFormat>(audioFormat_);
  const int bytesPerSample = audioFormat_ < 0 ? 0 : av_get_bytes_per_sample(format);
  if (bytesPerSample < 1 || audioSampleRate_ < 1 || audioChannels_ < 1) {
    LOG(ERROR) << "AVMediaStreamPlayer raw audio format is invalid, format: " << audioFormat_
               << ", sampleRate: " << audioSampleRate_ << ", channels: " << audioChannels_;
    return false;
  }
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const long long frameBytes = static_cast<long long>(audioChannels_) * bytesPerSample;
  const long long samples = input.data.size() / frameBytes;
  AVMediaDecodedAudioFrame frame;
  if (planar) {
    if (audioChannels_ > static_cast<int>(frame.planes.size())) {
      LOG(ERROR) << "AVMediaStreamPlayer raw planar audio has too many channels: "
                 << audioChannels_;
      return false;
    }
    if (samples < 1) {
      LOG(ERROR) << "AVMediaStreamPlayer raw planar audio has no complete samples, size: "
                 << input.data.size() << ", frameBytes: " << frameBytes;
      return false;
    }
  } else if (samples < 1) {
    LOG(ERROR) << "AVMediaStreamPlayer raw audio has no complete samples, size: "
               << input.data.size() << ", frameBytes: " << frameBytes;
    return false;
  }
  frame.track = input.track;
  frame.raw = input.data;
  frame.format = audioFormat_;
  frame.sampleRate = audioSampleRate_;
  frame.channels = audioChannels_;
  frame.samples = static_cast<int>(samples);
  frame.pts = input.timestamp;
  if (planar) {
    // Each plane gets its own array, so copies of the frame keep valid plane pointers.
    const qsizetype planeBytes = static_cast<qsizetype>(samples) * bytesPerSample;
    for (int channel = 0; channel < audioChannels_; ++channel) {
      frame.planeBytes[channel] = input.data.mid(channel * planeBytes, planeBytes);
      frame.lineSizes[channel] = static_cast<int>(planeBytes);
    }
  } else {
    const qsizetype used = static_cast<qsizetype>(samples * frameBytes);
    frame.planeBytes[0] = used == input.data.size() ? input.data : input.data.first(used);
    frame.lineSizes[0] = static_cast<int>(used);
  }
  frame.repointPlanes();
  pendingAudioFrames_.push_back(std::move(frame));
  return true;
}

void AVMediaStreamPlayer::closeAudioTrack(int track) {
  audioDecoders_.erase(track);
  std::erase_if(pendingAudioFrames_,
                [track](const AVMediaDecodedAudioFrame& frame) { return frame.track == track; });
}

std::int64_t AVMediaStreamPlayer::videoCacheSize() const { return videoDecoder_->cacheSize(); }

std::int64_t AVMediaStreamPlayer::videoCacheCount() const { return videoDecoder_->cacheCount(); }

std::int64_t AVMediaStreamPlayer::audioCacheSize() const {
  std::int64_t total = 0;
  for (const auto& [track, decoder] : audioDecoders_) total += decoder->cacheSize();
  for (const auto& frame : pendingAudioFrames_) total += frame.raw.size();
  return total;
}

void AVMediaStreamPlayer::getDecoderTimeouts(std::vector<AVMediaDecoderTimeoutStatus>* out) const {
  if (out == nullptr) return;
  out->clear();
  AVMediaDecoderTimeoutStatus status;
  if (videoDecoder_->getTimeout(&status.info)) out->push_back(status);
  for (const auto& [track, decoder] : audioDecoders_) {
    AVMediaDecoderTimeoutStatus audio{1, track, {}};
    if (decoder->getTimeout(&audio.info)) out->push_back(audio);
  }
}

void AVMediaStreamPlayer::getDecoderErrors(std::vector<AVMediaDecoderErrorStatus>* out) const {
  if (out == nullptr) return;
  out->clear();
  std::vector<LM_DecoderErrorInfo> table;
  videoDecoder_->getErrorTable(&table);
  for (const auto& row : table) out->push_back({0, -1, row});
  for (const auto& [track, decoder] : audioDecoders_) {
    table.clear();
    decoder->getErrorTable(&table);
    for (const auto& row : table) out->push_back({1, track, row});
  }
}

AVMediaDecode* AVMediaStreamPlayer::decoderFor(int mediaType, int track) const {
  if (mediaType == 0) return videoDecoder_.get();
  if (mediaType != 1) return nullptr;
  const auto found = audioDecoders_.find(track);
  return found == audioDecoders_.end() ? nullptr : found->second.get();
}

bool AVMediaStreamPlayer::testDecoderTimeout(int mediaType, int track, int stage,
                                             long long durationMs) {
  AVMediaDecode* decoder = decoderFor(mediaType, track);
  return decoder != nullptr && decoder->testTimeout(stage, durationMs);
}

bool AVMediaStreamPlayer::testDecoderError(int mediaType, int track, int stage, int error,
                                           int count) {
  AVMediaDecode* decoder = decoderFor(mediaType, track);
  return decoder != nullptr && decoder->testDecodeError(stage, error, count);
}
