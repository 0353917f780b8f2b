#include "av/av_media_render.h"

#include <chrono>
#include <thread>

#include "av/av_media_frame_geometry.h"
#include "av/av_media_frame_lock.h"
#include "av/av_media_graphics_result.h"
#include "av/av_media_render_host.h"
#include "av/graphics/graphics_api.h"
#include "base/log_msg.h"

namespace {

constexpr int kFrameLockBusy = -4;
constexpr auto kFrameLockPoll = std::chrono::milliseconds(10);
constexpr long long kFrameLockLimitNs = 4999999999LL;
constexpr int kFrameLockLogFirstMs = 1000;
constexpr int kFrameLockLogLastMs = 5000;
constexpr int kDefaultUploadTargetSide = 64;
constexpr int kSubmitUploadFailed = 2;

GraphicsTextureDesc textureDesc(GraphicsRenderer* renderer, int a, int b, int c, int d) {
  GraphicsTextureDesc desc;
  desc.renderer = renderer;
  desc.values[0] = a;
  desc.values[1] = b;
  desc.values[2] = c;
  desc.values[3] = d;
  return desc;
}

bool validSize(const QSize& size) { return size.width() >= 1 && size.height() >= 1; }

}  // namespace

AVMediaRender::AVMediaRender(AVMediaRenderHost* host, const QString& deviceId)
    : deviceId_(deviceId), host_(host) {
  if (host_ == nullptr) return;
  connect(host_, &AVMediaRenderHost::draw, this, &AVMediaRender::draw, Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::submit, this, &AVMediaRender::submit, Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::graphicsDeviceLost, this,
          &AVMediaRender::handleGraphicsDeviceLostOnThread, Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::graphicsDeviceRestored, this,
          &AVMediaRender::handleGraphicsDeviceRestoredOnThread, Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::graphicsOutOfDeviceMemory, this,
          &AVMediaRender::handleGraphicsOutOfDeviceMemory, Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::renderTask, this, &AVMediaRender::onRenderTask,
          Qt::DirectConnection);
  connect(this, &AVMediaRender::drawFrameRequested, host_, &AVMediaRenderHost::requestDrawFrame,
          Qt::DirectConnection);
  connect(this, &AVMediaRender::renderRegistered, host_, &AVMediaRenderHost::registerRender,
          Qt::DirectConnection);
  connect(this, &AVMediaRender::renderReleased, host_, &AVMediaRenderHost::unregisterRender,
          Qt::DirectConnection);
}

AVMediaRender::~AVMediaRender() {
  close();
  if (host_ != nullptr) disconnect(host_, nullptr, this, nullptr);
}

GraphicsRenderer* AVMediaRender::rendererOnThread() const {
  return host_ != nullptr ? host_->getRenderer() : nullptr;
}

void AVMediaRender::open() {
  if (open_.load()) return;
  if (host_ == nullptr) {
    renderBegin();
    return;
  }
  if (!host_->sendRenderTask(deviceId_, AVMediaRenderTaskBegin)) {
    stopOnError();
    emit errorOccurred(12);
  }
}

void AVMediaRender::close() {
  closing_.store(true);
  if (open_.load() && host_ != nullptr && host_->isRunning()) {
    if (host_->sendRenderTask(deviceId_, AVMediaRenderTaskEnd)) return;
  }
  renderEnd();
}

void AVMediaRender::setColorSpace(int colorSpace) {
  if (host_ != nullptr) {
    host_->sendRenderTask(deviceId_, std::make_shared<AVMediaRenderColorSpaceTask>(colorSpace));
  } else {
    setColorSpaceOnThread(colorSpace);
  }
}

void AVMediaRender::setColorSpaceOnThread(int colorSpace) {
  colorSpace_.store(colorSpace);
  presentScene_.setColorSpace(colorSpace);
  if (transformObject_ != nullptr) GraphicsObject_SetColorMatrix(transformObject_, colorSpace);
  for (AVMediaRenderOutputTarget& target : outputTargets_) {
    if (target.videoObject != nullptr) {
      GraphicsObject_SetColorMatrix(target.videoObject, colorSpace);
    }
  }
}

void AVMediaRender::setSourceCorrection(const AVMediaSourceCorrection& correction) {
  std::lock_guard lock(mutex_);
  sourceCorrection_ = correction;
}

