#include "av/av_media_process.h"

#include <cstring>
#include <utility>

#include "av/av_media_render_host.h"
#include "base/log_msg.h"

namespace {

constexpr int kInputFailureLimit = 50;

// Counters shared with the worker never go below 0.
void subtractSaturating(std::atomic<std::uint64_t>& counter, std::uint64_t amount) {
  std::uint64_t current = counter.load();
  while (!counter.compare_exchange_weak(current, current > amount ? current - amount : 0)) {
  }
}

QByteArray copyBytes(const unsigned char* data, int size) {
  if (data == nullptr) return {};
  const auto* chars = reinterpret_cast<const char*>(data);
  return size < 0 ? QByteArray(chars, static_cast<qsizetype>(std::strlen(chars)))
                  : QByteArray(chars, size);
}

AVMediaVideoInput makeVideoInput(int kind, int track, const unsigned char* data, int size,
                                 const AVMediaSourcePolicy& policy, QRect crop,
                                 int callerValue) {
  AVMediaVideoInput input;
  input.kind = kind;
  input.track = track;
  input.data = copyBytes(data, size);
  input.crop = crop;
  input.callerValue = callerValue;
  input.policy = policy;
  input.applyPolicy = true;
  return input;
}

}  // namespace

AVMediaProcess::AVMediaProcess(QObject* parent) : QObject(parent) { setIdleProcessInterval(1); }

AVMediaProcess::~AVMediaProcess() {
  clear();
  stopAndJoinForDestruction();
  if (resourcesAbandoned_.load()) {
    // The hung render thread may still touch the renderer and the frames it holds: they are
    // left behind rather than freed under it.
    (void)taskGroup_.release();
    (void)render_.release();
    (void)streamPlayer_.release();
    (void)filePlayer_.release();
    (void)audioPlayer_.release();
  }
}

bool AVMediaProcess::isFilePlayer() const {
  return renderContextType_ == 5 || (renderContextType_ == 10 && !rtmpPacketPlayback_);
}

void AVMediaProcess::initialize(AVMediaRenderHost* host, int renderContextType,
                                const QString& deviceId) {
  errorCode_.store(kAVMediaErrorNone);
  {
    std::lock_guard lock(notificationMutex_);
    notification_ = {};
  }
  resourcesAbandoned_.store(false);
  softwareFramesRequested_.store(false);
  hardwareDecodeActive_ = false;
  resetErrorCounters();
  host_ = host;
  renderContextType_ = renderContextType;
  deviceId_ = deviceId;
  if (host_ != nullptr) {
    hostHealth_ = std::make_unique<AVMediaRenderHostHealthCheck>(host_, deviceId_, hangStageMs_);
    connect(host_, &AVMediaRenderHost::graphicsDeviceLost, this,
            &AVMediaProcess::switchSoftwareFrames, Qt::DirectConnection);
    host_->requestHeartbeat();
  }
  startThread();
  sendTask(std::make_shared<AVMediaTask>(AVMediaProcessTaskCreateModules));
  postDrainPlayerFrames();
}

bool AVMediaProcess::resourcesAbandoned() const {
  return resourcesAbandoned_.load() || (host_ != nullptr && host_->isAbandoned());
}

void AVMediaProcess::clear() {
  if (!resourcesAbandoned()) {
    if (isRunning()) sendTask(std::make_shared<AVMediaTask>(AVMediaProcessTaskClearModules));
    waitStop();
    releaseModules();
    if (host_ != nullptr) disconnect(host_, nullptr, this, nullptr);
    host_ = nullptr;
    hostHealth_.reset();
    resetRenderState();
    return;
  }
  // The hung render thread may still use the modules: they are left alone.
  resourcesAbandoned_.store(true);
  if (taskGroup_) taskGroup_->abandon();
  requestStop(true);
  waitStop();
  host_ = nullptr;
}

void AVMediaProcess::releaseModules() {
  if (resourcesAbandoned()) return;
  taskGroupView_.store(nullptr);
  taskGroup_.reset();
  render_.reset();
  audioPlayer_.reset();
  player_ = nullptr;
  streamPlayer_.reset();
  filePlayer_.reset();
}

