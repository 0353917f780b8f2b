#include "capture/FrameQueue.h"

#include <algorithm>
#include <cstring>

#include "base/log_levels.h"
#include "capture/BaseServices.h"
#include "capture/CaptureEngine.h"
#include "capture/ConfigurationAccess.h"
#include "capture/Session.h"
#include "media/av_error.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/hwcontext.h>
#include <libswscale/swscale.h>
}

namespace vidora::capture {
namespace {

// When an exact seek lands after its target, the session seeks again this much earlier.
constexpr int kReseekStepMs = 5000;

// Formats handed out as they are when the output format is automatic.
constexpr AVPixelFormat kPassThroughFormats[] = {
    AV_PIX_FMT_YUV420P,  AV_PIX_FMT_YUYV422,  AV_PIX_FMT_RGB24,    AV_PIX_FMT_BGR24,
    AV_PIX_FMT_YUV422P,  AV_PIX_FMT_YUV444P,  AV_PIX_FMT_GRAY8,    AV_PIX_FMT_YUVJ420P,
    AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_UYVY422,  AV_PIX_FMT_NV12,
    AV_PIX_FMT_NV21,     AV_PIX_FMT_ARGB,     AV_PIX_FMT_RGBA,     AV_PIX_FMT_ABGR,
    AV_PIX_FMT_BGRA,
};

bool IsPassThrough(int format) {
  return std::find(std::begin(kPassThroughFormats), std::end(kPassThroughFormats), format) !=
         std::end(kPassThroughFormats);
}

void Unref(AVFrame* frame) {
  if (frame) av_frame_unref(frame);
}

}  // namespace

int FrameQueue::CapacityFor(int mediaType) {
  switch (mediaType) {
    case AVMEDIA_TYPE_VIDEO:
      return 3;
    case AVMEDIA_TYPE_AUDIO:
      return 9;
    case AVMEDIA_TYPE_SUBTITLE:
      return 16;
    default:
      return 2;
  }
}

FrameQueue::FrameQueue(int mediaType, int capacity)
    : capacity_(std::clamp(capacity, 1, kMaxSlots)), mediaType_(mediaType) {
  for (int i = 0; i < capacity_; ++i) {
    FrameNode& node = nodes_[static_cast<size_t>(i)];
    node.frame = media::MakeFrame();
    node.serial = -1;
    node.mediaType = mediaType;
    node.queue = this;
    if (mediaType == AVMEDIA_TYPE_VIDEO) node.hwFrame = media::MakeFrame();
  }
  if (mediaType == AVMEDIA_TYPE_VIDEO) {
    transferPool_ = std::make_unique<JobPool>(1);
    conversionPool_ = std::make_unique<JobPool>(1);
  }
}

FrameQueue::~FrameQueue() {
  Clear();
  // Pending jobs still touch the slots, so the pools go first.
  transferPool_.reset();
  conversionPool_.reset();
  for (int i = 0; i < capacity_; ++i) {
    FrameNode& node = nodes_[static_cast<size_t>(i)];
    if (node.subtitle) {
      avsubtitle_free(node.subtitle);
      av_freep(&node.subtitle);
    }
  }
}

void FrameQueue::SetStream(AVStream* stream) {
  stream_ = stream;
  timeBase_ = stream && stream->time_base.den ? av_q2d(stream->time_base) : 0;
  for (int i = 0; i < capacity_; ++i) nodes_[static_cast<size_t>(i)].timeBase = timeBase_;
}

void FrameQueue::SetDuration(double ms) {
  frameDurationMs_ = ms;
  for (int i = 0; i < capacity_; ++i) nodes_[static_cast<size_t>(i)].frameDurationMs = ms;
}

void FrameQueue::SetFramePhysicalSize(int width, int height) {
  physicalWidth_ = width;
  physicalHeight_ = height;
}

void FrameQueue::SetFrameHWCtx(void* context) {
  for (int i = 0; i < capacity_; ++i) nodes_[static_cast<size_t>(i)].hwDeviceContext = context;
}

void FrameQueue::SetTargetPts(int targetMs, int seekPositionMs, int serial) {
  base::MutexLock lock(targetMutex_);
  targetPtsMs_ = targetMs;
  seekPositionMs_ = seekPositionMs;
  targetSerial_ = serial;
  firstAfterTarget_ = true;
}

bool FrameQueue::PassesSeekFilter(AVFrame* frame, AVFrame* hwFrame, int endOfStream, int serial) {
  int reseekTarget = -1;
  int reseekPosition = 0;
  {
    base::MutexLock lock(targetMutex_);
    if (targetPtsMs_ >= 0 && serial < targetSerial_) return true;
    AVFrame* timed = hwFrame ? hwFrame : frame;
    if (targetPtsMs_ >= 0 && timed && !endOfStream && timed->pts != AV_NOPTS_VALUE) {
      const int64_t frameMs = static_cast<int64_t>(timeBase_ * static_cast<double>(timed->pts) * 1000);
      if (mediaType_ != AVMEDIA_TYPE_VIDEO) {
        if (frameMs < targetPtsMs_) return false;
      } else {
        // The seek landed after the target: go back further, unless the seek already
        // started at the beginning (the target lies before the first frame).
        if (firstAfterTarget_ && frameMs > targetPtsMs_ && seekPositionMs_ > 0) {
          reseekTarget = targetPtsMs_;
          reseekPosition = std::max(seekPositionMs_ - kReseekStepMs, 0);
          targetPtsMs_ = -1;
        } else {
          firstAfterTarget_ = false;
          if (frameMs < targetPtsMs_) return false;
        }
      }
    }
    if (reseekTarget < 0) {
      targetPtsMs_ = -1;
      firstAfterTarget_ = true;
    }
  }
  if (reseekTarget >= 0) {
    if (session_) session_->SeekMs(reseekTarget, reseekPosition);
    return false;
  }
  return true;
}

bool FrameQueue::WaitForRoom() {
  base::MutexLock lock(mutex_);
  while (size_ >= capacity_ && !aborted_) condition_.wait(lock);
  return !aborted_;
}

void FrameQueue::Publish() {
  writeIndex_ = (writeIndex_ + 1) % capacity_;
  base::MutexLock lock(mutex_);
  ++size_;
  condition_.notify_all();
}

int FrameQueue::Enqueue(AVFrame* frame, AVFrame* hwFrame, int endOfStream, int serial) {
  if (!PassesSeekFilter(frame, hwFrame, endOfStream, serial)) {
    Unref(frame);
    Unref(hwFrame);
    return 0;
  }
  if (!WaitForRoom()) {
    Unref(frame);
    Unref(hwFrame);
    return -1;
  }
  FrameNode* node = &nodes_[static_cast<size_t>(writeIndex_)];
  {
    std::lock_guard lock(node->mutex);
    node->ready = true;
  }
  node->serial = serial;
  node->display = nullptr;
  node->hwDisplay = nullptr;
  av_frame_unref(node->frame.get());
  if (frame) av_frame_move_ref(node->frame.get(), frame);
  node->endOfStream = endOfStream;

  if (mediaType_ != AVMEDIA_TYPE_VIDEO) {
    node->display = node->frame.get();
    ConvertFrame(node);
  } else if (endOfStream && !frame && !hwFrame) {
    ConvertFrame(node);
  } else {
    node->hasHwFrame = hwFrame != nullptr;
    av_frame_unref(node->hwFrame.get());
    if (hwFrame) {
      av_frame_move_ref(node->hwFrame.get(), hwFrame);
      hwFramesSeen_ = true;
    } else if (configuration_) {
      ConfigStore(configuration_->softwareOutput, 1);
    }
    node->display = node->frame.get();
    {
      std::lock_guard lock(node->mutex);
      node->ready = false;
    }
    if (!transferPool_->Push(&FrameQueue::TransformFrameDataJob, node)) TransformFrameComplete(node);
  }
  Publish();
  return 0;
}

int FrameQueue::Enqueue(AVSubtitle* subtitle, int width, int height, int endOfStream,
                        int serial) {
  if (!WaitForRoom()) {
    if (subtitle) {
      avsubtitle_free(subtitle);
      av_free(subtitle);
    }
    return -1;
  }
  FrameNode* node = &nodes_[static_cast<size_t>(writeIndex_)];
  node->serial = serial;
  node->endOfStream = endOfStream;
  if (node->subtitle) {
    avsubtitle_free(node->subtitle);
    av_freep(&node->subtitle);
  }
  node->subtitle = subtitle;
  node->display = nullptr;
  node->hwDisplay = nullptr;
  ConvertFrame(node);
  node->record.width = width;
  node->record.height = height;
  Publish();
  return 0;
}

void FrameQueue::TransformFrameDataJob(void* argument) {
  auto* node = static_cast<FrameNode*>(argument);
  node->queue->TransformFrameData(node);
}

void FrameQueue::PixelFormatConvertJob(void* argument) {
  auto* node = static_cast<FrameNode*>(argument);
  node->queue->PixelFormatConvert(node);
}

void FrameQueue::TransformFrameData(FrameNode* node) {
  SCConfiguration& config = *configuration_;
  if (ConfigLoad(config.outputFormat) != AV_PIX_FMT_NONE) ConfigStore(config.softwareOutput, 1);

  if (hwFramesSeen_) {
    node->hwDisplay = node->hwFrame.get();
    if (firstFrame_) {
      firstFrame_ = false;
      if (ConfigLoad(config.softwareOutput) == 0 && node->hasHwFrame &&
          IsPixelFormatFiltered(node->hwFrame->format))
        ConfigStore(config.softwareOutput, 1);
    }
    if (node->hasHwFrame && ConfigLoad(config.softwareOutput) == 1) {
      av_frame_unref(node->frame.get());
      // A frame without a hardware frames context cannot be downloaded (FFmpeg would
      // dereference the missing context).
      int ret = node->hwFrame->hw_frames_ctx
                    ? av_hwframe_transfer_data(node->frame.get(), node->hwFrame.get(), 0)
                    : AVERROR(EINVAL);
      if (ret < 0) {
        av_frame_unref(node->frame.get());
        av_frame_unref(node->hwFrame.get());
        SCLog(vidora::base::kLogCritical, "Hardware frame transfer data failed, %d, %s!", ret, media::ErrorText(ret).c_str());
        node->display = nullptr;
        node->hwDisplay = nullptr;
        TransformFrameComplete(node);
        return;
      }
      node->frame->color_range = node->hwFrame->color_range;
      node->frame->colorspace = node->hwFrame->colorspace;
      node->frame->pts = node->hwFrame->pts;
      node->display = node->frame.get();
      node->hwDisplay = nullptr;
    } else if (!node->hasHwFrame) {
      node->display = node->frame.get();
      node->hwDisplay = nullptr;
    }
  } else {
    node->display = node->frame.get();
  }

  if (ConfigLoad(config.softwareOutput) == 0) {
    node->display = nullptr;
    TransformFrameComplete(node);
    return;
  }
  if (!node->display || !node->display->data[0]) {
    TransformFrameComplete(node);
    return;
  }

  if (!formatDecided_) {
    formatDecided_ = true;
    if (ConfigLoad(config.outputFormat) == AV_PIX_FMT_NONE) {
      const int own = node->display->format;
      const bool keep = IsPassThrough(own) ||
                        (own == AV_PIX_FMT_P010LE && ConfigLoad(config.highBitDepthOutput));
      ConfigStore(config.outputFormat, keep ? own : AV_PIX_FMT_BGRA);
    }
  }
  const int32_t outputFormat = ConfigLoad(config.outputFormat);
  if (node->display->format == outputFormat) {
    TransformFrameComplete(node);
    return;
  }
  node->targetFormat = outputFormat;
  if (!conversionPool_->Push(&FrameQueue::PixelFormatConvertJob, node)) TransformFrameComplete(node);
}

void FrameQueue::PixelFormatConvert(FrameNode* node) {
  AVFrame* source = node->display;
  const int target = node->targetFormat;
  if (node->converted && !node->converted->buf[0]) node->converted.reset();
  if (node->converted &&
      (node->converted->width != source->width || node->converted->height != source->height ||
       node->converted->format != target)) {
    node->converted.reset();
    scaler_.reset();
  }
  if (!node->converted) {
    node->converted = media::MakeFrame();
    if (node->converted) {
      node->converted->format = target;
      node->converted->width = source->width;
      node->converted->height = source->height;
      int ret = av_frame_get_buffer(node->converted.get(), 0);
      if (ret < 0) {
        SCLog(vidora::base::kLogInfo, "av_frame_get_buffer failed: %s (%d)", media::ErrorText(ret).c_str(), ret);
        node->converted.reset();
      }
    }
  }
  if (node->converted) {
    // sws_getCachedContext frees the context it is given when it makes another one.
    scaler_.reset(sws_getCachedContext(scaler_.release(), source->width, source->height,
                                       static_cast<AVPixelFormat>(source->format), source->width,
                                       source->height, static_cast<AVPixelFormat>(target),
                                       SWS_POINT, nullptr, nullptr, nullptr));
    int lines = scaler_ ? sws_scale(scaler_.get(), source->data, source->linesize, 0,
                                    source->height, node->converted->data,
                                    node->converted->linesize)
                        : -1;
    if (lines <= 0) {
      SCLog(vidora::base::kLogInfo, "sws_scale failed: %s", media::ErrorText(lines).c_str());
    }
    node->converted->pts = source->pts;
    node->converted->colorspace = source->colorspace;
    node->display = node->converted.get();
  }
  TransformFrameComplete(node);
}

void FrameQueue::TransformFrameComplete(FrameNode* node) {
  ConvertFrame(node);
  std::lock_guard lock(node->mutex);
  node->ready = true;
  node->condition.notify_all();
}

void FrameQueue::ConvertFrame(FrameNode* node) {
  SCFrame& record = node->record;
  AVFrame* source = node->display ? node->display : node->hwDisplay;
  record.mediaType = mediaType_;
  record.endOfStream = node->endOfStream;
  record.node = node;
  record.storageKind = 0;

  if (mediaType_ == AVMEDIA_TYPE_SUBTITLE) {
    AVSubtitle* sub = node->subtitle;
    if (sub) {
      sub->pts = static_cast<int64_t>(static_cast<double>(sub->pts) * node->timeBase);
      sub->start_display_time =
          static_cast<uint32_t>(static_cast<double>(sub->start_display_time) * node->timeBase);
      sub->end_display_time =
          static_cast<uint32_t>(static_cast<double>(sub->end_display_time) * node->timeBase);
    }
    record.subtitle = sub;
    record.reserved = 0;
    record.frame = nullptr;
    return;
  }
  if (!source || (mediaType_ == AVMEDIA_TYPE_VIDEO && !source->data[0] && !source->hw_frames_ctx &&
                  !node->hwDisplay)) {
    // No picture: an end marker or a failed download.
    std::memset(record.linesize, 0, sizeof record.linesize);
    std::memset(record.data, 0, sizeof record.data);
    record.width = record.height = record.displayWidth = record.displayHeight = 0;
    record.nbSamples = 0;
    record.frame = nullptr;
    return;
  }
  for (int i = 0; i < 8; ++i) {
    record.linesize[i] = source->linesize[i];
    record.data[i] = source->data[i];
  }
  record.pts = source->pts;
  record.ptsMs = source->pts == AV_NOPTS_VALUE
                     ? 0
                     : static_cast<int64_t>(node->timeBase * static_cast<double>(source->pts) * 1000);
  record.format = source->format;
  if (mediaType_ == AVMEDIA_TYPE_VIDEO) {
    record.width = source->width;
    record.height = source->height;
    record.colorRange = source->color_range;
    record.colorSpace = source->colorspace;
    record.rotation = rotation_;
    record.frameDurationMs = node->frameDurationMs;
    record.hwDeviceContext = node->hwDeviceContext;
    if (static_cast<int64_t>(physicalWidth_) * physicalHeight_ == 0) {
      record.displayWidth = source->width;
      record.displayHeight = source->height;
    } else {
      const bool physicalLandscape = physicalWidth_ / std::max(physicalHeight_, 1) >= 1;
      const bool frameLandscape = source->width / std::max(source->height, 1) >= 1;
      record.displayWidth = physicalLandscape == frameLandscape ? physicalWidth_ : physicalHeight_;
      record.displayHeight = physicalLandscape == frameLandscape ? physicalHeight_ : physicalWidth_;
    }
  } else if (mediaType_ == AVMEDIA_TYPE_AUDIO) {
    record.nbSamples = source->nb_samples;
    record.sampleRate = source->sample_rate;
  }
  record.frame = source;
}

bool FrameQueue::Peek(FrameNode*& node) {
  base::MutexLock lock(mutex_);
  if (size_ <= readIndexShown_) return false;
  node = &nodes_[static_cast<size_t>((readIndex_ + readIndexShown_) % capacity_)];
  return node->ready;
}

bool FrameQueue::PeekLast(FrameNode*& node) {
  base::MutexLock lock(mutex_);
  if (size_ <= readIndexShown_) return false;
  node = &nodes_[static_cast<size_t>(readIndex_)];
  return node->ready;
}

bool FrameQueue::PeekNext(FrameNode*& node) {
  base::MutexLock lock(mutex_);
  if (size_ <= readIndexShown_ + 1) return false;
  node = &nodes_[static_cast<size_t>((readIndex_ + readIndexShown_ + 1) % capacity_)];
  return node->ready;
}

int FrameQueue::RequestReadableNode(FrameNode*& node) {
  {
    base::MutexLock lock(mutex_);
    while (size_ <= readIndexShown_ && !aborted_) condition_.wait(lock);
    if (aborted_) return -1;
    node = &nodes_[static_cast<size_t>((readIndex_ + readIndexShown_) % capacity_)];
  }
  if (mediaType_ == AVMEDIA_TYPE_VIDEO) WaitFrame(node);
  return 0;
}

void FrameQueue::WaitFrame(FrameNode* node) {
  if (mediaType_ != AVMEDIA_TYPE_VIDEO || !node) return;
  std::unique_lock lock(node->mutex);
  node->condition.wait(lock, [node] { return node->ready.load(); });
}

void FrameQueue::NextLocked() {
  int index = 0;
  {
    base::MutexLock lock(mutex_);
    if (readIndexShown_ == 0) {
      if (size_ > 0) readIndexShown_ = 1;
      return;
    }
    if (size_ == 0) return;
    index = readIndex_;
  }
  ReleaseNode(&nodes_[static_cast<size_t>(index)]);
  base::MutexLock lock(mutex_);
  readIndex_ = (readIndex_ + 1) % capacity_;
  --size_;
  condition_.notify_all();
}

void FrameQueue::Next(bool lockRead) {
  if (lockRead) {
    base::MutexLock lock(readMutex_);
    NextLocked();
  } else {
    NextLocked();
  }
}

int FrameQueue::Remaining() {
  base::MutexLock lock(mutex_);
  return size_ - readIndexShown_;
}

int FrameQueue::Size() {
  base::MutexLock lock(mutex_);
  return size_;
}

void FrameQueue::ReleaseNode(FrameNode* node) {
  WaitFrame(node);
  Unref(node->frame.get());
  Unref(node->hwFrame.get());
  if (mediaType_ == AVMEDIA_TYPE_SUBTITLE && node->subtitle) {
    avsubtitle_free(node->subtitle);
    av_freep(&node->subtitle);
    node->record.subtitle = nullptr;
    node->record.reserved = 0;
  }
}

void FrameQueue::Clear() {
  base::MutexLock readLock(readMutex_);
  int queued = 0;
  int index = 0;
  {
    base::MutexLock lock(mutex_);
    queued = size_;
    index = readIndex_;
  }
  for (int i = 0; i < queued; ++i) {
    ReleaseNode(&nodes_[static_cast<size_t>(index)]);
    index = (index + 1) % capacity_;
  }
  base::MutexLock lock(mutex_);
  readIndex_ = index;
  size_ -= queued;
  // Every slot, the shown one included, is gone: nothing counts as shown any more.
  readIndexShown_ = 0;
  condition_.notify_all();
}

void FrameQueue::Close() {
  base::MutexLock lock(mutex_);
  aborted_ = true;
  condition_.notify_all();
}

}  // namespace vidora::capture