bool AVMediaRender::setOutputTransform(const AVMediaOutputTransform& transform) {
  if (host_ == nullptr) {
    setOutputTransformOnThread(transform);
    return true;
  }
  if (!host_->sendRenderTask(deviceId_, std::make_shared<AVMediaRenderOutputTransformTask>(
                                            transform.rotation, transform.mirror))) {
    return false;
  }
  emit drawFrameRequested();
  return true;
}

void AVMediaRender::setOutputTransformOnThread(const AVMediaOutputTransform& transform) {
  presentScene_.setOutputTransform(transform);
}

long long AVMediaRender::takeRenderedFrameCount() { return renderedFrameCount_.exchange(0); }

void AVMediaRender::requestDrawFrame() {
  if (host_ != nullptr && host_->isRunning()) emit drawFrameRequested();
}

void AVMediaRender::stopOnError() {
  const bool wasStopped = stopped_.exchange(true);
  if (!wasStopped && host_ != nullptr) emit drawFrameRequested();
}

void AVMediaRender::reportRenderError(AVMediaError error) {
  if (error == kAVMediaErrorNone) return;
  stopOnError();
  emit errorOccurred(error);
}

void AVMediaRender::emitRenderError(AVMediaError error) { reportRenderError(error); }

void AVMediaRender::onRenderTask(QString deviceId, int kind, AVMediaTaskPtr task) {
  if (deviceId != deviceId_ || !task) return;
  switch (kind) {
    case AVMediaRenderTaskBegin: renderBegin(); break;
    case AVMediaRenderTaskEnd: renderEnd(); break;
    case AVMediaRenderTaskCreateOutputTarget:
      if (auto* t = dynamic_cast<AVMediaRenderCreateOutputTargetTask*>(task.get())) {
        createOutputTargetOnThread(*t);
      }
      break;
    case AVMediaRenderTaskUpdateOutputTarget:
      if (auto* t = dynamic_cast<AVMediaRenderUpdateOutputTargetTask*>(task.get())) {
        updateOutputTargetOnThread(*t);
      }
      break;
    case AVMediaRenderTaskDestroyOutputTarget:
      if (auto* t = dynamic_cast<AVMediaRenderDestroyOutputTargetTask*>(task.get())) {
        destroyOutputTargetOnThread(*t);
      }
      break;
    case AVMediaRenderTaskAcquireOutputFrame:
      if (auto* t = dynamic_cast<AVMediaRenderAcquireOutputFrameTask*>(task.get())) {
        acquireOutputFrameOnThread(*t);
      }
      break;
    case AVMediaRenderTaskReleaseOutputFrame:
      if (auto* t = dynamic_cast<AVMediaRenderReleaseOutputFrameTask*>(task.get())) {
        releaseOutputFrameOnThread(*t);
      }
      break;
    case AVMediaRenderTaskColorSpace:
      if (auto* t = dynamic_cast<AVMediaRenderColorSpaceTask*>(task.get())) {
        setColorSpaceOnThread(t->colorSpace);
      }
      break;
    case AVMediaRenderTaskOutputTransform:
      if (auto* t = dynamic_cast<AVMediaRenderOutputTransformTask*>(task.get())) {
        setOutputTransformOnThread({t->rotation, t->mirror});
      }
      break;
    case AVMediaRenderTaskWaterMask:
      if (auto* t = dynamic_cast<AVMediaRenderWaterMaskTask*>(task.get())) {
        setWaterMaskOnThread(t->waterMask);
      }
      break;
    case AVMediaRenderTaskRecordAnnotationOverlay:
      if (auto* t = dynamic_cast<AVMediaRenderRecordAnnotationOverlayTask*>(task.get())) {
        setRecordAnnotationOverlayOnThread(t->image);
      }
      break;
    default: break;
  }
}

// Frame hand-off: under the screen wall's rate limit only the newest frame waits.
void AVMediaRender::postVideoFrame(const AVMediaDecodedVideoFrame& frame) {
  std::vector<AVMediaRenderPendingVideoFrame> dropped;
  {
    std::lock_guard lock(mutex_);
    if (host_ != nullptr && host_->isDrawFrameRateLimited()) dropped.swap(pendingFrames_);
    pendingFrames_.push_back({frame, sourceCorrection_});
  }
  releasePendingFrames(dropped);
  if (host_ != nullptr) emit drawFrameRequested();
}