void AVMediaProcess::post(AVMediaTaskPtr task) { postTask(AVMediaThreadTaskPostFifo, task); }

void AVMediaProcess::postInt(int type, int value) {
  post(std::make_shared<AVMediaTaskProcessIntValue>(type, value));
}

void AVMediaProcess::postDrainPlayerFrames() {
  postTask(AVMediaThreadTaskPostCoalesced, std::make_shared<AVMediaTask>(AVMediaProcessTaskDrain));
}

void AVMediaProcess::setColorSpace(int colorSpace) {
  postInt(AVMediaProcessTaskColorSpace, colorSpace);
}

void AVMediaProcess::setVideoOutputTransform(const AVMediaOutputTransform& transform,
                                             unsigned long long sequence) {
  post(std::make_shared<AVMediaTaskProcessOutputTransform>(transform, sequence));
}

void AVMediaProcess::setWaterMask(const AVMediaWaterMask& waterMask) {
  post(std::make_shared<AVMediaTaskProcessWaterMask>(AVMediaProcessTaskWaterMask, waterMask));
}

void AVMediaProcess::setRecordAnnotationOverlay(const QImage& image) {
  postTask(AVMediaThreadTaskPostCoalesced,
           std::make_shared<AVMediaTaskProcessImage>(AVMediaProcessTaskAnnotationOverlay, image));
}

void AVMediaProcess::setHardwareDecodeEnabled(bool enabled) {
  postInt(AVMediaProcessTaskHardwareDecode, enabled ? 1 : 0);
}
void AVMediaProcess::setVideoCodecID(int codecId) {
  postInt(AVMediaProcessTaskVideoCodec, codecId);
}
void AVMediaProcess::setAudioCodecID(int codecId) {
  postInt(AVMediaProcessTaskAudioCodec, codecId);
}
void AVMediaProcess::setAudioFormat(int format) { postInt(AVMediaProcessTaskAudioFormat, format); }
void AVMediaProcess::setAudioSampleRate(int sampleRate) {
  postInt(AVMediaProcessTaskAudioSampleRate, sampleRate);
}
void AVMediaProcess::setAudioChannels(int channels) {
  postInt(AVMediaProcessTaskAudioChannels, channels);
}
void AVMediaProcess::setVolumePrefix(float value) {
  post(std::make_shared<AVMediaTaskProcessFloatValue>(AVMediaProcessTaskVolumePrefix, value));
}
void AVMediaProcess::setVolumeSuffix(float value) {
  post(std::make_shared<AVMediaTaskProcessFloatValue>(AVMediaProcessTaskVolumeSuffix, value));
}
void AVMediaProcess::setVolumeSuffixMute(bool mute) {
  postInt(AVMediaProcessTaskVolumeSuffixMute, mute ? 1 : 0);
}
void AVMediaProcess::setAudioOffset(int offset) { postInt(AVMediaProcessTaskAudioOffset, offset); }
void AVMediaProcess::setDecoderGpuPriority(int priority) {
  postInt(AVMediaProcessTaskGpuPriority, priority);
}

void AVMediaProcess::pushVideoPacket(int track, const unsigned char* data, int size,
                                     const AVMediaSourcePolicy& policy, QRect crop,
                                     int callerValue) {
  if (hasError()) return;
  pushVideoInput(makeVideoInput(0, track, data, size, policy, crop, callerValue));
}

void AVMediaProcess::pushVideoStream(int track, const unsigned char* data, int size,
                                     const AVMediaSourcePolicy& policy, QRect crop,
                                     int callerValue) {
  if (hasError()) return;
  pushVideoInput(makeVideoInput(1, track, data, size, policy, crop, callerValue));
}

void AVMediaProcess::pushVideoInput(const AVMediaVideoInput& input) {
  if (hasError()) return;
  const auto bytes = static_cast<std::uint64_t>(input.data.size());
  const std::uint64_t frames = input.kind == 0 || input.kind == 1 ? 1 : 0;
  receivedBytes_ += bytes;
  queuedVideoBytes_ += bytes;
  receivedVideoFrames_ += frames;
  queuedVideoFrames_ += frames;
  auto task = std::make_shared<AVMediaTaskProcessVideoInput>(AVMediaProcessTaskVideoInput, input);
  if (!postTask(AVMediaThreadTaskPostFifo, task)) {
    subtractSaturating(receivedBytes_, bytes);
    subtractSaturating(queuedVideoBytes_, bytes);
    subtractSaturating(receivedVideoFrames_, frames);
    subtractSaturating(queuedVideoFrames_, frames);
  }
}

