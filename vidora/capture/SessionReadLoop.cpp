// The session's read loop and the requests other threads make while it runs.

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/log_levels.h"
#include "capture/ConfigurationAccess.h"
#include "capture/PacketHelpers.h"
#include "capture/Session.h"
#include "capture/StreamCaptureCore.h"
#include "media/av_error.h"

namespace vidora::capture {
namespace {

using media::ErrorText;

constexpr int kMaxQueuedPackets = 500;
constexpr int kMinBufferedPackets = 27;
constexpr int kWakeWaitMs = 10;
// How long a read of pushed packets waits for one before the loop looks at its requests.
constexpr std::chrono::milliseconds kPushedPacketWait{1};
constexpr double kMaxSeekFraction = 0.99;

enum FastSeekKind : int32_t { kNoFastSeek = 0, kFastSeekPercent = 1, kFastSeekMs = 2 };

}  // namespace

bool Session::HasEnoughPackets(PacketQueue* queue) const {
  if (!queue) return true;
  if (queue->Count() < kMinBufferedPackets) return false;
  const int64_t duration = queue->Duration();
  if (duration == 0) return true;
  const AVStream* stream = queue->GetStream();
  const double timeBase = stream ? av_q2d(stream->time_base) : 0;
  return timeBase * static_cast<double>(duration) > bufferedSecondsThreshold_;
}

void Session::WaitWake(int ms) {
  base::MutexLock lock(wakeMutex_);
  wakeCond_.wait_for(lock, std::chrono::milliseconds(ms));
}

void Session::WaitUntilClose() {
  base::MutexLock lock(closeMutex_);
  closeCond_.wait(lock, [this] { return closing_.load(); });
}

bool Session::SeekFastPercentInternal(AVFormatContext* context, double fraction, bool log) {
  const double clamped = std::clamp(fraction, 0.0, kMaxSeekFraction);
  const int64_t target = static_cast<int64_t>(clamped * static_cast<double>(std::max<int64_t>(context->duration, 0)));
  int ret = avformat_seek_file(context, -1, INT64_MIN, target, INT64_MAX, AVSEEK_FLAG_FRAME);
  if (ret < 0 && log) SCLog(vidora::base::kLogWarning, "Seek error: %s", ErrorText(ret).c_str());
  return ret >= 0;
}

bool Session::SeekFastMsInternal(AVFormatContext* context, bool log) {
  int ms = fastSeekMs_;
  if (ms < 0) {
    ms = 0;
    fastSeekMs_ = 0;
  }
  const int64_t micros = static_cast<int64_t>(ms) * 1000000 / 1000;
  const double fraction =
      context->duration > 0 ? static_cast<double>(micros) / static_cast<double>(context->duration) : 0;
  return SeekFastPercentInternal(context, fraction, log);
}

bool Session::SeekSet(AVFormatContext* context) {
  fastSeekPercent_ = 0;
  if (avformat_seek_file(context, -1, INT64_MIN, 0, INT64_MAX, AVSEEK_FLAG_FRAME) >= 0) return true;
  return SeekFastPercentInternal(context, 0, true);
}

bool Session::SeekMsInternal(AVFormatContext* context, int targetMs, int seekPositionMs) {
  int streamIndex = selectedStream_[AVMEDIA_TYPE_VIDEO];
  if (streamIndex < 0) streamIndex = selectedStream_[AVMEDIA_TYPE_AUDIO];
  int64_t timestamp = 0;
  if (streamIndex >= 0) {
    const float micros = static_cast<float>(seekPositionMs) * 1000.0f;
    timestamp = av_rescale_q(static_cast<int64_t>(micros), AV_TIME_BASE_Q,
                             context->streams[streamIndex]->time_base);
  } else {
    streamIndex = -1;
  }
  int ret = avformat_seek_file(context, streamIndex, INT64_MIN, timestamp, INT64_MAX,
                               AVSEEK_FLAG_BACKWARD);
  if (ret < 0) {
    SCLog(vidora::base::kLogWarning, "Seek error: %s", ErrorText(ret).c_str());
    return false;
  }
  (void)targetMs;  // handed to the decoders once the queues are flushed
  return true;
}

void Session::CarryOutSeeks(bool& atEnd) {
  const int32_t kind = fastSeekKind_;
  bool hasExact = false;
  {
    base::MutexLock lock(requestMutex_);
    hasExact = !exactSeekRequests_.empty();
  }
  if (kind == kNoFastSeek && !hasExact) return;
  int carriedOut = 0;
  // The target of the last exact seek of this pass; a fast seek alone clears targets.
  std::optional<ExactSeekRequest> target;
  bool clearTargets = false;
  // Seeks read the input: they run without coreMutex_, so a host's Close() or stream query
  // is not held up by them. A detached session only counts the requests.
  AVFormatContext* const input = CoreAttached() ? formatContext_.get() : nullptr;
  if (kind != kNoFastSeek) {
    if (input) {
      const bool ok = kind == kFastSeekPercent ? SeekFastPercentInternal(input, fastSeekPercent_, false)
                                               : SeekFastMsInternal(input, false);
      if (!ok) {
        if (kind == kFastSeekPercent)
          SeekFastPercentInternal(input, fastSeekPercent_, true);
        else
          SeekFastMsInternal(input, true);
      }
    }
    ++carriedOut;
    clearTargets = true;
  }
  for (;;) {
    ExactSeekRequest request{};
    {
      base::MutexLock requestLock(requestMutex_);
      if (exactSeekRequests_.empty()) break;
      request = exactSeekRequests_.front();
      exactSeekRequests_.pop_front();
    }
    if (input && SeekMsInternal(input, request.targetMs, request.seekPositionMs)) target = request;
    ++carriedOut;
  }
  // The target belongs to the serial the flushes below start, so frames decoded before
  // the seek cannot consume it; it is set first so that no new frame escapes it.
  if (target || clearTargets) {
    for (int type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO, AVMEDIA_TYPE_SUBTITLE}) {
      if (!decoders_[type] || !packetQueues_[type]) continue;
      const int serial = packetQueues_[type]->GetSerial() + carriedOut;
      if (target)
        decoders_[type]->SetTargetPts(target->targetMs, target->seekPositionMs, serial);
      else
        decoders_[type]->SetTargetPts(-1, -1, serial);
    }
  }
  // One flush per request keeps every queue's serial in step with the seek count, so
  // frames of an older seek are recognised and dropped by the grab side.
  for (auto& queue : packetQueues_) {
    if (!queue) continue;
    queue->Clear();
    for (int i = 0; i < carriedOut; ++i) queue->EnqueueFlushPkt();
  }
  // A fast seek requested during this pass (possible only when none was pending at its
  // start) stays pending for the next one; its seek count is already raised.
  if (kind != kNoFastSeek) fastSeekKind_ = kNoFastSeek;
  atEnd = false;
}