void AVMediaRender::releaseFrame(const AVMediaDecodedVideoFrame& frame) {
  emit frameReleased(frame);
}

void AVMediaRender::releasePendingFrames(const std::vector<AVMediaRenderPendingVideoFrame>& frames) {
  for (const auto& pending : frames) releaseFrame(pending.frame);
}

AVMediaError AVMediaRender::releaseSubmittedFrame(const AVMediaRenderSubmittedVideoFrame& frame) {
  AVMediaError error = kAVMediaErrorNone;
  if (frame.locked) error = unlockFrameForTextureUpload(frame.frame);
  releaseFrame(frame.frame);
  return deviceLost_ ? kAVMediaErrorNone : error;
}

AVMediaError AVMediaRender::releaseSubmittedFrames(
    const std::vector<AVMediaRenderSubmittedVideoFrame>& frames) {
  AVMediaError first = kAVMediaErrorNone;
  for (const auto& frame : frames) {
    const AVMediaError error = releaseSubmittedFrame(frame);
    if (first == kAVMediaErrorNone) first = error;
  }
  return first;
}

void AVMediaRender::discardPendingTextureUpload(GraphicsTexture* texture) {
  if (texture != nullptr) GraphicsTexture_Reset(texture);
}

void AVMediaRender::draw() {
  if (open_.load() && !stopped_.load()) {
    const AVMediaError waterMaskError = updateWaterMaskTextureOnThread();
    AVMediaError annotationError = kAVMediaErrorNone;
    updateRecordAnnotationTextureOnThread(&annotationError);
    AVMediaError error = kAVMediaErrorNone;
    if (annotationError == kAVMediaErrorOutOfDeviceMemory) {
      error = annotationError;
    } else if (waterMaskError != kAVMediaErrorNone) {
      error = waterMaskError;
    } else {
      error = annotationError;
    }
    if (error != kAVMediaErrorNone) emitRenderError(error);
  }
  std::vector<AVMediaRenderPendingVideoFrame> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(pendingFrames_);
  }
  if (taken.empty()) {
    if (open_.load() && !stopped_.load() && resources_.videoTexture != nullptr && !recovering_) {
      emitRenderError(drawOutputTargetsOnThread());
    }
    return;
  }
  if (stopped_.load()) {
    releasePendingFrames(taken);
    return;
  }
  for (std::size_t i = 0; i + 1 < taken.size(); ++i) releaseFrame(taken[i].frame);
  const AVMediaRenderPendingVideoFrame& newest = taken.back();
  bool locked = false;
  bool uploaded = false;
  AVMediaError result = kAVMediaErrorNone;
  if (open_.load()) result = drawFrameToTarget(newest.frame, newest.correction, &locked, &uploaded);
  if (uploaded) {
    if (result == kAVMediaErrorNone) {
      if (recovering_ && !deviceLost_) drawnWhileRecovering_ = true;
      if (open_.load()) renderedFrameCount_.fetch_add(1);
    }
    std::lock_guard lock(mutex_);
    submittedFrames_.push_back({newest.frame, locked});
  } else {
    if (locked) {
      const AVMediaError unlockError = unlockFrameForTextureUpload(newest.frame);
      if (result == kAVMediaErrorNone && !deviceLost_ && unlockError != kAVMediaErrorNone) {
        result = unlockError;
      }
    }
    releaseFrame(newest.frame);
  }
  if (result != kAVMediaErrorNone && result != 26) emitRenderError(result);
}