void AVMediaProcess::pushAudioPacket(int track, const unsigned char* data, int size,
                                     bool audioOnly) {
  if (hasError()) return;
  AVMediaAudioInput input;
  input.track = track;
  input.data = copyBytes(data, size);
  input.audioOnly = audioOnly;
  pushAudioInput(input);
}

void AVMediaProcess::pushAudioInput(const AVMediaAudioInput& input) {
  if (hasError()) return;
  const auto bytes = static_cast<std::uint64_t>(input.data.size());
  const std::uint64_t frames = bytes != 0 ? 1 : 0;
  receivedBytes_ += bytes;
  queuedAudioBytes_ += bytes;
  receivedAudioFrames_ += frames;
  auto task = std::make_shared<AVMediaTaskProcessAudioInput>(AVMediaProcessTaskAudioInput, input);
  if (!postTask(AVMediaThreadTaskPostFifo, task) && bytes != 0) {
    subtractSaturating(receivedBytes_, bytes);
    subtractSaturating(queuedAudioBytes_, bytes);
    subtractSaturating(receivedAudioFrames_, frames);
  }
}

void AVMediaProcess::pushAudioEnd() {
  post(std::make_shared<AVMediaTask>(AVMediaProcessTaskAudioEnd));
}
void AVMediaProcess::pushAudioFlush() {
  post(std::make_shared<AVMediaTask>(AVMediaProcessTaskAudioFlush));
}
void AVMediaProcess::pushMetadata(const QByteArray& bytes) {
  post(std::make_shared<AVMediaTaskProcessBuffer>(AVMediaProcessTaskMetadata, bytes));
}
void AVMediaProcess::pushAudioConverart(const QByteArray& bytes) {
  post(std::make_shared<AVMediaTaskProcessBuffer>(AVMediaProcessTaskCoverArt, bytes));
}
void AVMediaProcess::openUrl(const QString& url) {
  post(std::make_shared<AVMediaTaskProcessUrl>(AVMediaProcessTaskOpenUrl, url));
}

void AVMediaProcess::playFile() { post(std::make_shared<AVMediaTask>(AVMediaProcessTaskPlayFile)); }
void AVMediaProcess::pauseFile() {
  post(std::make_shared<AVMediaTask>(AVMediaProcessTaskPauseFile));
}
void AVMediaProcess::stopFile() { post(std::make_shared<AVMediaTask>(AVMediaProcessTaskStopFile)); }
void AVMediaProcess::seekFile(int ms) { postInt(AVMediaProcessTaskSeekFile, ms); }

void AVMediaProcess::switchSoftwareFrames() {
  if (softwareFramesRequested_.exchange(true)) return;
  post(std::make_shared<AVMediaTask>(AVMediaProcessTaskSoftwareFrames));
}

void AVMediaProcess::testDecoderTimeout(int mediaType, int track, int function,
                                        long long maxTimeout) {
  auto task =
      std::make_shared<AVMediaTaskProcessDecoderDiagnostic>(AVMediaProcessTaskTestDecoderTimeout);
  task->mediaType = mediaType;
  task->track = track;
  task->function = function;
  task->maxTimeout = maxTimeout;
  post(task);
}

void AVMediaProcess::testDecoderError(int mediaType, int track, int function, int errorCode,
                                      int count) {
  auto task =
      std::make_shared<AVMediaTaskProcessDecoderDiagnostic>(AVMediaProcessTaskTestDecoderError);
  task->mediaType = mediaType;
  task->track = track;
  task->function = function;
  task->errorCode = errorCode;
  task->count = count;
  post(task);
}

