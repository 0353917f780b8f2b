// Errors, health checks and statistics of a device's media process.
#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "av/av_media_process.h"
#include "av/av_media_render_host.h"
#include "base/log_msg.h"
#include "common/utils.h"

namespace {

constexpr int kDecoderTimeoutCountThreshold = 5;
constexpr long long kDecoderTimeoutDurationMs = 5000;
constexpr std::uint64_t kDecoderErrorLimit = 50;
constexpr int kLowFpsSamples = 10;
constexpr int kLowFpsBacklog = 10;

std::int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int rank(AVMediaError code) {
  if (code == kAVMediaErrorRenderHang) return 3;
  if (code == kAVMediaErrorOutOfDeviceMemory) return 2;
  return code == kAVMediaErrorNone ? 0 : 1;
}

int ratePerSecond(std::uint64_t count, std::int64_t elapsedMs) {
  if (count == 0 || elapsedMs <= 0) return 0;
  const std::uint64_t rate = count * 1000 / static_cast<std::uint64_t>(elapsedMs);
  return static_cast<int>(std::min<std::uint64_t>(rate, std::numeric_limits<int>::max()));
}

const char* decoderFunctionName(int index) {
  switch (index) {
    case 0: return "avcodec_send_packet";
    case 1: return "avcodec_receive_frame";
    case 2: return "av_hwframe_transfer_data";
    case 3: return "writeFrameToHandle/AcquireSync";
    default: return "unknown";
  }
}

}  // namespace

void AVMediaProcess::reportError(AVMediaError code) {
  if (host_ != nullptr && host_->isAbandoned()) {
    resourcesAbandoned_.store(true);
    if (AVMediaTaskGroup* group = taskGroupView_.load()) group->abandon();
    code = kAVMediaErrorRenderHang;
  } else if (code < 1 || code > kAVMediaErrorLastDefined) {
    return;
  }
  if (code == kAVMediaErrorRenderHang) {
    if (errorCode_.exchange(kAVMediaErrorRenderHang) == kAVMediaErrorRenderHang) return;
  } else if (code == kAVMediaErrorOutOfDeviceMemory) {
    AVMediaError current = errorCode_.load();
    do {
      if (current == kAVMediaErrorRenderHang || current == kAVMediaErrorOutOfDeviceMemory) return;
    } while (!errorCode_.compare_exchange_weak(current, code));
  } else {
    AVMediaError expected = kAVMediaErrorNone;
    if (!errorCode_.compare_exchange_strong(expected, code)) return;
  }
  LOG(ERROR) << "AVMediaProcess stopped on error, deviceID: " << deviceId_.toStdString()
             << ", contextType: " << renderContextType_
             << ", error: " << avErrorString(code).toStdString() << " (" << code << ")";
  if (render_) render_->stopOnError();

  bool emitShown = false;
  bool emitSuppressed = false;
  {
    std::unique_lock lock(notificationMutex_);
    const auto shownKind = [&] {
      if (code == kAVMediaErrorRenderHang) {
        if (host_ != nullptr) host_->tryMarkRenderHangErrorReported();
        return false;
      }
      if (code == kAVMediaErrorOutOfDeviceMemory) {
        return host_ == nullptr || host_->tryMarkGraphicsOutOfDeviceMemoryErrorReported();
      }
      return true;
    };
    if (!notification_.notified) {
      notification_.error = code;
      notification_.shown = shownKind();
      notification_.notified = true;
      emitShown = notification_.shown;
      emitSuppressed = !notification_.shown;
    } else if (!notification_.taken && rank(code) > rank(notification_.error)) {
      notification_.error = code;
      notification_.shown = shownKind();
    }
  }
  if (emitShown) emit errorOccurred(code);
  if (emitSuppressed) emit closeRequestedOnSuppressedError();
  if (resourcesAbandoned_.load()) requestStop(true);
}

AVMediaError AVMediaProcess::takeTerminationNotificationError() {
  std::lock_guard lock(notificationMutex_);
  if (!notification_.notified || notification_.taken) return kAVMediaErrorNone;
  notification_.taken = true;
  return notification_.shown ? notification_.error : kAVMediaErrorNone;
}

QString AVMediaProcess::getVideoFrameFormatName() const {
  const int format = pixelFormat_.load();
  if (format < 0) return QStringLiteral("unknown");
  if (const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(format))) {
    return QString::fromLatin1(name);
  }
  return QStringLiteral("unknown(%1)").arg(format);
}

std::int64_t AVMediaProcess::getVideoCacheSize() const {
  return static_cast<std::int64_t>(queuedVideoBytes_.load()) + decoderVideoCache_.load();
}

std::int64_t AVMediaProcess::getAudioCacheSize() const {
  return static_cast<std::int64_t>(queuedAudioBytes_.load()) + audioCache_.load();
}