void Session::SwitchStreams() {
  base::RecursiveMutexLock lock(coreMutex_);
  if (!core_) return;
  for (int type = 0; type < kMediaTypeCount; ++type) {
    const int requested = requestedStream_[type];
    if (requested < 0 || !formatContext_) continue;
    requestedStream_[type] = -1;
    if (selectedStream_[type] >= 0) formatContext_->streams[selectedStream_[type]]->discard = AVDISCARD_ALL;
    selectedStream_[type] = requested;
    AVStream* stream = formatContext_->streams[requested];
    stream->discard = AVDISCARD_DEFAULT;
    PacketQueue* queue = packetQueues_[type].get();
    if (queue) queue->SetStream(stream);
    Decoder* decoder = decoders_[type].get();
    if (decoder && queue && !decoder->CompareDecoderParams(stream)) {
      decoder->Close();
      queue->Clear();
      decoder->Open(MakeDecoderParameters(type, stream));
      core_->SetFrameQueue(type, decoder->GetFrameQueue());
    }
  }
  streamSwitchRequested_ = false;
}

void Session::ReportReadError(int code) {
  base::RecursiveMutexLock lock(coreMutex_);
  if (core_ && !closing_) {
    std::snprintf(message_, sizeof message_, "%s", ErrorText(code).c_str());
    if (interruptSemRecord_) {
      interruptSemRecord_->message = message_;
      SCSemaphore_Post(static_cast<SCSemaphore*>(interruptSemRecord_->semaphore));
    } else if (interruptCallback_) {
      interruptCallback_(code, message_, interruptUser_);
    }
  }
}

int Session::PacketMediaType(int streamIndex) const {
  for (int type = 0; type < kMediaTypeCount; ++type)
    if (selectedStream_[type] >= 0 && selectedStream_[type] == streamIndex) return type;
  return -1;
}