void AVMediaProcess::processTask(const AVMediaTaskPtr& task) {
  if (!task) return;
  const int type = task->type();
  switch (type) {
    case AVMediaProcessTaskCreateModules: createModules(); break;
    case AVMediaProcessTaskClearModules: clearModules(); break;
    case AVMediaProcessTaskVideoInput:
      pushVideoInputOnThread(static_cast<const AVMediaTaskProcessVideoInput&>(*task).value);
      break;
    case AVMediaProcessTaskAudioInput:
      pushAudioInputOnThread(static_cast<const AVMediaTaskProcessAudioInput&>(*task).value);
      break;
    case AVMediaProcessTaskDrain:
      drainPlayerFrames();
      if (!isStopRequested()) postDrainPlayerFrames();
      break;
    case AVMediaProcessTaskAudioEnd: emit audioEnd(); break;
    case AVMediaProcessTaskAudioFlush: emit audioFlush(); break;
    case AVMediaProcessTaskMetadata:
    case AVMediaProcessTaskCoverArt: {
      const QByteArray& bytes = static_cast<const AVMediaTaskProcessBuffer&>(*task).value;
      updateAudioOnlyStateOnThread();
      if (type == AVMediaProcessTaskMetadata) {
        audioMetadata_ = bytes;
        emit audioMetadata(bytes);
      } else {
        audioCoverArt_ = bytes;
        emit audioConverart(bytes);
      }
      break;
    }
    case AVMediaProcessTaskOpenUrl:
      openUrlOnThread(static_cast<const AVMediaTaskProcessUrl&>(*task).value);
      break;
    case AVMediaProcessTaskPlayFile:
      if (filePlayer_) filePlayer_->play();
      break;
    case AVMediaProcessTaskPauseFile:
      if (filePlayer_) filePlayer_->pause();
      break;
    case AVMediaProcessTaskStopFile:
      if (filePlayer_) filePlayer_->stop();
      break;
    case AVMediaProcessTaskSeekFile:
      if (filePlayer_) filePlayer_->seek(static_cast<const AVMediaTaskProcessIntValue&>(*task).value);
      break;
    case AVMediaProcessTaskSoftwareFrames: switchSoftwareFramesOnThread(); break;
    case AVMediaProcessTaskTestDecoderTimeout:
      testDecoderTimeoutOnThread(static_cast<const AVMediaTaskProcessDecoderDiagnostic&>(*task));
      break;
    case AVMediaProcessTaskTestDecoderError:
      testDecoderErrorOnThread(static_cast<const AVMediaTaskProcessDecoderDiagnostic&>(*task));
      break;
    default: runSettingTask(type, *task); break;
  }
  updateStatisticsOnThread();
}