AVMediaError AVMediaRender::drawFrameToTarget(const AVMediaDecodedVideoFrame& frame,
                                              const AVMediaSourceCorrection& correction,
                                              bool* locked, bool* uploaded) {
  *locked = false;
  *uploaded = false;
  if (const AVMediaError error = ensureRenderResources()) return error;
  const QSize source(frame.width, frame.height);
  const QSize corrected = AVMediaTransformedFrameSize(source, correction.margins,
                                                      correction.rotation, QSize(-1, -1), 0);
  const QSize transformed = AVMediaTransformedFrameSize(source, correction.margins,
                                                        correction.rotation, correction.size, 0);
  const QSize output =
      AVMediaTransformedFrameSize(source, correction.margins, correction.rotation,
                                  correction.size, correction.maxShortSide);
  if (!validSize(corrected) || !validSize(transformed) || !validSize(output)) {
    LOG(ERROR) << "AVMediaRender corrected frame size is invalid, sourceSize: " << source.width()
               << "x" << source.height() << ", correctedSize: " << corrected.width() << "x"
               << corrected.height() << ", transformedSize: " << transformed.width() << "x"
               << transformed.height() << ", outputSize: " << output.width() << "x"
               << output.height();
    return 9;
  }
  const bool requestedSize = correction.size.width() > 0 && correction.size.height() > 0;
  const bool correctionApplies = correction.rotation != 0 || requestedSize ||
                                 !correction.margins.isNull() || output != transformed;
  const bool colorAdjustment = hasOutputTargetColorAdjustmentOnThread();
  if (!colorAdjustment) colorAdjustmentInput_ = nullptr;
  QSize uploadSize;
  if (correctionApplies || colorAdjustment) {
    if (const AVMediaError error = ensureFrameTransformResources()) return error;
    uploadSize = output;
  } else {
    uploadSize = validSize(uploadTargetSize_)
                     ? uploadTargetSize_
                     : QSize(kDefaultUploadTargetSide, kDefaultUploadTargetSide);
  }
  if (const AVMediaError error = ensureUploadTargetSize(uploadSize)) return error;
  GraphicsTexture* texture = frameTexture_;
  if (!requestedSize && correctionApplies) texture = correctionSourceTexture_;

  bool aborted = false;
  if (const AVMediaError error = lockFrameForTextureUpload(frame, locked, &aborted)) return error;
  if (aborted || closing_.load()) return kAVMediaErrorNone;
  if (const AVMediaError error = updateTexture(texture, frame)) return error;
  *uploaded = true;
  GraphicsRenderer* renderer = rendererOnThread();
  if (renderer == nullptr) {
    GraphicsTexture_Reset(texture);
    *uploaded = false;
    return 13;
  }
  const bool padded = !correction.margins.isNull();
  GraphicsTarget_Clear(uploadTarget_, 0.f, 0.f, 0.f, padded ? 1.f : 0.f);
  const int begun = GraphicsRender_BeginDraw(renderer, uploadTarget_);
  if (AVMediaIsGraphicsDeviceLostResult(begun)) {
    host_->notifyGraphicsDeviceLostOnThread();
    GraphicsTexture_Reset(texture);
    *uploaded = false;
    return kAVMediaErrorNone;
  }
  if (begun != 0 && begun != kGraphicsResultSkipped) {
    GraphicsTexture_Reset(texture);
    *uploaded = false;
    LOG(ERROR) << "AVMediaRender upload target BeginDraw failed, result: " << begun;
    return AVMediaErrorFromGraphicsResult(begun, 32);
  }
  if (begun == kGraphicsResultSkipped) {
    if (!correctionApplies) {
      setActiveFrameSource(AVMediaRenderFrameSourceFrameTexture, frameTexture_, corrected);
    }
    return drawOutputTargetsOnThread();
  }
  bool drawObject = true;
  if (correctionApplies) {
    const QMargins rotated = AVMediaTransformedMargins(correction.margins, correction.rotation);
    const double sx = static_cast<double>(output.width()) / corrected.width();
    const double sy = static_cast<double>(output.height()) / corrected.height();
    const int left = AVMediaRoundHalfAway(rotated.left() * sx);
    const int top = AVMediaRoundHalfAway(rotated.top() * sy);
    const int right = AVMediaRoundHalfAway(rotated.right() * sx);
    const int bottom = AVMediaRoundHalfAway(rotated.bottom() * sy);
    const int width = output.width() - left - right;
    const int height = output.height() - top - bottom;
    if (width < 1 || height < 1) {
      const int ended = GraphicsRender_EndDraw(renderer);
      if (ended != 0) {
        LOG(ERROR) << "AVMediaRender upload target EndDraw after invalid size failed, result: "
                   << ended;
        if (AVMediaErrorFromGraphicsResult(ended, 34) == kAVMediaErrorOutOfDeviceMemory) {
          return kAVMediaErrorOutOfDeviceMemory;
        }
      }
      LOG(ERROR) << "AVMediaRender correction target rect is invalid, rect: " << left << ", "
                 << top << ", " << width << ", " << height;
      return 10;
    }
    GraphicsObject_SetColorMatrix(transformObject_, colorSpace_.load());
    GraphicsObject_SetTiling(transformObject_, 1.f, 1.f);
    GraphicsObject_SetOffset(transformObject_, 0.f, 0.f);
    GraphicsTarget_Rect(uploadTarget_, transformObject_, left, top, width, height,
                        kGraphicsRectFlags);
    GraphicsObject_SetBehave(transformObject_, AVMediaGraphicsBehave(correction.rotation, false));
  } else if (colorAdjustment) {
    GraphicsObject_SetColorMatrix(transformObject_, colorSpace_.load());
    GraphicsObject_SetBehave(transformObject_, 0);
    GraphicsObject_SetTiling(transformObject_, 1.f, 1.f);
    GraphicsObject_SetOffset(transformObject_, 0.f, 0.f);
    GraphicsTarget_Rect(uploadTarget_, transformObject_, 0, 0, output.width(), output.height(),
                        kGraphicsRectFlags);
  } else {
    drawObject = false;
  }
  AVMediaError drawError = kAVMediaErrorNone;
  if (drawObject) {
    const int drawn = GraphicsRender_Draw(renderer, &transformObject_, 1, texture);
    if (drawn != 0) {
      LOG(ERROR) << "AVMediaRender upload target Draw failed, result: " << drawn;
      drawError = AVMediaErrorFromGraphicsResult(drawn, 33);
    }
  }
  const int ended = GraphicsRender_EndDraw(renderer);
  if (ended != 0) {
    LOG(ERROR) << "AVMediaRender upload target EndDraw failed, result: " << ended;
    const AVMediaError endError = AVMediaErrorFromGraphicsResult(ended, 34);
    if (endError == kAVMediaErrorOutOfDeviceMemory || drawError == kAVMediaErrorNone) {
      drawError = endError;
    }
  }
  if (drawError != kAVMediaErrorNone) return drawError;
  if (correctionApplies || colorAdjustment) {
    if (const AVMediaError error = bindUploadTargetTexture(output)) return error;
  }
  if (correctionApplies) {
    setActiveFrameSource(AVMediaRenderFrameSourceCorrectedTexture, correctedTexture_, output);
  } else {
    setActiveFrameSource(AVMediaRenderFrameSourceFrameTexture, frameTexture_, corrected);
  }
  if (colorAdjustment) colorAdjustmentInput_ = correctedTexture_;
  return drawOutputTargetsOnThread();
}