void Session::ReadLoop() {
  bool atEnd = false;
  const bool packetInput = packetMode_ == 1;
  while (!closing_) {
    CarryOutSeeks(atEnd);
    if (streamSwitchRequested_) SwitchStreams();
    if (loopRequested_) {
      loopRequested_ = false;
      if (atEnd && LoopSet() && formatContext_) SeekSet(formatContext_.get());
    }

    bool overfull = false;
    for (auto& queue : packetQueues_)
      if (queue && queue->Count() > kMaxQueuedPackets) overfull = true;
    if (overfull) {
      WaitWake(kWakeWaitMs);
      continue;
    }
    if ((!realTime_ || packetInput) && HasEnoughPackets(packetQueues_[AVMEDIA_TYPE_VIDEO].get()) &&
        HasEnoughPackets(packetQueues_[AVMEDIA_TYPE_AUDIO].get()) &&
        HasEnoughPackets(packetQueues_[AVMEDIA_TYPE_SUBTITLE].get())) {
      WaitWake(kWakeWaitMs);
      continue;
    }

    media::PacketPtr packet = PacketAlloc();
    if (!packet) {
      WaitWake(kWakeWaitMs);
      continue;
    }
    int ret = 0;
    if (packetInput) {
      if (ReadPacket(packet.get()) < 0) continue;
    } else {
      ret = av_read_frame(formatContext_.get(), packet.get());
    }

    if (ret == AVERROR_EXIT && ((formatContext_->pb && !avio_feof(formatContext_->pb)) || atEnd)) {
      packet.reset();
      WaitWake(kWakeWaitMs);
      continue;
    }
    if (ret == AVERROR_EOF || ret == AVERROR_EXIT) {
      if (!atEnd && CoreAttached()) {
        if (LoopSet()) {
          SeekSet(formatContext_.get());
        } else {
          for (auto& queue : packetQueues_)
            if (queue) queue->EnqueueEmptyPkt();
          atEnd = true;
        }
      }
      packet.reset();
      WaitWake(kWakeWaitMs);
      continue;
    }
    if (ret < 0) {
      SCLog(vidora::base::kLogInfo, "av_read_frame failed: %s (%d)", ErrorText(ret).c_str(), ret);
      packet.reset();
      ReportReadError(ret);
      WaitUntilClose();
      break;
    }

    const int type = PacketMediaType(packet->stream_index);
    if (type >= 0 && packetQueues_[type]) {
      {
        base::RecursiveMutexLock lock(coreMutex_);
        if (core_) core_->NotifyAVPacket(type, packet.get());
      }
      packetQueues_[type]->Enqueue(std::move(packet));
    }
    atEnd = false;
  }
}

void Session::CleanUp() {
  ReleaseSyncOpenMutex();
  for (int type = 0; type < kMediaTypeCount; ++type) {
    if (packetQueues_[type]) packetQueues_[type]->Close();
    if (decoders_[type]) decoders_[type]->Close();
  }
  for (int type = 0; type < kMediaTypeCount; ++type) {
    decoders_[type].reset();
    packetQueues_[type].reset();
  }
  av_dict_free(&options_);
  formatContext_.reset();
  if (customIo_) {
    av_freep(&customIo_->buffer);  // FFmpeg may have replaced our buffer
    avio_context_free(&customIo_);
    customIoBuffer_ = nullptr;
  } else {
    av_freep(&customIoBuffer_);
  }
  if (PushToGlobalThreadPoolCoreInternal(&endJob_) != 0) {
    SCLog(vidora::base::kLogCritical, "Session->Process->PushToGlobalThreadPoolCoreInternal Exception");
    // Without the pool the count is lowered here, or the core would wait for it forever.
    endJob_.function(endJob_.argument);
  }
}

void Session::SeekFastPercent(double fraction) {
  if (fastSeekKind_ != kNoFastSeek) return;
  if (configuration_.inputKind == SC_INPUT_URL_WITH_OPTIONS && !seekable_ && !forceSeek_) return;
  seekCount_.fetch_add(1);
  fastSeekPercent_ = fraction;
  fastSeekKind_ = kFastSeekPercent;
  wakeCond_.notify_all();
}

void Session::SeekFastMs(int ms) {
  if (fastSeekKind_ != kNoFastSeek) return;
  if (configuration_.inputKind == SC_INPUT_URL_WITH_OPTIONS && !seekable_ && !forceSeek_) return;
  seekCount_.fetch_add(1);
  fastSeekMs_ = ms;
  fastSeekKind_ = kFastSeekMs;
  wakeCond_.notify_all();
}