void AVMediaProcess::runSettingTask(int type, const AVMediaTask& task) {
  const auto* intTask = dynamic_cast<const AVMediaTaskProcessIntValue*>(&task);
  const auto* floatTask = dynamic_cast<const AVMediaTaskProcessFloatValue*>(&task);
  const int value = intTask != nullptr ? intTask->value : 0;
  switch (type) {
    case AVMediaProcessTaskColorSpace:
      colorSpace_ = value;
      if (render_) render_->setColorSpace(value);
      break;
    case AVMediaProcessTaskOutputTransform: {
      const auto& record = static_cast<const AVMediaTaskProcessOutputTransform&>(task);
      outputTransform_ = record.transform;
      if (render_ && render_->setOutputTransform(record.transform)) {
        emit videoOutputTransformApplied(record.transform.rotation, record.sequence);
      }
      break;
    }
    case AVMediaProcessTaskWaterMask:
      if (const auto* record = dynamic_cast<const AVMediaTaskProcessWaterMask*>(&task)) {
        waterMask_ = record->value;
        if (render_) render_->setWaterMask(waterMask_);
      }
      break;
    case AVMediaProcessTaskAnnotationOverlay:
      if (const auto* record = dynamic_cast<const AVMediaTaskProcessImage*>(&task)) {
        annotationOverlay_ = record->value;
        if (render_) render_->setRecordAnnotationOverlay(annotationOverlay_);
      }
      break;
    case AVMediaProcessTaskAnnotationInvalidated:
      if (const auto* record = dynamic_cast<const AVMediaTaskProcessImageInvalidation*>(&task)) {
        if (!annotationOverlay_.isNull() && annotationOverlay_.cacheKey() == record->value) {
          annotationOverlay_ = QImage();
        }
      }
      break;
    case AVMediaProcessTaskHardwareDecode: setHardwareDecodeEnabledOnThread(value != 0); break;
    case AVMediaProcessTaskVideoCodec:
      videoCodecId_ = value;
      if (streamPlayer_) streamPlayer_->setVideoCodecID(value);
      break;
    case AVMediaProcessTaskAudioCodec:
      audioCodecId_ = value;
      if (streamPlayer_) streamPlayer_->setAudioCodecID(value);
      if (audioPlayer_) audioPlayer_->setAudioCodecID(value);
      break;
    case AVMediaProcessTaskAudioFormat:
      audioFormat_ = value;
      if (streamPlayer_) streamPlayer_->setAudioFormat(value);
      if (audioPlayer_) audioPlayer_->setAudioFormat(value);
      break;
    case AVMediaProcessTaskAudioSampleRate:
      audioSampleRate_ = value;
      if (streamPlayer_) streamPlayer_->setAudioSampleRate(value);
      if (audioPlayer_) audioPlayer_->setAudioSampleRate(value);
      break;
    case AVMediaProcessTaskAudioChannels:
      audioChannels_ = value;
      if (streamPlayer_) streamPlayer_->setAudioChannels(value);
      if (audioPlayer_) audioPlayer_->setAudioChannels(value);
      break;
    case AVMediaProcessTaskVolumePrefix:
      if (floatTask != nullptr) volumePrefix_ = floatTask->value;
      if (audioPlayer_) audioPlayer_->setVolumePrefix(volumePrefix_);
      break;
    case AVMediaProcessTaskVolumeSuffix:
      if (floatTask != nullptr) volumeSuffix_ = floatTask->value;
      if (audioPlayer_) audioPlayer_->setVolumeSuffix(volumeSuffix_);
      break;
    case AVMediaProcessTaskVolumeSuffixMute:
      volumeSuffixMute_ = value != 0;
      if (audioPlayer_) audioPlayer_->setVolumeSuffixMute(volumeSuffixMute_);
      break;
    case AVMediaProcessTaskAudioOffset:
      audioOffset_ = value;
      if (audioPlayer_) audioPlayer_->setAudioOffset(value);
      break;
    case AVMediaProcessTaskGpuPriority:
      decoderGpuPriority_ = value;
      if (player_ != nullptr) player_->setGpuPriority(value);
      break;
    default: break;
  }
}

void AVMediaProcess::createModules() {
  if (player_ == nullptr && !isFilePlayer()) {
    streamPlayer_ = std::make_unique<AVMediaStreamPlayer>();
    player_ = streamPlayer_.get();
  } else if (player_ == nullptr) {
    filePlayer_ = std::make_unique<AVMediaFilePlayer>();
    player_ = filePlayer_.get();
    connect(filePlayer_.get(), &AVMediaFilePlayer::mediaOpened, this, &AVMediaProcess::fileOpened,
            Qt::DirectConnection);
    connect(filePlayer_.get(), &AVMediaFilePlayer::mediaInfoUpdated, this,
            &AVMediaProcess::fileMediaInfoUpdated, Qt::DirectConnection);
    connect(filePlayer_.get(), &AVMediaFilePlayer::playFinished, this,
            &AVMediaProcess::filePlayFinished, Qt::DirectConnection);
  }
  if (!audioPlayer_) audioPlayer_ = std::make_unique<AVMediaAudioPlayer>();
  if (!render_) {
    render_ = std::make_unique<AVMediaRender>(host_, deviceId_);
    connect(this, &AVMediaProcess::videoFrameArrived, render_.get(),
            &AVMediaRender::postVideoFrame, Qt::DirectConnection);
    connect(render_.get(), &AVMediaRender::frameReleased, this,
            [this](const AVMediaDecodedVideoFrame& frame) { releaseVideoFrame(frame); },
            Qt::DirectConnection);
    connect(render_.get(), &AVMediaRender::errorOccurred, this,
            [this](int code) { reportError(code); }, Qt::DirectConnection);
    connect(render_.get(), &AVMediaRender::recordAnnotationOverlayInvalidated, this,
            [this](qint64 key) {
              post(std::make_shared<AVMediaTaskProcessImageInvalidation>(
                  AVMediaProcessTaskAnnotationInvalidated, key));
            },
            Qt::DirectConnection);
  }
  render_->open();
  if (!taskGroup_) {
    taskGroup_ = std::make_unique<AVMediaTaskGroup>();
    taskGroupView_.store(taskGroup_.get());
  }
  taskGroup_->bindRender(host_, render_.get(), deviceId_);
  applyModuleSettings();
}

