#include "decoder/push_decoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include "decoder/frame_slots.h"
#include "decoder/hardware_device.h"
#include "decoder/stall_bookkeeping.h"

namespace vidora::decoder {

namespace {

// LM_DecoderStreamParams.codecID values that name a codec of their own.
constexpr int32_t kCodecH264 = 1;
constexpr int32_t kCodecHevc = 2;
constexpr int32_t kCodecAac = 3;
constexpr int kExtraHardwareFrames = 20;
constexpr uint32_t kVideo = 0;
// A drain gives up after this many failed receives in a row (each one a broken frame).
constexpr int kMaxDrainErrors = 64;

static_assert(PushDecoder::kPadding == AV_INPUT_BUFFER_PADDING_SIZE,
              "the parse buffer's padding is FFmpeg's input padding");

AVCodecID codecIdFor(int32_t id) {
  switch (id) {
    case kCodecH264: return AV_CODEC_ID_H264;
    case kCodecHevc: return AV_CODEC_ID_HEVC;
    case kCodecAac: return AV_CODEC_ID_AAC;
    default: return static_cast<AVCodecID>(id);
  }
}

}  // namespace

PushDecoder::PushDecoder(const PushContext& context, uint32_t media_type)
    : context_(context), media_type_(media_type) {
  resetParseBufferLocked();
}

PushDecoder::~PushDecoder() {
  stop();
  releaseCodec();
}

void PushDecoder::releaseCodec() {
  std::lock_guard lock(codec_mutex_);
  parser_.reset();
  codec_.reset();
  hardware_device_.reset();
}

int PushDecoder::setUpCodec(const LM_DecoderStreamParams& params, bool hardware) {
  if (params.codecID == 0) return -1;
  const AVCodec* decoder = avcodec_find_decoder(codecIdFor(params.codecID));
  if (decoder == nullptr) return -2;

  // Lock order: parse lock, then codec lock.
  std::lock_guard parse_lock(parse_mutex_);
  resetParseBufferLocked();
  std::lock_guard lock(codec_mutex_);
  codec_.reset(avcodec_alloc_context3(decoder));
  if (codec_ == nullptr) return -2;

  if (media_type_ != kVideo) {
    codec_->sample_rate = params.audioSampleRate;
    codec_->sample_fmt = static_cast<AVSampleFormat>(params.audioFormat);
    if (params.audioChannelLayout >= 1 &&
        av_channel_layout_from_mask(&codec_->ch_layout, params.audioChannelLayout) < 0) {
      av_channel_layout_uninit(&codec_->ch_layout);
    }
    if (codec_->ch_layout.nb_channels < 1 && params.audioChannels >= 1) {
      av_channel_layout_uninit(&codec_->ch_layout);
      av_channel_layout_default(&codec_->ch_layout, params.audioChannels);
    }
  }

  // Frames leave the codec as soon as it can give them out; this also keeps FFmpeg from
  // frame threading, which would hold back one frame per thread.
  codec_->flags |= AV_CODEC_FLAG_LOW_DELAY;

  if (media_type_ == kVideo) {
    codec_->thread_count = 0;
    codec_->extra_hw_frames = kExtraHardwareFrames;
    if (hardware) {
      HardwareDeviceChoice choice = createHardwareDevice(decoder);
      if (choice.last_error != 0) context_.stalls.setLastError(choice.last_error);
      if (choice.device != nullptr) {
        hardware_device_ = std::move(choice.device);
        codec_->hw_device_ctx = av_buffer_ref(hardware_device_.get());
      }
    }
  }

  const int opened = avcodec_open2(codec_.get(), decoder, nullptr);
  if (opened < 0) {
    context_.stalls.setLastError(opened);
    return -2;
  }
  parser_.reset(av_parser_init(decoder->id));  // none is no failure here
  parser_codec_id_ = decoder->id;
  return 0;
}

void PushDecoder::resetParseBufferLocked() {
  parse_length_ = 0;
  parse_buffer_.assign(kPadding, 0);
}

void PushDecoder::start() {
  std::lock_guard control(control_mutex_);
  {
    std::lock_guard lock(feeder_mutex_);
    running_ = true;
    end_of_stream_requested_ = false;
    draining_ = false;
  }
  input_closed_ = false;
  drain_interrupted_ = false;
  feeder_ = std::thread([this] { feederLoop(); });
}

void PushDecoder::stop() {
  std::lock_guard control(control_mutex_);
  {
    std::lock_guard lock(feeder_mutex_);
    running_ = false;
    paused_for_testing_ = false;
  }
  feeder_condition_.notify_all();
  // A drain waiting for the host to give a record back stops waiting now.
  context_.slots.wakeAll();
  if (feeder_.joinable()) feeder_.join();
  {
    std::lock_guard lock(feeder_mutex_);
    end_of_stream_requested_ = false;
    draining_ = false;
    clearQueueLocked();
  }
  std::lock_guard parse_lock(parse_mutex_);
  resetParseBufferLocked();
}

void PushDecoder::clearQueueLocked() {
  queue_.clear();
  context_.queued_bytes = 0;
  context_.queued_packets = 0;
}

bool PushDecoder::queueFull() const {
  return context_.queued_packets.load() >= kMaxQueuedPackets ||
         context_.queued_bytes.load() >= kMaxQueuedBytes;
}

int PushDecoder::enqueueCopy(const uint8_t* data, int size, Enqueue mode) {
  // The one copy of a pushed packet; decoding uses it as it is.
  media::PacketPtr packet = media::MakePacket();
  if (packet == nullptr) return -2;
  const int allocated = av_new_packet(packet.get(), size);
  if (allocated < 0) {
    context_.stalls.setLastError(allocated);
    return -2;
  }
  std::memcpy(packet->data, data, static_cast<size_t>(size));
  {
    std::lock_guard lock(feeder_mutex_);
    if (mode == Enqueue::kIfRoom &&
        (context_.queued_packets.load() >= kMaxQueuedPackets ||
         context_.queued_bytes.load() + size > kMaxQueuedBytes)) {
      return AVERROR(EAGAIN);
    }
    queue_.push_back(std::move(packet));
    context_.queued_bytes += size;
    context_.queued_packets += 1;
  }
  feeder_condition_.notify_one();
  return 0;
}

int PushDecoder::sendPacket(const void* data, int32_t size) {
  std::lock_guard control(control_mutex_);
  if (input_closed_) return -3;
  if (data == nullptr || size <= 0) return -1;
  return enqueueCopy(static_cast<const uint8_t*>(data), size, Enqueue::kIfRoom);
}

int PushDecoder::parseLocked(int* result) {
  size_t position = 0;
  while (position < parse_length_) {
    uint8_t* out = nullptr;
    int out_size = 0;
    const int remaining = static_cast<int>(parse_length_ - position);
    const int used = av_parser_parse2(parser_.get(), codec_.get(), &out, &out_size,
                                      parse_buffer_.data() + position, remaining,
                                      AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    if (used < 0) {
      context_.stalls.setLastError(used);
      *result = -2;
      break;
    }
    // A stream chunk that passed the bound check at entry is queued whole: its packets
    // belong together and the parser has consumed them.
    if (out_size > 0) enqueueCopy(out, out_size, Enqueue::kAlways);
    if (used == 0 && out_size == 0) break;
    position += static_cast<size_t>(used);
  }
  return static_cast<int>(position);
}

int PushDecoder::sendStream(const char* data, int32_t size) {
  std::lock_guard control(control_mutex_);
  if (input_closed_) return -3;
  if (parser_ == nullptr) return -2;
  if (data == nullptr || size <= 0) return -1;
  if (queueFull()) return AVERROR(EAGAIN);

  std::lock_guard parse_lock(parse_mutex_);
  std::lock_guard codec_lock(codec_mutex_);
  parse_buffer_.insert(parse_buffer_.begin() + static_cast<ptrdiff_t>(parse_length_), data,
                       data + size);
  parse_length_ += static_cast<size_t>(size);
  int result = 0;
  const size_t consumed = static_cast<size_t>(parseLocked(&result));
  parse_buffer_.erase(parse_buffer_.begin(),
                      parse_buffer_.begin() + static_cast<ptrdiff_t>(consumed));
  parse_length_ -= consumed;
  parse_buffer_.resize(parse_length_ + kPadding);
  std::memset(parse_buffer_.data() + parse_length_, 0, kPadding);
  return result;
}

int PushDecoder::sendEndOfStream() {
  std::lock_guard control(control_mutex_);
  if (input_closed_.exchange(true)) return 0;  // already requested
  {
    // The parser holds the last access unit until it sees the next one: give it out.
    std::lock_guard parse_lock(parse_mutex_);
    std::lock_guard codec_lock(codec_mutex_);
    if (parser_ != nullptr && codec_ != nullptr) {
      int result = 0;
      parseLocked(&result);
      resetParseBufferLocked();
      uint8_t* out = nullptr;
      int out_size = 0;
      av_parser_parse2(parser_.get(), codec_.get(), &out, &out_size, nullptr, 0, AV_NOPTS_VALUE,
                       AV_NOPTS_VALUE, 0);
      if (out_size > 0) enqueueCopy(out, out_size, Enqueue::kAlways);
    }
  }
  {
    std::lock_guard lock(feeder_mutex_);
    end_of_stream_requested_ = true;
  }
  feeder_condition_.notify_all();
  return 0;
}

void PushDecoder::flush() {
  std::lock_guard control(control_mutex_);
  drain_interrupted_ = true;
  context_.slots.wakeAll();
  bool feeder_took_end = false;
  {
    std::lock_guard lock(feeder_mutex_);
    clearQueueLocked();
    end_of_stream_requested_ = false;
    feeder_took_end = draining_;
  }
  {
    std::lock_guard codec_lock(codec_mutex_);
    if (codec_ != nullptr) avcodec_flush_buffers(codec_.get());
  }
  if (input_closed_) {
    // Re-arm after an end of stream: the feeder has ended (or is ending) its drain; start
    // a fresh one, with a fresh parser, and accept pushes again.
    if (feeder_took_end && feeder_.joinable()) feeder_.join();
    {
      std::lock_guard parse_lock(parse_mutex_);
      std::lock_guard codec_lock(codec_mutex_);
      if (parser_ != nullptr && codec_ != nullptr) {
        parser_.reset(av_parser_init(parser_codec_id_));
        resetParseBufferLocked();
      }
    }
    context_.slots.setEndOfStream(media_type_, false);
    if (feeder_took_end) {
      bool running = false;
      {
        std::lock_guard lock(feeder_mutex_);
        running = running_;
        draining_ = false;
      }
      drain_interrupted_ = false;
      if (running) feeder_ = std::thread([this] { feederLoop(); });
    }
    input_closed_ = false;
  }
  drain_interrupted_ = false;
}

void PushDecoder::pauseFeederForTesting(bool paused) {
  {
    std::lock_guard lock(feeder_mutex_);
    paused_for_testing_ = paused;
  }
  feeder_condition_.notify_all();
}

void PushDecoder::feederLoop() {
  std::unique_lock lock(feeder_mutex_);
  for (;;) {
    feeder_condition_.wait(lock, [this] {
      return !paused_for_testing_ && (!running_ || !queue_.empty() || end_of_stream_requested_);
    });
    if (!queue_.empty()) {
      const media::PacketPtr packet = std::move(queue_.front());
      queue_.pop_front();
      context_.queued_bytes -= packet->size;
      context_.queued_packets -= 1;
      lock.unlock();
      {
        std::lock_guard codec_lock(codec_mutex_);
        decodePacket(packet.get(), false);
      }
      lock.lock();
      continue;
    }
    if (!running_) return;
    if (end_of_stream_requested_) {
      end_of_stream_requested_ = false;
      draining_ = true;
      lock.unlock();
      {
        std::lock_guard codec_lock(codec_mutex_);
        drain();
      }
      return;
    }
  }
}

void PushDecoder::decodePacket(AVPacket* packet, bool draining) {
  if (codec_ == nullptr) return;
  receiveFrames(draining);
  int result = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int64_t started = context_.stalls.beginStage(kStageSendPacket);
    result = avcodec_send_packet(codec_.get(), packet);
    context_.stalls.endStage(kStageSendPacket, started);
    context_.stalls.recordResult(kStageSendPacket, result, 1);
    if (result != AVERROR(EAGAIN) || attempt == 1) break;
    // The codec holds a frame it could not give out yet: take it and send again.
    receiveFrames(draining);
  }
  if (result >= 0 || result == AVERROR_EOF) {
    receiveFrames(draining);
  } else {
    context_.stalls.setLastError(result);
  }
}

void PushDecoder::drain() {
  if (codec_ == nullptr) return;
  // A packet without data tells the codec to give out every frame it holds; all of them
  // are taken out, waiting for the host to free records, until the codec says it is empty.
  decodePacket(nullptr, true);
  for (int errors = 0; errors < kMaxDrainErrors && !drain_interrupted_; ++errors) {
    const int result = receiveFrames(true);
    if (result == AVERROR_EOF || result == AVERROR(EAGAIN)) break;
  }
  if (!drain_interrupted_ && running_) context_.slots.setEndOfStream(media_type_, true);
}

int PushDecoder::receiveFrames(bool draining) {
  for (;;) {
    media::FramePtr frame = media::MakeFrame();
    if (frame == nullptr) return AVERROR(ENOMEM);
    const int64_t started = context_.stalls.beginStage(kStageReceiveFrame);
    int result = avcodec_receive_frame(codec_.get(), frame.get());
    context_.stalls.endStage(kStageReceiveFrame, started);
    context_.stalls.recordResult(kStageReceiveFrame, result, 1);
    if (result < 0) {
      if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) context_.stalls.setLastError(result);
      return result;
    }
    if (context_.software_frames.load() && isHardwarePixelFormat(frame->format)) {
      media::FramePtr copy = media::MakeFrame();
      if (copy == nullptr) return AVERROR(ENOMEM);
      const int64_t copy_started = context_.stalls.beginStage(kStageTransferData);
      result = av_hwframe_transfer_data(copy.get(), frame.get(), 0);
      context_.stalls.endStage(kStageTransferData, copy_started);
      context_.stalls.recordResult(kStageTransferData, result, 1);
      if (result < 0) {
        context_.stalls.setLastError(result);
        continue;  // on with the next frame of the codec
      }
      av_frame_copy_props(copy.get(), frame.get());
      frame = std::move(copy);
    }
    deliver(std::move(frame), draining);
  }
}

void PushDecoder::deliver(media::FramePtr frame, bool draining) {
  LM_DecoderFrame* record = nullptr;
  if (draining) {
    record = context_.slots.takeFreeRecordWaiting(
        media_type_, [this] { return !drain_interrupted_ && running_; });
  } else {
    record = context_.slots.takeFreeRecord(media_type_);
  }
  if (record == nullptr) return;  // no free record: the newest frame is dropped
  const int64_t timestamp = frame->pts;
  av_frame_move_ref(record->frame, frame.get());
  const bool still_hardware = media_type_ == kVideo && context_.software_frames.load() &&
                              isHardwarePixelFormat(record->frame->format);
  context_.slots.queue(record, timestamp, still_hardware);
}

}  // namespace vidora::decoder