void AVMediaProcess::updateStatisticsOnThread() {
  if (render_) renderedFrames_ += static_cast<std::uint64_t>(render_->takeRenderedFrameCount());
  updateCacheStatisticsOnThread();
  const std::int64_t now = steadyNanoseconds();
  if (statisticsWindowStartNs_ == 0) {
    statisticsWindowStartNs_ = now;
    return;
  }
  if (now - statisticsWindowStartNs_ <= 999'999'999) return;
  const std::int64_t elapsedMs = (now - statisticsWindowStartNs_) / 1'000'000;
  dataRate_.store(ratePerSecond(receivedBytes_.exchange(0), elapsedMs));
  videoFrameRate_.store(ratePerSecond(receivedVideoFrames_.exchange(0), elapsedMs));
  audioFrameRate_.store(ratePerSecond(receivedAudioFrames_.exchange(0), elapsedMs));
  renderFrameRate_.store(ratePerSecond(renderedFrames_.exchange(0), elapsedMs));
  statisticsWindowStartNs_ = now;

  checkHealthOnThread();
  updateLowFpsStateOnThread();
  if (showState_ != 0 && !hasError()) {
    LOG(WARNING) << QStringLiteral(
                        "\nWait media data:\nrate : %1\nreceive frame rate : %2\nreceive audio "
                        "frame rate : %3\nrender frame rate : %4\nvideo cache : %5\naudio cache "
                        ": %6\n")
                        .arg(Utils::formatFileSize(static_cast<std::uint64_t>(dataRate_.load())) +
                             QStringLiteral("/s"))
                        .arg(videoFrameRate_.load())
                        .arg(audioFrameRate_.load())
                        .arg(renderFrameRate_.load())
                        .arg(Utils::formatFileSize(static_cast<std::uint64_t>(getVideoCacheSize())))
                        .arg(Utils::formatFileSize(static_cast<std::uint64_t>(getAudioCacheSize())))
                        .toStdString();
  }
}

void AVMediaProcess::updateCacheStatisticsOnThread() {
  decoderVideoCache_.store(streamPlayer_ ? streamPlayer_->videoCacheSize()
                           : filePlayer_ ? filePlayer_->videoCacheSize()
                                         : 0);
  audioCache_.store((streamPlayer_ ? streamPlayer_->audioCacheSize()
                     : filePlayer_ ? filePlayer_->audioCacheSize()
                                   : 0) +
                    (audioPlayer_ ? audioPlayer_->cacheSize() : 0));
}

void AVMediaProcess::resetStatistics() {
  for (Counter* counter : {&receivedBytes_, &receivedVideoFrames_, &receivedAudioFrames_,
                           &renderedFrames_, &queuedVideoBytes_, &queuedVideoFrames_,
                           &queuedAudioBytes_}) {
    counter->store(0);
  }
  for (std::atomic<int>* rate : {&dataRate_, &videoFrameRate_, &audioFrameRate_,
                                 &renderFrameRate_}) {
    rate->store(0);
  }
  decoderVideoCache_.store(0);
  audioCache_.store(0);
  pixelFormat_.store(-1);
  decoderTimeoutReported_ = false;
  lowFpsWindow_.clear();
  statisticsWindowStartNs_ = steadyNanoseconds();
  if (render_) render_->takeRenderedFrameCount();
}

void AVMediaProcess::checkHealthOnThread() {
  checkRenderHostHealthOnThread();
  if (!resourcesAbandoned()) checkDecoderHealthOnThread();
}

void AVMediaProcess::checkDecoderHealthOnThread() {
  if (!streamPlayer_) {
    decoderErrorCounts_.clear();
    decoderTimeoutReported_ = false;
    return;
  }
  if (hasError()) return;
  checkDecoderTimeoutsOnThread();
  if (!hasError()) checkDecoderErrorsOnThread();
}

void AVMediaProcess::checkRenderHostHealthOnThread() {
  if (hostHealth_ == nullptr) return;
  if (hostHealth_->check() == AVMediaRenderHostHealthCheck::Outcome::Abandoned) {
    abandonRenderResourcesOnThread();
  }
}

void AVMediaProcess::abandonRenderResourcesOnThread() {
  if (resourcesAbandoned_.exchange(true)) return;
  if (host_ != nullptr && !host_->isAbandoned()) host_->abandonThread(true);
  if (taskGroup_) taskGroup_->abandon();
  reportError(kAVMediaErrorRenderHang);
  requestStop(true);
}

void AVMediaProcess::checkDecoderTimeoutsOnThread() {
  std::vector<AVMediaDecoderTimeoutStatus> records;
  streamPlayer_->getDecoderTimeouts(&records);
  long long total = 0;
  const AVMediaDecoderTimeoutStatus* worst = nullptr;
  for (const auto& record : records) {
    total += record.info.stallCount;
    if (worst == nullptr || record.info.stallMs > worst->info.stallMs) worst = &record;
  }
  const bool over = worst != nullptr && (total >= kDecoderTimeoutCountThreshold ||
                                         worst->info.stallMs >= kDecoderTimeoutDurationMs);
  if (!over) {
    decoderTimeoutReported_ = false;
    return;
  }
  if (decoderTimeoutReported_) return;
  decoderTimeoutReported_ = true;
  const int index = static_cast<int>(worst->info.stage);
  const std::string name = worst->info.stageName[0] != '\0'
                               ? std::string(worst->info.stageName,
                                             strnlen(worst->info.stageName,
                                                     sizeof(worst->info.stageName)))
                               : decoderFunctionName(index);
  LOG(ERROR) << "AVMediaProcess decoder timeout threshold reached, deviceID: "
             << deviceId_.toStdString() << ", mediaType: " << worst->mediaType
             << ", track: " << worst->track << ", function: " << name << " (" << index << ")"
             << ", timeoutCount: " << total << ", maxTimeout: " << worst->info.stallMs << " ms"
             << ", countThreshold: " << kDecoderTimeoutCountThreshold
             << ", durationThreshold: " << kDecoderTimeoutDurationMs << " ms";
  reportError(124);
}