AVMediaError AVMediaRender::lockFrameForTextureUpload(const AVMediaDecodedVideoFrame& frame,
                                                      bool* locked, bool* aborted) {
  *locked = false;
  *aborted = false;
  if (closing_.load()) {
    *aborted = true;
    return kAVMediaErrorNone;
  }
  if (frame.source != 1) return kAVMediaErrorNone;
  if (frame.nativeFrame == nullptr) return 25;
  auto* native = static_cast<LM_DecoderFrame*>(frame.nativeFrame);
  const auto start = std::chrono::steady_clock::now();
  int nextLogMs = kFrameLockLogFirstMs;
  int result = AVMediaLockFrame(native);
  while (result == kFrameLockBusy) {
    if (closing_.load()) {
      *aborted = true;
      return kAVMediaErrorNone;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    const long long waitedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    while (nextLogMs <= kFrameLockLogLastMs && waitedMs >= nextLogMs) {
      LOG(ERROR) << "AVMediaRender Decoder_FrameLock timed out, deviceID: "
                 << deviceId_.toStdString() << ", waited: " << nextLogMs
                 << " ms, result: " << kFrameLockBusy;
      nextLogMs += 1000;
    }
    if (std::chrono::duration_cast<std::chrono::nanoseconds>(waited).count() >
        kFrameLockLimitNs) {
      return 126;
    }
    std::this_thread::sleep_for(kFrameLockPoll);
    if (closing_.load()) {
      *aborted = true;
      return kAVMediaErrorNone;
    }
    result = AVMediaLockFrame(native);
  }
  if (result != 0) {
    LOG(ERROR) << "AVMediaRender Decoder_FrameLock failed, result: " << result;
    return 26;
  }
  *locked = true;
  return kAVMediaErrorNone;
}

AVMediaError AVMediaRender::unlockFrameForTextureUpload(const AVMediaDecodedVideoFrame& frame) {
  if (frame.source != 1) return kAVMediaErrorNone;
  if (frame.nativeFrame == nullptr) return 25;
  const int result = AVMediaUnlockFrame(static_cast<LM_DecoderFrame*>(frame.nativeFrame));
  if (result != 0) {
    LOG(ERROR) << "AVMediaRender Decoder_FrameUnlock failed, result: " << result;
    return 27;
  }
  return kAVMediaErrorNone;
}

AVMediaError AVMediaRender::updateTexture(GraphicsTexture* texture,
                                          const AVMediaDecodedVideoFrame& frame) {
  if (texture == nullptr) return 15;
  if (frame.width < 1 || frame.height < 1) return 8;
  if (frame.nativeKind == 2) {
    // Platform pixel buffers never reach this renderer here: decoders hand system-memory
    // frames only.
    LOG(ERROR) << "AVMediaRender unsupported VideoToolbox frame, pixelFormat: "
               << frame.nativePixelFormat << ", pixelBuffer: " << frame.nativeHandle
               << ", size: " << frame.width << "x" << frame.height;
    return frame.nativeHandle == nullptr ? 25 : 24;
  }
  if (AVMediaGraphicsFormatFromPixelFormat(frame.pixelFormat) < 0) {
    LOG(ERROR) << "AVMediaRender unsupported video pixel format: " << frame.pixelFormat;
    return 24;
  }
  void* planes[8];
  for (int i = 0; i < 8; ++i) planes[i] = frame.planes[static_cast<std::size_t>(i)];
  const int result = GraphicsTexture_Update(texture, frame.width, frame.height,
                                            frame.pixelFormat, frame.lineSizes.data(), planes,
                                            frame.nativeFrame);
  if (result != 0) {
    LOG(ERROR) << "AVMediaRender frame texture update failed, result: " << result;
    return AVMediaErrorFromGraphicsResult(result, 29);
  }
  return kAVMediaErrorNone;
}

AVMediaError AVMediaRender::ensureUploadTargetSize(const QSize& size) {
  if (!validSize(size)) return 9;
  if (uploadTarget_ == nullptr) return 14;
  if (size == uploadTargetSize_) return kAVMediaErrorNone;
  if (correctedTexture_ != nullptr) {
    colorAdjustmentInput_ = nullptr;
    if (activeSourceKind_ == AVMediaRenderFrameSourceCorrectedTexture) {
      resources_.videoTexture = nullptr;
      activeSourceSize_ = QSize(-1, -1);
      presentScene_.setContentSize(QSize(-1, -1));
    }
    GraphicsTexture_Reset(correctedTexture_);
  }
  const int result = GraphicsTarget_Resize(uploadTarget_, size.width(), size.height());
  if (result != 0) {
    LOG(ERROR) << "AVMediaRender upload target resize failed, result: " << result
               << ", size: " << size.width() << "x" << size.height();
    return AVMediaErrorFromGraphicsResult(result, 23);
  }
  GraphicsTarget_SetOrthographic(uploadTarget_, size.height() / 2.0, 0.1, 100);
  GraphicsTarget_SetCameraPosition(uploadTarget_, 0, 0, -6);
  uploadTargetSize_ = size;
  return kAVMediaErrorNone;
}

AVMediaError AVMediaRender::bindUploadTargetTexture(const QSize& size) {
  if (!validSize(size)) return 9;
  if (uploadTarget_ == nullptr) return 14;
  if (correctedTexture_ == nullptr) return 17;
  void* backbuffer = GraphicsTarget_GetBackbuffer(uploadTarget_);
  if (backbuffer == nullptr) return 30;
  void* planes[8] = {backbuffer};
  const int result = GraphicsTexture_Update(correctedTexture_, size.width(), size.height(),
                                            kGraphicsFormatWrapNative, nullptr, planes, nullptr);
  if (result != 0) {
    LOG(ERROR) << "AVMediaRender upload target texture bind failed, result: " << result;
    return AVMediaErrorFromGraphicsResult(result, 31);
  }
  return kAVMediaErrorNone;
}

void AVMediaRender::setActiveFrameSource(int kind, GraphicsTexture* texture, const QSize& size) {
  if (texture == nullptr || !validSize(size)) return;
  activeSourceKind_ = kind;
  resources_.videoTexture = texture;
  activeSourceSize_ = size;
  presentScene_.setContentSize(size);
}

void AVMediaRender::submit(int result) {
  if (result == 0 && drawnWhileRecovering_) recovering_ = false;
  drawnWhileRecovering_ = false;
  std::vector<AVMediaRenderSubmittedVideoFrame> submitted;
  {
    std::lock_guard lock(mutex_);
    submitted.swap(submittedFrames_);
  }
  AVMediaError error = kAVMediaErrorNone;
  if (AVMediaIsGraphicsOutOfDeviceMemoryResult(result)) {
    error = kAVMediaErrorOutOfDeviceMemory;
  } else if (result == kSubmitUploadFailed &&
             (!submitted.empty() || !keptWaterMaskImages_.isEmpty() ||
              !keptAnnotationImages_.isEmpty())) {
    if (!keptAnnotationImages_.isEmpty()) {
      invalidateRecordAnnotationOnThread("submit upload", kSubmitUploadFailed);
    }
    error = !submitted.empty() || !keptWaterMaskImages_.isEmpty() ? 121 : kAVMediaErrorNone;
  } else if (result != 0) {
    error = AVMediaIsGraphicsDeviceLostResult(result) ? kAVMediaErrorNone
                                                      : AVMediaErrorFromGraphicsResult(result, 122);
  }
  const AVMediaError unlockError = releaseSubmittedFrames(submitted);
  if (error == kAVMediaErrorNone) error = unlockError;
  dropKeptImages();
  if (open_.load() && !stopped_.load() && error != kAVMediaErrorNone) emitRenderError(error);
}

AVMediaError AVMediaRender::ensureRenderResources() {
  if (host_ == nullptr) return 11;
  if (uploadTarget_ == nullptr) {
    int result = 0;
    uploadTarget_ = host_->createTargetOnThread(&result);
    if (uploadTarget_ == nullptr) return AVMediaErrorFromGraphicsResult(result, 14);
  }
  GraphicsRenderer* renderer = rendererOnThread();
  if (renderer == nullptr) return 13;
  if (frameTexture_ == nullptr) {
    const GraphicsTextureDesc desc = textureDesc(renderer, 1, 1, 0, 1);
    int result = GraphicsTexture_Create(&desc, &frameTexture_);
    if (result == 0 && frameTexture_ == nullptr) result = -1;
    if (result != 0) return AVMediaErrorFromGraphicsResult(result, 15);
  }
  return kAVMediaErrorNone;
}

AVMediaError AVMediaRender::ensureFrameTransformResources() {
  if (host_ == nullptr) return 11;
  GraphicsRenderer* renderer = rendererOnThread();
  if (renderer == nullptr) return 13;
  auto createTexture = [&](GraphicsTexture** texture, const GraphicsTextureDesc& desc,
                           AVMediaError fallback) -> AVMediaError {
    if (*texture != nullptr) return kAVMediaErrorNone;
    int result = GraphicsTexture_Create(&desc, texture);
    if (result == 0 && *texture == nullptr) result = -1;
    return AVMediaErrorFromGraphicsResult(result, fallback);
  };
  if (const AVMediaError error =
          createTexture(&correctionSourceTexture_, textureDesc(renderer, 1, 1, 1, 1), 16)) {
    return error;
  }
  if (const AVMediaError error =
          createTexture(&correctedTexture_, textureDesc(renderer, 1, 0, 0, 1), 17)) {
    return error;
  }
  if (transformObject_ == nullptr) {
    int result = GraphicsObject_Create("av_media_transform", &transformObject_);
    if (result == 0 && transformObject_ == nullptr) result = -1;
    if (result != 0) return AVMediaErrorFromGraphicsResult(result, 18);
    GraphicsObject_SetColorMatrix(transformObject_, colorSpace_.load());
  }
  return kAVMediaErrorNone;
}

void AVMediaRender::releaseRenderResources() {
  if (registered_) {
    emit renderReleased(deviceId_);
    registered_ = false;
  }
  resources_.videoTexture = nullptr;
  colorAdjustmentInput_ = nullptr;
  activeSourceKind_ = AVMediaRenderFrameSourceFrameTexture;
  presentScene_.clear();
  // Off the render thread (its thread stopped, or is stopping and takes the device with it)
  // the device's handles are only forgotten: no other thread may touch the device.
  const bool deviceGone = host_ != nullptr && !host_->isWorkerThread();
  for (AVMediaRenderOutputTarget& target : outputTargets_) {
    if (deviceGone) {
      target.target = nullptr;
      target.colorShader = nullptr;
    }
    releaseOutputTargetOnThread(target, !deviceGone);
  }
  outputTargets_.clear();
  GraphicsObject_Destroy(&transformObject_, 1);
  transformObject_ = nullptr;
  for (GraphicsTexture** texture : {&correctedTexture_, &waterMaskTexture_, &annotationTexture_,
                                    &correctionSourceTexture_, &frameTexture_}) {
    if (!deviceGone) GraphicsTexture_Destroy(*texture);
    *texture = nullptr;
  }
  resources_.waterMaskTexture = nullptr;
  if (!deviceGone) GraphicsTarget_Destroy(uploadTarget_);
  uploadTarget_ = nullptr;
  activeSourceSize_ = QSize(-1, -1);
  uploadTargetSize_ = QSize(-1, -1);
  dropKeptImages();
  waterMaskNeedsUpload_ = waterMask_.enabled && !waterMask_.image.isNull();
  annotationNeedsUpload_ = !annotationImage_.isNull();
}

void AVMediaRender::renderBegin() {
  renderedFrameCount_.store(0);
  stopped_.store(false);
  closing_.store(false);
  deviceLost_ = false;
  recovering_ = false;
  drawnWhileRecovering_ = false;
  open_.store(true);
  if (host_ != nullptr && !registered_) {
    registered_ = true;
    emit renderRegistered(deviceId_, this);
  }
  presentScene_.setRenderTargetResources(&resources_);
  presentScene_.setWaterMask(waterMask_);
  AVMediaError error = ensureRenderResources();
  if (error == kAVMediaErrorNone) error = presentScene_.ensureResources();
  if (error != kAVMediaErrorNone) emitRenderError(error);
}

void AVMediaRender::renderEnd() {
  renderedFrameCount_.store(0);
  closing_.store(true);
  open_.store(false);
  recovering_ = false;
  drawnWhileRecovering_ = false;
  std::vector<AVMediaRenderPendingVideoFrame> pending;
  std::vector<AVMediaRenderSubmittedVideoFrame> submitted;
  {
    std::lock_guard lock(mutex_);
    pending.swap(pendingFrames_);
    submitted.swap(submittedFrames_);
  }
  releasePendingFrames(pending);
  for (const auto& frame : submitted) {
    if (frame.locked) unlockFrameForTextureUpload(frame.frame);
    releaseFrame(frame.frame);
  }
  activeSourceSize_ = QSize(-1, -1);
  releaseRenderResources();
}

void AVMediaRender::handleGraphicsDeviceLostOnThread() {
  deviceLost_ = true;
  recovering_ = true;
  drawnWhileRecovering_ = false;
  if (waterMask_.enabled && !waterMask_.image.isNull()) waterMaskNeedsUpload_ = true;
  if (!annotationImage_.isNull()) annotationNeedsUpload_ = true;
  colorAdjustmentInput_ = nullptr;
  for (AVMediaRenderOutputTarget& target : outputTargets_) resetHardwareFrameSlotsOnThread(target);
}

void AVMediaRender::handleGraphicsDeviceRestoredOnThread() { deviceLost_ = false; }

void AVMediaRender::handleGraphicsOutOfDeviceMemory() {
  if (open_.load() && !stopped_.load()) emitRenderError(kAVMediaErrorOutOfDeviceMemory);
}
