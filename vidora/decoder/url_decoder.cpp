#include "decoder/url_decoder.h"

#include "capture/StreamCaptureCore.h"
#include "capture/StreamCaptureInterface.h"
#include "decoder/decoder_handle.h"
#include "decoder/frame_slots.h"
#include "decoder/stall_bookkeeping.h"
#include "vidora/stream_capture.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/hwcontext.h>
}

namespace vidora::decoder {
namespace {

constexpr uint32_t kVideo = 0;
constexpr uint32_t kAudio = 1;
constexpr int kIdleWaitMs = 5;
constexpr std::chrono::milliseconds kSessionWaitSlice{1000};
constexpr const char kNoMessage[] = "";

}  // namespace

UrlDecoder::UrlDecoder(const UrlContext& context) : context_(context) {}

UrlDecoder::~UrlDecoder() { stop(); }

int UrlDecoder::open(const LM_DecoderUrlParams& params) {
  {
    std::lock_guard lock(open_mutex_);
    opened_ = false;
    open_result_ = 0;
  }
  context_.open_callback.set(params.openCallback, params.user);

  std::lock_guard capture_lock(capture_mutex_);
  capture_ = capture::CreateOwnedStreamCapture(weak_from_this());
  if (capture_ == nullptr) return -2;

  SCConfiguration configuration;
  ResetConfiguration(&configuration);
  const bool hardware = params.hardwareDecodeEnabled != 0;
  configuration.hardwareDecode = hardware ? 1 : 0;
  // The engine picks this platform's own device from its list when none is named.
  configuration.hardwareDevice = AV_HWDEVICE_TYPE_NONE;
  configuration.softwareOutput = params.softwareFrames != 0 ? 1 : 0;
  configuration.inputKind = SC_INPUT_URL_WITH_OPTIONS;
  configuration.highBitDepthOutput = 1;
  capture_->SetOpenOptions(params.options);

  running_ = true;
  pump_ = std::thread([this] { pumpLoop(); });

  AsyncOpenStreamCapture(capture_, params.url, &configuration, &UrlDecoder::onOpen, this);
  SetAVPacketCallback(capture_, &UrlDecoder::onPacket, this);
  SetInterruptCallback(capture_, &UrlDecoder::onInterrupt, this);
  return 0;
}

void UrlDecoder::stop() {
  running_ = false;
  {
    std::lock_guard lock(open_mutex_);
    open_condition_.notify_all();
  }
  context_.slots.wakeAll();
  if (pump_.joinable()) pump_.join();
  {
    std::lock_guard lock(open_mutex_);
    opened_ = false;
    open_result_ = 0;
  }
  capture::StreamCaptureCore* capture = nullptr;
  {
    std::lock_guard lock(capture_mutex_);
    capture = std::exchange(capture_, nullptr);
  }
  // Freeing it ends its session, after which the engine calls none of our wrappers.
  capture::ReleaseOwnedStreamCapture(capture);
}

bool UrlDecoder::hasCapture() {
  std::lock_guard lock(capture_mutex_);
  return capture_ != nullptr;
}

void UrlDecoder::OnEngineStopping() {
  std::lock_guard lock(capture_mutex_);
  if (capture_ == nullptr) return;
  capture_->Close();
  // The session's clean-up needs the engine's job pool, which is about to go.
  while (!capture_->WaitForSessionsBelow(1, kSessionWaitSlice)) {
  }
}

void UrlDecoder::seekFast(int ms) {
  {
    std::lock_guard lock(capture_mutex_);
    if (capture_ == nullptr) return;
    SeekFastMs(capture_, ms);
  }
  restartSlots();
}

void UrlDecoder::seekExact(int ms) {
  {
    std::lock_guard lock(capture_mutex_);
    if (capture_ == nullptr) return;
    SeekMs(capture_, ms);
  }
  restartSlots();
}

void UrlDecoder::restartSlots() {
  context_.slots.restartAfterSeek(kVideo);
  context_.slots.restartAfterSeek(kAudio);
  context_.slots.wakeAll();
}

void UrlDecoder::onOpen(int result, const char* message, OpenCallbackContext* context,
                        void* user) {
  auto* self = static_cast<UrlDecoder*>(user);
  LM_DecoderOpenContext copy{context != nullptr ? context->durationMs : 0};
  LM_DecoderOpenCallback callback = nullptr;
  void* callback_user = nullptr;
  self->context_.open_callback.get(&callback, &callback_user);
  {
    std::lock_guard lock(self->open_mutex_);
    self->opened_ = true;
    self->open_result_ = result;
    self->open_condition_.notify_all();
  }
  if (callback != nullptr) callback(result, message != nullptr ? message : kNoMessage, &copy,
                                    callback_user);
}

void UrlDecoder::onPacket(void*, int mediaType, void* packet, void* user) {
  auto* self = static_cast<UrlDecoder*>(user);
  LM_DecoderPacketCallback callback = nullptr;
  void* callback_user = nullptr;
  self->context_.packet_callback.get(&callback, &callback_user);
  if (callback != nullptr)
    callback(self->context_.handle, mediaType, static_cast<AVPacket*>(packet), callback_user);
}

void UrlDecoder::onInterrupt(int code, char* text, void* user) {
  auto* self = static_cast<UrlDecoder*>(user);
  LM_DecoderInterruptCallback callback = nullptr;
  void* callback_user = nullptr;
  self->context_.interrupt_callback.get(&callback, &callback_user);
  if (callback != nullptr) callback(self->context_.handle, code, text, callback_user);
}

bool UrlDecoder::waitForOpen() {
  std::unique_lock lock(open_mutex_);
  open_condition_.wait(lock, [this] { return !running_ || opened_; });
  return running_ && open_result_ == 0;
}

void UrlDecoder::pumpLoop() {
  if (!waitForOpen()) return;
  while (running_) {
    const bool video = moveFrame(kVideo);
    const bool audio = moveFrame(kAudio);
    if (!video && !audio) context_.slots.waitFor(kIdleWaitMs);
  }
}

bool UrlDecoder::moveFrame(uint32_t stream) {
  if (!running_) return false;
  LM_DecoderFrame* record = context_.slots.takeFreeRecordIfLive(stream);
  if (record == nullptr) return false;

  std::unique_lock capture_lock(capture_mutex_);
  if (!running_ || capture_ == nullptr) {
    context_.slots.giveBack(record);
    return false;
  }
  SCFrame* frame = nullptr;
  const int result = capture_->TryGrabFrame(static_cast<int>(stream), &frame);
  if (result <= 0) {
    // "No frame yet" is not an error; keeping it out of the last error keeps the last
    // real failure readable.
    if (result < 0) {
      context_.stalls.setLastError(result);
      context_.slots.setStatus(stream, result);
    }
    context_.slots.giveBack(record);
    return false;
  }
  if (frame == nullptr) {
    context_.slots.giveBack(record);
    return false;
  }
  const uint64_t generation = context_.slots.generation(stream);
  if (frame->endOfStream == 1) {
    context_.slots.setEndOfStreamIfGeneration(stream, generation);
    context_.slots.giveBack(record);
    return false;
  }
  if (frame->frame == nullptr) {
    capture_->FrameMoveToLast(static_cast<int>(stream));
    context_.slots.giveBack(record);
    return false;
  }
  media::FramePtr clone(av_frame_clone(static_cast<AVFrame*>(frame->frame)));
  const int64_t timestamp = frame->ptsMs;
  capture_->FrameMoveToLast(static_cast<int>(stream));
  capture_lock.unlock();
  if (clone == nullptr) {
    context_.slots.giveBack(record);
    return false;
  }
  clone->pts = timestamp;
  if (!fillRecord(record, std::move(clone))) return false;
  // The record is taken and not queued, so no other thread reads its generation now.
  record->generation = generation;
  const bool still_hardware = stream == kVideo && context_.software_frames.load() &&
                              isHardwarePixelFormat(record->frame->format);
  context_.slots.queue(record, timestamp, still_hardware);
  return true;
}

bool UrlDecoder::fillRecord(LM_DecoderFrame* record, media::FramePtr clone) {
  if (context_.software_frames.load() && isHardwarePixelFormat(clone->format)) {
    media::FramePtr copy = media::MakeFrame();
    int result = AVERROR(ENOMEM);
    if (copy != nullptr) {
      const int64_t started = context_.stalls.beginStage(kStageTransferData);
      result = av_hwframe_transfer_data(copy.get(), clone.get(), 0);
      context_.stalls.endStage(kStageTransferData, started);
      context_.stalls.recordResult(kStageTransferData, result, 1);
    }
    if (result < 0) {
      context_.stalls.setLastError(result);
      context_.slots.giveBack(record);
      return false;
    }
    av_frame_copy_props(copy.get(), clone.get());
    clone = std::move(copy);
  }
  av_frame_move_ref(record->frame, clone.get());
  return true;
}

}  // namespace vidora::decoder