void AVMediaProcess::applyModuleSettings() {
  if (render_) {
    render_->setColorSpace(colorSpace_);
    render_->setSourceCorrection(sourceCorrection_);
    render_->setOutputTransform(outputTransform_);
    render_->setWaterMask(waterMask_);
    render_->setRecordAnnotationOverlay(annotationOverlay_);
  }
  if (player_ != nullptr) {
    player_->setD3D11Device(nullptr);
    player_->setHardwareDecodeEnabled(hardwareDecodeEnabled_);
    player_->setGpuPriority(decoderGpuPriority_);
  }
  if (softwareFramesRequested_.load()) switchSoftwareFramesOnThread();
  if (streamPlayer_) {
    streamPlayer_->setVideoCodecID(videoCodecId_);
    streamPlayer_->setAudioCodecID(audioCodecId_);
    streamPlayer_->setAudioFormat(audioFormat_);
    streamPlayer_->setAudioSampleRate(audioSampleRate_);
    streamPlayer_->setAudioChannels(audioChannels_);
  }
  if (audioPlayer_) {
    audioPlayer_->setAudioCodecID(audioCodecId_);
    audioPlayer_->setAudioFormat(audioFormat_);
    audioPlayer_->setAudioSampleRate(audioSampleRate_);
    audioPlayer_->setAudioChannels(audioChannels_);
    audioPlayer_->setVolumePrefix(volumePrefix_);
    audioPlayer_->setVolumeSuffix(volumeSuffix_);
    audioPlayer_->setVolumeSuffixMute(volumeSuffixMute_);
    audioPlayer_->setAudioOffset(audioOffset_);
  }
}

void AVMediaProcess::clearModules() {
  if (taskGroup_) taskGroup_->close();
  if (render_) render_->close();
  if (audioPlayer_) audioPlayer_->close();
  if (player_ != nullptr) player_->close();
  setHardwareDecodeActiveOnThread(false);
  resetRenderState();
}

void AVMediaProcess::resetRenderState() {
  lastFrameSize_ = QSize(-1, -1);
  showState_ = -1;
  audioOnly_ = false;
  outputTransform_ = {};
  waterMask_ = {};
  annotationOverlay_ = QImage();
  sourceCorrection_ = {};
  frameRateCap_ = 0;
  minFrameIntervalMs_ = 0.0;
  outputSlotMs_ = 0.0;
  audioMetadata_.clear();
  audioCoverArt_.clear();
  resetStatistics();
}

void AVMediaProcess::resetErrorCounters() {
  videoInputFailures_ = 0;
  audioInputFailures_ = 0;
  audioFrameFailures_ = 0;
  decoderTimeoutReported_ = false;
  decoderErrorCounts_.clear();
}

void AVMediaProcess::pushVideoInputOnThread(const AVMediaVideoInput& input) {
  const auto bytes = static_cast<std::uint64_t>(input.data.size());
  subtractSaturating(queuedVideoBytes_, bytes);
  if (input.kind == 0 || input.kind == 1) subtractSaturating(queuedVideoFrames_, 1);
  if (input.applyPolicy) applyVideoSourcePolicyOnThread(input.policy);
  if (streamPlayer_ &&
      settlePlayerInput(streamPlayer_->pushVideoInput(input), &videoInputFailures_)) {
    return;
  }
  countInputFailure(&videoInputFailures_, 5,
                    QStringLiteral("AVMediaProcess video decode input errors exceeded limit: %1, "
                                   "kind: %2, track: %3, size: %4")
                        .arg(kInputFailureLimit)
                        .arg(input.kind)
                        .arg(input.track)
                        .arg(input.data.size()));
}