void AVMediaProcess::checkDecoderErrorsOnThread() {
  std::vector<AVMediaDecoderErrorStatus> records;
  streamPlayer_->getDecoderErrors(&records);
  std::map<QString, std::uint64_t> counts;
  AVMediaError decided = kAVMediaErrorNone;
  for (const auto& record : records) {
    const QString key = QStringLiteral("%1:%2:%3:%4")
                            .arg(record.mediaType)
                            .arg(record.track)
                            .arg(record.info.stage)
                            .arg(record.info.code);
    const auto found = decoderErrorCounts_.find(key);
    std::uint64_t previous = found == decoderErrorCounts_.end() ? 0 : found->second;
    const std::uint64_t count = record.info.count;
    counts[key] = count;
    if (count < previous) previous = 0;
    if (count != previous) {
      LOG(ERROR) << "AVMediaProcess decoder error, deviceID: " << deviceId_.toStdString()
                 << ", mediaType: " << record.mediaType << ", track: " << record.track
                 << ", function: "
                 << std::string(record.info.stageName,
                                strnlen(record.info.stageName, sizeof(record.info.stageName)))
                 << " (" << record.info.stage << ")" << ", errorCode: " << record.info.code
                 << ", errorMessage: "
                 << std::string(record.info.text,
                                strnlen(record.info.text, sizeof(record.info.text)))
                 << ", newCount: " << count - previous << ", totalCount: " << count;
    }
    if (decided == kAVMediaErrorNone && count > kDecoderErrorLimit) {
      if (record.mediaType == 0) decided = 5;
      if (record.mediaType == 1) decided = 54;
    }
  }
  decoderErrorCounts_ = std::move(counts);
  if (decided == kAVMediaErrorNone) return;
  LOG(ERROR) << "AVMediaProcess decoder error count exceeded limit: " << kDecoderErrorLimit
             << ", deviceID: " << deviceId_.toStdString();
  reportError(decided);
}

void AVMediaProcess::updateLowFpsStateOnThread() {
  if (!streamPlayer_ || hasError()) {
    lowFpsWindow_.clear();
    return;
  }
  const auto backlog = static_cast<std::int64_t>(queuedVideoFrames_.load()) +
                       streamPlayer_->videoCacheCount();
  lowFpsWindow_.push_back(static_cast<int>(std::min<std::int64_t>(11, backlog)));
  if (lowFpsWindow_.size() <= kLowFpsSamples) return;
  lowFpsWindow_.pop_front();
  int sum = 0;
  for (int sample : lowFpsWindow_) sum += sample;
  if (sum / kLowFpsSamples >= kLowFpsBacklog) {
    emit switchLowFps();
    lowFpsWindow_.clear();
  }
}

void AVMediaProcess::testDecoderTimeoutOnThread(const AVMediaTaskProcessDecoderDiagnostic& task) {
  if (streamPlayer_ &&
      streamPlayer_->testDecoderTimeout(task.mediaType, task.track, task.function,
                                        task.maxTimeout)) {
    LOG(WARNING) << "AVMediaProcess test decoder timeout injected, mediaType: " << task.mediaType
                 << ", track: " << task.track << ", function: " << task.function
                 << ", maxTimeout: " << task.maxTimeout;
    checkDecoderHealthOnThread();
    return;
  }
  LOG(ERROR) << "AVMediaProcess test decoder timeout failed, mediaType: " << task.mediaType
             << ", track: " << task.track << ", function: " << task.function
             << ", maxTimeout: " << task.maxTimeout;
}

void AVMediaProcess::testDecoderErrorOnThread(const AVMediaTaskProcessDecoderDiagnostic& task) {
  if (streamPlayer_ && streamPlayer_->testDecoderError(task.mediaType, task.track, task.function,
                                                       task.errorCode, task.count)) {
    LOG(WARNING) << "AVMediaProcess test decoder error injected, mediaType: " << task.mediaType
                 << ", track: " << task.track << ", function: " << task.function
                 << ", errorCode: " << task.errorCode << ", count: " << task.count;
    checkDecoderHealthOnThread();
    return;
  }
  LOG(ERROR) << "AVMediaProcess test decoder error failed, mediaType: " << task.mediaType
             << ", track: " << task.track << ", function: " << task.function
             << ", errorCode: " << task.errorCode << ", count: " << task.count;
}
