// The decoded-frame path of a device's media process: draining the player, the frame-rate
// cap, presentation state and frame release.
#include <chrono>

#include "av/av_media_frame_geometry.h"
#include "av/av_media_process.h"
#include "base/log_msg.h"

namespace {

constexpr int kAudioFrameFailureLimit = 10;
constexpr int kPixelFormatD3D11 = 171;
constexpr int kNativeKindPixelBuffer = 2;

double steadyMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<double>(
             std::chrono::duration_cast<std::chrono::microseconds>(now).count()) /
         1000.0;
}

}  // namespace

void AVMediaProcess::drainPlayerFrames() {
  if (player_ == nullptr) return;
  player_->update();
  if (const AVMediaError error = player_->takeError(); error != kAVMediaErrorNone) {
    reportError(error);
  }
  AVMediaDecodedVideoFrame video;
  while (player_->takeVideoFrame(&video)) {
    processVideoFrame(video);
    video = {};
  }
  AVMediaDecodedAudioFrame audio;
  while (player_->takeAudioFrame(&audio)) processAudioFrame(audio);
  if (const AVMediaError error = player_->takeError(); error != kAVMediaErrorNone) {
    reportError(error);
  }
  pumpAudioOnThread();
}

void AVMediaProcess::processVideoFrame(const AVMediaDecodedVideoFrame& frame) {
  pixelFormat_.store(frame.pixelFormat);
  if ((frame.pixelFormat == kPixelFormatD3D11 || frame.nativeKind == kNativeKindPixelBuffer) &&
      !hardwareDecodeActive_) {
    setHardwareDecodeActiveOnThread(true);
  }
  if (hasError() || !shouldOutputVideoFrameOnThread() || !updateVideoFrameStateOnThread(frame)) {
    releaseVideoFrame(frame);
    return;
  }
  if (renderContextType_ == 9) {
    const int wanted = frame.colorRange == 2 || videoCodecId_ == 7 ? 3 : 2;
    if (wanted != colorSpace_) {
      colorSpace_ = wanted;
      if (render_) render_->setColorSpace(wanted);
    }
  }
  emit videoFrameArrived(frame);
}

// The slot advances one interval per frame that passes, so after a pause frames pass until
// it has caught up with the clock.
bool AVMediaProcess::shouldOutputVideoFrameOnThread() {
  if (minFrameIntervalMs_ <= 0.0) return true;
  const double now = steadyMilliseconds();
  if (outputSlotMs_ > 0.0 && now - outputSlotMs_ < minFrameIntervalMs_) return false;
  outputSlotMs_ = outputSlotMs_ > 0.0 ? outputSlotMs_ + minFrameIntervalMs_ : now;
  return true;
}

bool AVMediaProcess::updateVideoFrameStateOnThread(const AVMediaDecodedVideoFrame& frame) {
  const QSize source(frame.width, frame.height);
  if (!AVMediaFrameSizeSupported(source)) {
    LOG(ERROR) << "AVMediaProcess source video frame size is invalid, size: " << frame.width
               << "x" << frame.height;
    reportError(8);
    return false;
  }
  const QSize corrected =
      AVMediaTransformedFrameSize(source, sourceCorrection_.margins, sourceCorrection_.rotation,
                                  sourceCorrection_.size, sourceCorrection_.maxShortSide);
  if (!AVMediaFrameSizeSupported(corrected)) {
    LOG(ERROR) << "AVMediaProcess corrected video frame size is invalid, sourceSize: "
               << frame.width << "x" << frame.height << ", correctedSize: " << corrected.width()
               << "x" << corrected.height() << ", rotation: " << sourceCorrection_.rotation
               << ", maxShortSide: " << sourceCorrection_.maxShortSide;
    reportError(9);
    return false;
  }
  if (corrected != lastFrameSize_) {
    lastFrameSize_ = corrected;
    emit frameSizeChanged(corrected);
  }
  if (showState_ != 0) {
    showState_ = 0;
    emit showStateChanged(0);
    emit firstFrameArrived(false);
    if (audioPlayer_) audioPlayer_->clearAudioCache();
  }
  return true;
}

// Runs on the thread that gives the frame back, usually the render thread.
bool AVMediaProcess::releaseVideoFrame(const AVMediaDecodedVideoFrame& frame) {
  AVMediaPlayer* player = player_;
  if (frame.nativeFrame != nullptr && player != nullptr) {
    if (player->releaseVideoFrame(frame)) return true;
    LOG(ERROR) << "AVMediaProcess player rejected video frame release, source: " << frame.source
               << ", nativeFrame: " << frame.nativeFrame;
  } else {
    LOG(ERROR) << "AVMediaProcess release video frame failed, source: " << frame.source
               << ", nativeFrame: " << frame.nativeFrame
               << ", player: " << static_cast<const void*>(player);
  }
  reportError(28);
  return false;
}

// Ten refused frames in a row end the device, once; an accepted frame starts the count again.
void AVMediaProcess::processAudioFrame(const AVMediaDecodedAudioFrame& frame) {
  if (hasError()) return;
  if (audioPlayer_ && audioPlayer_->pushFrame(frame)) {
    audioFrameFailures_ = 0;
    return;
  }
  const AVMediaError error = audioPlayer_ ? audioPlayer_->takeError() : kAVMediaErrorNone;
  if (audioFrameFailures_ >= kAudioFrameFailureLimit) return;
  if (++audioFrameFailures_ < kAudioFrameFailureLimit) return;
  LOG(ERROR) << "AVMediaProcess audio frame errors reached threshold: "
             << kAudioFrameFailureLimit << ", lastError: " << avErrorString(error).toStdString();
  reportError(error != kAVMediaErrorNone ? error : 64);
}

bool AVMediaProcess::audioOnlyOnThread() const {
  return audioOnly_ || !audioMetadata_.isEmpty() || !audioCoverArt_.isEmpty();
}

// The recorder gets the mixed audio before the volume stage; audioArrived carries what plays.
void AVMediaProcess::pumpAudioOnThread() {
  if (hasError() || !audioPlayer_) return;
  AVMediaAudioPlayerOutputFrame out;
  if (!audioPlayer_->pump(audioOnlyOnThread(), &out)) {
    const AVMediaError error = audioPlayer_->takeError();
    reportError(error != kAVMediaErrorNone ? error : 65);
    return;
  }
  if (taskGroup_ && !out.mixed.isEmpty()) {
    taskGroup_->postAudioFrame(out.mixed, out.channels, out.sampleFormat, out.sampleRate);
  }
  if (!out.output.isEmpty()) {
    emit audioArrived(out.output, out.channels, out.sampleFormat, out.sampleRate);
  }
}

void AVMediaProcess::updateAudioOnlyStateOnThread() {
  if (showState_ == 0) return;
  if (audioPlayer_) audioPlayer_->clearAudioCache();
  showState_ = 0;
  emit firstFrameArrived(true);
  emit showStateChanged(0);
  if (audioPlayer_) audioPlayer_->clearAudioCache();
}