void AVMediaProcess::pushAudioInputOnThread(const AVMediaAudioInput& input) {
  subtractSaturating(queuedAudioBytes_, static_cast<std::uint64_t>(input.data.size()));
  audioOnly_ = input.audioOnly;
  if (input.audioOnly && !input.data.isEmpty()) updateAudioOnlyStateOnThread();
  if (audioPlayer_) {
    if (input.data.isEmpty()) {
      audioPlayer_->closeTrack(input.track);
    } else {
      audioPlayer_->openTrack(input.track);
    }
  }
  if (streamPlayer_ &&
      settlePlayerInput(streamPlayer_->pushAudioInput(input), &audioInputFailures_)) {
    return;
  }
  countInputFailure(&audioInputFailures_, 54,
                    QStringLiteral("AVMediaProcess audio decode input errors exceeded limit: %1, "
                                   "track: %2, size: %3")
                        .arg(kInputFailureLimit)
                        .arg(input.track)
                        .arg(input.data.size()));
}

// Whether the player's answer settled the input: accepted (and drained at once) or refused
// with an error code of its own, which ends the device.
bool AVMediaProcess::settlePlayerInput(bool accepted, int* failures) {
  if (accepted) {
    *failures = 0;
    drainPlayerFrames();
    return true;
  }
  const AVMediaError error = streamPlayer_->takeError();
  if (error == kAVMediaErrorNone) return false;
  reportError(error);
  return true;
}

// Rejected inputs without an error code end the device on the 51st in a row, once.
void AVMediaProcess::countInputFailure(int* failures, AVMediaError error, const QString& detail) {
  if (*failures > kInputFailureLimit) return;
  const bool limitReached = *failures == kInputFailureLimit;
  ++*failures;
  if (!limitReached) return;
  LOG(ERROR) << detail.toStdString();
  reportError(error);
}

void AVMediaProcess::applyVideoSourcePolicyOnThread(const AVMediaSourcePolicy& policy) {
  AVMediaSourceCorrection correction;
  correction.margins = QMargins(policy.left, policy.top, policy.right, policy.bottom);
  correction.size = policy.width > 0 && policy.height > 0 ? QSize(policy.width, policy.height)
                                                          : QSize(-1, -1);
  correction.rotation = policy.orientation;
  correction.maxShortSide = policy.targetSize < 0 ? 0 : policy.targetSize;
  const int cap = policy.frameRateCap < 0 ? 0 : policy.frameRateCap;
  const bool correctionChanged = correction.margins != sourceCorrection_.margins ||
                                 correction.size != sourceCorrection_.size ||
                                 correction.rotation != sourceCorrection_.rotation ||
                                 correction.maxShortSide != sourceCorrection_.maxShortSide;
  const bool capChanged = cap != frameRateCap_;
  if (!correctionChanged && !capChanged) return;
  sourceCorrection_ = correction;
  frameRateCap_ = cap;
  if (capChanged) {
    minFrameIntervalMs_ = cap > 0 ? 1000.0 / cap : 0.0;
    outputSlotMs_ = 0.0;
  }
  if (correctionChanged) {
    lastFrameSize_ = QSize(-1, -1);
    if (render_) render_->setSourceCorrection(sourceCorrection_);
  }
}

void AVMediaProcess::setHardwareDecodeEnabledOnThread(bool enabled) {
  hardwareDecodeEnabled_ = enabled;
  if (player_ != nullptr) player_->setHardwareDecodeEnabled(enabled);
}

void AVMediaProcess::setHardwareDecodeActiveOnThread(bool active) {
  if (hardwareDecodeActive_ == active) return;
  hardwareDecodeActive_ = active;
  emit hardwareDecodeStateChanged(active);
}

void AVMediaProcess::openUrlOnThread(const QString& url) {
  // Only a file-mode process plays URLs.
  if (!filePlayer_) {
    reportError(1);
    return;
  }
  filePlayer_->setHardwareDecodeEnabled(hardwareDecodeEnabled_);
  filePlayer_->setGpuPriority(decoderGpuPriority_);
  if (!filePlayer_->open(url)) {
    const AVMediaError error = filePlayer_->takeError();
    reportError(error != kAVMediaErrorNone ? error : 1);
  }
}

void AVMediaProcess::switchSoftwareFramesOnThread() {
  if (player_ != nullptr && !player_->switchSoftwareFrames()) {
    LOG(WARNING) << "AVMediaProcess failed to switch decoder output to software frames";
  }
}