void Session::SeekMs(int ms) {
  {
    base::MutexLock lock(requestMutex_);
    if (!exactSeekRequests_.empty()) return;
  }
  SeekMs(ms, ms);
}

void Session::SeekMs(int targetMs, int seekPositionMs) {
  if (configuration_.inputKind == SC_INPUT_URL_WITH_OPTIONS && !seekable_ && !forceSeek_) return;
  {
    base::MutexLock lock(requestMutex_);
    seekCount_.fetch_add(1);
    exactSeekRequests_.push_back({targetMs, std::max(seekPositionMs, 0)});
  }
  wakeCond_.notify_all();
}

void Session::SetLoop(bool) { loopRequested_ = true; }

int Session::GetStreamIndex(int mediaType, int* count) {
  if (mediaType < 0 || mediaType >= kMediaTypeCount) return -1;
  base::RecursiveMutexLock lock(coreMutex_);
  const auto& list = streamLists_[mediaType];
  if (!list.empty() && count) *count = static_cast<int>(list.size());
  auto it = std::find(list.begin(), list.end(), selectedStream_[mediaType]);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Session::SetStreamIndex(int mediaType, int position) {
  if (mediaType < 0 || mediaType >= kMediaTypeCount) return;
  base::RecursiveMutexLock lock(coreMutex_);
  const auto& list = streamLists_[mediaType];
  if (selectedStream_[mediaType] < 0) return;
  if (position < 0 || position >= static_cast<int>(list.size())) {
    SCLog(vidora::base::kLogWarning, "Invaild stream index: %d, vaild range is %d ~ %d", position, 0,
          static_cast<int>(list.size()));
    return;
  }
  const int stream = list[static_cast<size_t>(position)];
  if (stream == selectedStream_[mediaType]) return;
  requestedStream_[mediaType] = stream;
  streamSwitchRequested_ = true;
  wakeCond_.notify_all();
}

void Session::PushRawData(const uint8_t* bytes, int length) {
  if (!bytes || length <= 0) return;
  media::PacketPtr packet;
  if (packetMode_ == 1) {
    packet = PacketAlloc();
    if (!packet || av_new_packet(packet.get(), length) < 0) return;
    std::memcpy(packet->data, bytes, static_cast<size_t>(length));
  }
  base::MutexLock lock(rawMutex_);
  if (packet)
    pushedPackets_.push_back(std::move(packet));
  else
    pushedBytes_.insert(pushedBytes_.end(), bytes, bytes + length);
  rawPushed_.notify_all();
}

int Session::ReadPacket(uint8_t* buffer, int size) {
  // FFmpeg 5.1 takes a read of 0 bytes for the end of the stream, so wait for bytes (or
  // the close) instead of returning an empty read.
  if (size <= 0) return 0;
  base::MutexLock lock(rawMutex_);
  while (!closing_ && pushedBytes_.empty()) rawPushed_.wait(lock);
  if (closing_) return AVERROR_EOF;
  const size_t moved = std::min(pushedBytes_.size(), static_cast<size_t>(size));
  std::copy_n(pushedBytes_.begin(), moved, buffer);
  pushedBytes_.erase(pushedBytes_.begin(), pushedBytes_.begin() + static_cast<ptrdiff_t>(moved));
  return static_cast<int>(moved);
}

int Session::ReadPacket(AVPacket* packet) {
  media::PacketPtr pushed;
  {
    base::MutexLock lock(rawMutex_);
    if (pushedPackets_.empty() && !closing_) rawPushed_.wait_for(lock, kPushedPacketWait);
    if (pushedPackets_.empty()) return -1;
    pushed = std::move(pushedPackets_.front());
    pushedPackets_.pop_front();
  }
  av_packet_move_ref(packet, pushed.get());
  return 0;
}

void Session::Close() {
  closing_ = true;
  {
    base::RecursiveMutexLock lock(coreMutex_);
    if (core_) core_->SetSubtitleContext(nullptr);
    core_ = nullptr;
  }
  {
    base::MutexLock lock(wakeMutex_);
    wakeCond_.notify_all();
  }
  {
    base::MutexLock lock(closeMutex_);
    closeCond_.notify_all();
  }
  {
    base::MutexLock lock(rawMutex_);
    rawPushed_.notify_all();
  }
  // A session of the same core waiting for this one to end sees the close.
  if (owner_) owner_->WakeSessionWaiters();
  subtitleContext_.reset();
}

}  // namespace vidora::capture
