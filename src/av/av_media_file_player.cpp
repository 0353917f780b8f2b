#include "av/av_media_file_player.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "base/log_msg.h"
#include "vidora/vidora_decoder_url.h"

namespace {

constexpr int kVideo = 0;
constexpr int kAudio = 1;
constexpr int kOutputRate = 48000;
constexpr int kOutputBytesPerSample = 4;  // 16-bit stereo
constexpr int kBlockBytes = 3840;         // 20 ms
constexpr std::int64_t kBlockNs = 20'000'000;
constexpr std::int64_t kLateMs = 120;
constexpr int kDropRounds = 17;
constexpr int kMaxPcmCacheMs = 50;
constexpr std::int64_t kMediaInfoIntervalNs = 1'000'000'000;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

AVMediaFilePlayer::AVMediaFilePlayer(QObject* parent) : QObject(parent) {}

AVMediaFilePlayer::~AVMediaFilePlayer() { close(); }

void AVMediaFilePlayer::setError(AVMediaError error) {
  AVMediaError none = kAVMediaErrorNone;
  error_.compare_exchange_strong(none, error);
}

AVMediaError AVMediaFilePlayer::takeError() { return error_.exchange(kAVMediaErrorNone); }

void AVMediaFilePlayer::resetPlayback() {
  opening_.store(false);
  opened_.store(false);
  openEventPending_.store(false);
  openDispatched_ = false;
  duration_.store(0);
  clearPendingFrames();
  if (decoder_ != nullptr) Decoder_Close(decoder_);
  releaseAudioResampler();
  playState_.store(Stopped);
  seekPosition_ = 0;
  resetFrameTimeline(0);
  nextAudioOutputTime_ = 0;
  audioMasterClock_ = 0;
  lastMediaInfoNs_ = 0;
}

bool AVMediaFilePlayer::open(const QString& url) {
  resetPlayback();
  error_.store(kAVMediaErrorNone);
  url_ = url;
  urlBytes_ = url.toLocal8Bit();
  if (urlBytes_.isEmpty()) {
    setError(1);
    LOG(ERROR) << "AVMediaFilePlayer open failed: url is empty";
    return false;
  }
  if (decoder_ == nullptr) {
    decoder_ = Decoder_Create();
    if (decoder_ == nullptr) {
      setError(1);
      LOG(ERROR) << "AVMediaFilePlayer Decoder_Create failed";
      return false;
    }
  }
  Decoder_SetInterruptCallback(decoder_, &AVMediaFilePlayer::decoderInterruptCallback, this);
  LM_DecoderUrlParams params{};
  params.url = urlBytes_.constData();
  params.options = "extension_picky 0; force_seek";
  params.hardwareDecodeEnabled = hardwareDecodeEnabled_ ? 1 : 0;
  params.softwareFrames = softwareFrames_.load() ? 1 : 0;
  params.openCallback = &AVMediaFilePlayer::decoderOpenCallback;
  params.user = this;
  params.gpuPriority = hardwareDecodeEnabled_ ? gpuPriority_ : 0;
  playState_.store(Playing);
  opening_.store(true);
  const int result = Decoder_OpenUrl(decoder_, &params);
  if (result == 0) return true;
  opening_.store(false);
  setError(1);
  playState_.store(Stopped);
  LOG(ERROR) << "AVMediaFilePlayer Decoder_OpenUrl failed: " << result;
  return false;
}

void AVMediaFilePlayer::decoderOpenCallback(int result, const char* message,
                                            LM_DecoderOpenContext* context, void* user) {
  static_cast<AVMediaFilePlayer*>(user)->handleDecoderOpen(result, message, context);
}

void AVMediaFilePlayer::decoderInterruptCallback(LM_Decoder* decoder, int code, char* text,
                                                 void* user) {
  auto* player = static_cast<AVMediaFilePlayer*>(user);
  if (player == nullptr || decoder != player->decoder_) return;
  LOG(ERROR) << "AVMediaFilePlayer decoder interrupted, error: " << code
             << ", info: " << (text != nullptr ? text : "");
}

// On the library's open thread: only atomics are touched.
void AVMediaFilePlayer::handleDecoderOpen(int result, const char* text,
                                          const LM_DecoderOpenContext* context) {
  if (!opening_.exchange(false)) return;  // closed, stopped or reopened meanwhile
  opened_.store(result == 0);
  duration_.store(context != nullptr ? context->durationMs : 0);
  if (result == 0) {
    openEventPending_.store(true);
    return;
  }
  setError(1);
  playState_.store(Stopped);
  LOG(ERROR) << "AVMediaFilePlayer open failed: " << (text != nullptr ? text : "")
             << ", state: " << result;
}

void AVMediaFilePlayer::dispatchOpenEvent() {
  if (!openEventPending_.exchange(false)) return;
  if (hardwareDecodeEnabled_ && softwareFrames_.load()) switchSoftwareFrames();
  lastMediaInfoNs_ = nowNs();
  openDispatched_ = true;
  emit mediaOpened(url_);
  emit mediaInfoUpdated(std::max<std::int64_t>(duration_.load(), 0),
                        std::max<std::int64_t>(position(), 0), playState_.load());
}

void AVMediaFilePlayer::update() {
  dispatchOpenEvent();
  if (playState_.load() == Playing && opened_.load() && openDispatched_ && decoder_ != nullptr) {
    updateAudioFrames();
    updateVideoFrames();
    updateEofState();
  }
  updateMediaInfoEvent();
}

void AVMediaFilePlayer::updateEofState() {
  if (!ended_[kVideo] || !ended_[kAudio] || !pcm_.isEmpty() || !readyVideo_.empty() ||
      !readyAudio_.empty() || finished_) {
    return;
  }
  playState_.store(Stopped);
  finished_ = true;
  emit mediaInfoUpdated(std::max<std::int64_t>(duration_.load(), 0),
                        std::max<std::int64_t>(playbackPosition(), 0), Stopped);
  emit playFinished();
}

void AVMediaFilePlayer::updateMediaInfoEvent() {
  if (!opened_.load() || !openDispatched_ || playState_.load() == Stopped) return;
  const std::int64_t now = nowNs();
  if (lastMediaInfoNs_ == 0) {
    lastMediaInfoNs_ = now;
    return;
  }
  if (now - lastMediaInfoNs_ < kMediaInfoIntervalNs) return;
  lastMediaInfoNs_ = now;
  emit mediaInfoUpdated(std::max<std::int64_t>(duration_.load(), 0),
                        std::max<std::int64_t>(position(), 0), playState_.load());
}

bool AVMediaFilePlayer::ensurePendingFrame(int stream) {
  Pending& pending = pending_[static_cast<std::size_t>(stream)];
  if (ended_[static_cast<std::size_t>(stream)]) return false;
  if (pending.frame != nullptr) return true;
  LM_DecoderFrame* frame = nullptr;
  std::int64_t timestamp = 0;
  const int result = Decoder_TryGrabFrame(decoder_, static_cast<std::uint32_t>(stream), &frame,
                                          &timestamp);
  if (result == 0) return false;
  if (result == 2) {
    ended_[static_cast<std::size_t>(stream)] = true;
    return false;
  }
  if (result == 1 && frame != nullptr) {
    LM_DecoderFrameInfo info{};
    const int infoResult = Decoder_GetFrameInfo(frame, &info);
    if (infoResult != 0) {
      setError(stream == kVideo ? 7 : 56);
      LOG(ERROR) << "AVMediaFilePlayer Decoder_GetFrameInfo failed, result: " << infoResult
                 << ", mediaType: " << stream;
      Decoder_FrameRelease(&frame);
      return false;
    }
    // The first frame after an open or seek fixes where the library's times start.
    if (!timeOffsetKnown_) {
      timeOffset_ = info.timestamp - basePosition_;
      timeOffsetKnown_ = true;
    }
    pending.frame = frame;
    pending.info = info;
    pending.time = info.timestamp - timeOffset_;
    return true;
  }
  setError(stream == kVideo ? 6 : 55);
  LOG(ERROR) << "AVMediaFilePlayer Decoder_TryGrabFrame failed, result: " << result
             << ", decoderError: " << Decoder_GetLastError(decoder_) << ", mediaType: " << stream;
  if (frame != nullptr) Decoder_FrameRelease(&frame);
  return false;
}

bool AVMediaFilePlayer::ensureAudioResampler() {
  const LM_DecoderFrameInfo& info = pending_[kAudio].info;
  if (info.sampleRate <= 0 || info.channels <= 0) {
    setError(57);
    LOG(ERROR) << "AVMediaFilePlayer audio frame metadata is invalid, sampleRate: "
               << info.sampleRate << ", channels: " << info.channels << ", format: " << info.format;
    return false;
  }
  if (resampler_ != nullptr && resamplerInput_.sample_rate == info.sampleRate &&
      resamplerInput_.channels == info.channels && resamplerInput_.sample_format == info.format) {
    return true;
  }
  releaseAudioResampler();
  resampler_ = Resampler_Create();
  if (resampler_ == nullptr) {
    setError(59);
    LOG(ERROR) << "AVMediaFilePlayer Resampler_Create failed";
    return false;
  }
  resamplerInput_ = {info.sampleRate, info.channels, -1, info.format};
  LM_AudioParams output{kOutputRate, 2, -1, 1};
  const int result = Resampler_Open(resampler_, &resamplerInput_, &output);
  if (result != 0) {
    setError(60);
    LOG(ERROR) << "AVMediaFilePlayer audio resampler open failed, result: " << result;
    releaseAudioResampler();
    return false;
  }
  return true;
}

void AVMediaFilePlayer::releaseAudioResampler() {
  if (resampler_ != nullptr) Resampler_Release(resampler_);
  resampler_ = nullptr;
  resamplerInput_ = {0, 0, -1, 0};
}

bool AVMediaFilePlayer::resamplePendingAudioFrame() {
  LM_DecoderFrameInfo& info = pending_[kAudio].info;
  if (pending_[kAudio].frame == nullptr || info.samples <= 0 || info.data[0] == nullptr) {
    setError(57);
    LOG(ERROR) << "AVMediaFilePlayer pending audio frame is invalid, samples: " << info.samples;
    return false;
  }
  if (!ensureAudioResampler()) return false;
  Resampler_Push(resampler_, info.data, info.samples);
  ResamplerOutput* out = Resampler_Get(resampler_, INT_MAX);
  if (out == nullptr) {
    setError(61);
    LOG(ERROR) << "AVMediaFilePlayer Resampler_Get failed, samples: " << info.samples;
    return false;
  }
  TempoOutput* tempo = Resampler_Tempo(resampler_, out->planes[0], out->samples, 1.0f);
  if (tempo != nullptr && tempo->bytes > 0 && tempo->data != nullptr) {
    pcm_.append(reinterpret_cast<const char*>(tempo->data), tempo->bytes);
  }
  Resampler_Pop(resampler_, out->samples);
  return true;
}

void AVMediaFilePlayer::updateAudioFrames() {
  while (static_cast<std::int64_t>(pcm_.size()) * 1000 / kOutputBytesPerSample / kOutputRate <=
         kMaxPcmCacheMs) {
    if (!ensurePendingFrame(kAudio)) break;
    Pending& pending = pending_[kAudio];
    if (!audioOutputStarted_) {
      nextAudioOutputTime_ = pending.time;
      audioMasterClock_ = pending.time;
      audioOutputStarted_ = true;
      blockClockStarted_ = false;
    }
    const bool resampled = resamplePendingAudioFrame();
    Decoder_FrameRelease(&pending.frame);
    pending = Pending{};
    if (!resampled) {
      ended_[kAudio] = true;  // this file's audio ends here
      break;
    }
  }
  queueDueAudioFrames();
}

void AVMediaFilePlayer::queueDueAudioFrames() {
  if (!audioOutputStarted_ || !readyAudio_.empty()) return;
  const std::int64_t now = nowNs();
  if (blockClockStarted_ && now < nextBlockDueNs_) return;
  if (!blockClockStarted_) {
    blockClockStarted_ = true;
    nextBlockDueNs_ = now;
  }
  const int bytes = static_cast<int>(std::min<qsizetype>(kBlockBytes, pcm_.size())) /
                    kOutputBytesPerSample * kOutputBytesPerSample;
  if (bytes == kBlockBytes || (ended_[kAudio] && bytes > 0)) {
    AVMediaDecodedAudioFrame block;
    block.track = 0;
    block.format = 1;
    block.sampleRate = kOutputRate;
    block.channels = 2;
    block.samples = bytes / kOutputBytesPerSample;
    block.lineSizes[0] = bytes;
    block.planeBytes[0] = pcm_.left(bytes);
    block.pts = nextAudioOutputTime_;
    readyAudio_.push_back(std::move(block));
    pcm_.remove(0, bytes);
    nextAudioOutputTime_ += bytes / kOutputBytesPerSample / (kOutputRate / 1000);
    // A late block restarts the cadence from now; nothing is caught up.
    nextBlockDueNs_ = now < nextBlockDueNs_ + kBlockNs ? nextBlockDueNs_ + kBlockNs : now + kBlockNs;
  } else {
    nextBlockDueNs_ = now + kBlockNs;
  }
}

void AVMediaFilePlayer::updateVideoFrames() {
  if (!readyVideo_.empty()) return;
  // Video waits for the first audio, unless there is none left.
  if (!audioOutputStarted_ && !audioPlaybackComplete()) return;
  if (!ensurePendingFrame(kVideo)) return;
  for (int round = 1; round <= kDropRounds; ++round) {
    Pending& pending = pending_[kVideo];
    const std::int64_t master = videoMasterPosition();
    if (master < pending.time) return;
    if (master - pending.time <= kLateMs) {
      LM_DecoderNativeFrameInfo native{};
      native.size = sizeof(native);
      const int result = Decoder_GetNativeFrameInfo(pending.frame, &native);
      if (result != 0) {
        setError(7);
        LOG(ERROR) << "AVMediaFilePlayer Decoder_GetNativeFrameInfo failed, result: " << result;
        Decoder_FrameRelease(&pending.frame);
        pending = Pending{};
        return;
      }
      AVMediaDecodedVideoFrame frame;
      frame.source = 1;
      frame.nativeFrame = pending.frame;
      frame.nativeKind = native.kind;
      frame.nativePixelFormat = native.format;
      frame.nativeHandle = native.handle;
      frame.pixelFormat = pending.info.format;
      frame.width = pending.info.width;
      frame.height = pending.info.height;
      for (std::size_t i = 0; i < frame.lineSizes.size(); ++i) {
        frame.lineSizes[i] = pending.info.linesize[i];
        frame.planes[i] = pending.info.data[i];
      }
      frame.pts = pending.time;
      readyVideo_.push_back(frame);
      pending = Pending{};  // held by the library until releaseVideoFrame
      return;
    }
    if (round == kDropRounds) return;
    ++droppedVideoFrames_;
    Decoder_FrameRelease(&pending.frame);
    pending = Pending{};
    if (!ensurePendingFrame(kVideo)) return;
  }
}

std::int64_t AVMediaFilePlayer::audioMasterPosition() const {
  return audioOutputStarted_ ? audioMasterClock_ : basePosition_;
}

bool AVMediaFilePlayer::audioPlaybackComplete() const {
  return ended_[kAudio] && pending_[kAudio].frame == nullptr && pcm_.isEmpty() &&
         readyAudio_.empty();
}

std::int64_t AVMediaFilePlayer::videoMasterPosition() {
  if (!audioPlaybackComplete()) {
    tailClockActive_ = false;
    return audioMasterPosition();
  }
  if (!tailClockActive_) {
    tailClockActive_ = true;
    tailClockBase_ = audioMasterPosition();
    tailClockStartNs_ = playState_.load() == Paused ? 0 : nowNs();
  }
  if (tailClockStartNs_ == 0) return tailClockBase_;
  return tailClockBase_ + std::max<std::int64_t>((nowNs() - tailClockStartNs_) / 1'000'000, 0);
}

std::int64_t AVMediaFilePlayer::position() const {
  if (tailClockActive_) {
    if (tailClockStartNs_ == 0) return tailClockBase_;
    return tailClockBase_ + std::max<std::int64_t>((nowNs() - tailClockStartNs_) / 1'000'000, 0);
  }
  return audioMasterPosition();
}

void AVMediaFilePlayer::pauseVideoTailClock() {
  if (!tailClockActive_ || tailClockStartNs_ == 0) return;
  tailClockBase_ += std::max<std::int64_t>((nowNs() - tailClockStartNs_) / 1'000'000, 0);
  tailClockStartNs_ = 0;
}

void AVMediaFilePlayer::resumeVideoTailClock() {
  if (tailClockActive_ && tailClockStartNs_ == 0) tailClockStartNs_ = nowNs();
}

bool AVMediaFilePlayer::takeVideoFrame(AVMediaDecodedVideoFrame* frame) {
  if (frame == nullptr || readyVideo_.empty()) return false;
  *frame = readyVideo_.front();
  readyVideo_.pop_front();
  return true;
}

bool AVMediaFilePlayer::takeAudioFrame(AVMediaDecodedAudioFrame* frame) {
  if (frame == nullptr || readyAudio_.empty()) return false;
  *frame = std::move(readyAudio_.front());
  readyAudio_.pop_front();
  audioMasterClock_ =
      std::max(audioMasterClock_, frame->pts + std::int64_t{frame->samples} * 1000 / kOutputRate);
  frame->repointPlanes();
  return true;
}

bool AVMediaFilePlayer::releaseVideoFrame(const AVMediaDecodedVideoFrame& frame) {
  if (frame.source != 1 || frame.nativeFrame == nullptr) return false;
  auto* handle = static_cast<LM_DecoderFrame*>(frame.nativeFrame);
  Decoder_FrameRelease(&handle);
  return true;
}

void AVMediaFilePlayer::play() {
  if (url_.isEmpty() || !(opening_.load() || opened_.load())) return;
  playState_.store(Playing);
  blockClockStarted_ = false;
  resumeVideoTailClock();
  lastMediaInfoNs_ = nowNs();
}

void AVMediaFilePlayer::pause() {
  int playing = Playing;
  if (!playState_.compare_exchange_strong(playing, Paused)) return;
  pauseVideoTailClock();
  lastMediaInfoNs_ = nowNs();
}

void AVMediaFilePlayer::seek(int ms) {
  seekPosition_ = std::max(ms, 0);
  clearPendingFrames();
  resetFrameTimeline(seekPosition_);
  lastMediaInfoNs_ = nowNs();
  if (decoder_ != nullptr && (opening_.load() || opened_.load())) {
    Decoder_SeekFastMs(decoder_, seekPosition_);
  }
}

void AVMediaFilePlayer::clearPendingFrames() {
  for (Pending& pending : pending_) {
    if (pending.frame != nullptr) Decoder_FrameRelease(&pending.frame);
    pending = Pending{};
  }
  for (const AVMediaDecodedVideoFrame& frame : readyVideo_) releaseVideoFrame(frame);
  readyVideo_.clear();
  readyAudio_.clear();
  pcm_.clear();
  audioOutputStarted_ = false;
  blockClockStarted_ = false;
  nextAudioOutputTime_ = 0;
  audioMasterClock_ = basePosition_;
  nextBlockDueNs_ = 0;
  if (resampler_ != nullptr) Resampler_Clear(resampler_);
}

void AVMediaFilePlayer::resetFrameTimeline(std::int64_t position) {
  ended_ = {};
  finished_ = false;
  timeOffsetKnown_ = false;
  timeOffset_ = 0;
  audioOutputStarted_ = false;
  blockClockStarted_ = false;
  tailClockActive_ = false;
  tailClockBase_ = 0;
  tailClockStartNs_ = 0;
  basePosition_ = position;
  nextAudioOutputTime_ = position;
  audioMasterClock_ = position;
  nextBlockDueNs_ = 0;
  droppedVideoFrames_ = 0;
}

void AVMediaFilePlayer::stop() { resetPlayback(); }

void AVMediaFilePlayer::close() {
  stop();
  if (decoder_ != nullptr) {
    Decoder_SetPacketCallback(decoder_, nullptr, nullptr);
    Decoder_SetInterruptCallback(decoder_, nullptr, nullptr);
    Decoder_Release(decoder_);
    decoder_ = nullptr;
  }
  url_.clear();
  urlBytes_.clear();
}

bool AVMediaFilePlayer::rejectSettingWhenOpen(const char* name) const {
  if (!opening_.load() && !opened_.load()) return false;
  LOG(ERROR) << "AVMediaFilePlayer cannot set " << name << " after decoder opened";
  return true;
}

void AVMediaFilePlayer::setHardwareDecodeEnabled(bool enabled) {
  if (enabled == hardwareDecodeEnabled_ || rejectSettingWhenOpen("hardwareDecodeEnabled")) return;
  hardwareDecodeEnabled_ = enabled;
  softwareFrames_.store(!enabled);
}

void AVMediaFilePlayer::setD3D11Device(void* device) {
  if (device != nullptr) rejectSettingWhenOpen("d3d11Device");  // never used on this platform
}

void AVMediaFilePlayer::setGpuPriority(int priority) {
  if (priority == gpuPriority_ || rejectSettingWhenOpen("gpuPriority")) return;
  gpuPriority_ = priority;
}

bool AVMediaFilePlayer::switchSoftwareFrames() {
  softwareFrames_.store(true);
  if (decoder_ == nullptr) return true;
  const int result = Decoder_SwitchSoftwareFrames(decoder_);
  if (result == 0 || result == -3) return true;
  LOG(WARNING) << "AVMediaFilePlayer Decoder_SwitchSoftwareFrames failed, result: " << result;
  return false;
}

std::int64_t AVMediaFilePlayer::videoCacheSize() const {
  return decoder_ != nullptr ? std::max<std::int64_t>(Decoder_GetCacheSize(decoder_), 0) : 0;
}

std::int64_t AVMediaFilePlayer::audioCacheSize() const {
  std::int64_t bytes = pcm_.size();
  for (const AVMediaDecodedAudioFrame& block : readyAudio_) {
    for (const QByteArray& plane : block.planeBytes) bytes += plane.size();
  }
  return bytes;
}
