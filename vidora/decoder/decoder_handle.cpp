#include "decoder/decoder_handle.h"

using vidora::decoder::FrameSlots;
using vidora::decoder::kModeClosed;
using vidora::decoder::kModePush;
using vidora::decoder::kModeUrl;
using vidora::decoder::PushContext;
using vidora::decoder::PushDecoder;
using vidora::decoder::UrlContext;
using vidora::decoder::UrlDecoder;

namespace {
constexpr uint32_t kMaxMediaType = 1;
}

LM_Decoder::LM_Decoder() : slots_(FrameSlots::create()) {}

LM_Decoder::~LM_Decoder() { close(); }

int LM_Decoder::openStream(const LM_DecoderStreamParams& params) {
  if (params.mediaType > kMaxMediaType) return -1;
  std::unique_lock lock(state_mutex_);
  closeLocked();
  mode_ = kModePush;
  media_type_ = params.mediaType;
  software_frames_ = params.softwareFrames != 0;
  gpu_priority_ = params.gpuPriority;
  stalls_.resetForOpen();

  const PushContext context{*slots_, stalls_, software_frames_, queued_bytes_, queued_packets_};
  push_ = std::make_unique<PushDecoder>(context, media_type_);
  const bool hardware = params.hardwareDecodeEnabled != 0;
  int result = push_->setUpCodec(params, hardware);
  if (result != 0 && result != -1 && hardware) {
    push_->releaseCodec();
    software_frames_ = params.softwareFrames != 0;
    result = push_->setUpCodec(params, false);
  }
  if (result != 0) {
    push_.reset();
    mode_ = kModeClosed;
    return result;
  }
  slots_->resetAll();
  slots_->initSlot(media_type_);
  push_->start();
  return 0;
}

int LM_Decoder::openUrl(const LM_DecoderUrlParams& params) {
  std::unique_lock lock(state_mutex_);
  closeLocked();
  mode_ = kModeUrl;
  software_frames_ = params.softwareFrames != 0;
  gpu_priority_ = params.gpuPriority;
  stalls_.resetForOpen();
  slots_->resetAll();
  for (uint32_t stream = 0; stream < FrameSlots::kSlotCount; ++stream) slots_->initSlot(stream);

  const UrlContext context{this,          *slots_,         stalls_,           software_frames_,
                           open_callback, packet_callback, interrupt_callback};
  url_ = std::make_shared<UrlDecoder>(context);
  const int result = url_->open(params);
  url_has_capture_ = result == 0;
  if (result != 0) {
    url_.reset();
    slots_->closeSlots();
    software_frames_ = false;
    mode_ = kModeClosed;
  }
  return result;
}

void LM_Decoder::seekFast(int ms) {
  std::shared_lock lock(state_mutex_);
  if (mode_.load() == kModeUrl && url_) url_->seekFast(ms);
}

void LM_Decoder::seekExact(int ms) {
  std::shared_lock lock(state_mutex_);
  if (mode_.load() == kModeUrl && url_) url_->seekExact(ms);
}

void LM_Decoder::close() {
  std::unique_lock lock(state_mutex_);
  closeLocked();
}

void LM_Decoder::closeLocked() {
  // The feeder decodes every packet still queued, then ends.
  if (push_) push_->stop();
  // URL mode's pump thread stops; its capture object is closed and freed with it.
  url_has_capture_ = false;
  if (url_) url_->stop();
  // Queued frames go back to their pools; frames the host holds leave them and are freed
  //    by its release, so a close never waits for the host (not even for a frame that the
  //    closing thread itself holds).
  slots_->closeSlots();
  // Feeder queue, parse buffer, parser, codec context and hardware device go.
  push_.reset();
  url_.reset();
  queued_bytes_ = 0;
  queued_packets_ = 0;
  open_callback.set(nullptr, nullptr);
  // Last, the handle is closed for every call.
  software_frames_ = false;
  mode_ = kModeClosed;
}

PushDecoder* LM_Decoder::pushDecoderLocked() {
  return mode_.load() == kModePush ? push_.get() : nullptr;
}

int LM_Decoder::sendPacket(const void* data, int32_t size) {
  std::shared_lock lock(state_mutex_);
  PushDecoder* push = pushDecoderLocked();
  if (push == nullptr || !push->hasCodec()) return -3;
  return push->sendPacket(data, size);
}

int LM_Decoder::sendStream(const char* data, int32_t size) {
  std::shared_lock lock(state_mutex_);
  PushDecoder* push = pushDecoderLocked();
  if (push == nullptr || !push->hasCodec()) return -3;
  return push->sendStream(data, size);
}

int LM_Decoder::sendEndOfStream() {
  std::shared_lock lock(state_mutex_);
  PushDecoder* push = pushDecoderLocked();
  if (push == nullptr || !push->hasCodec()) return -3;
  return push->sendEndOfStream();
}

void LM_Decoder::flush() {
  std::shared_lock lock(state_mutex_);
  PushDecoder* push = pushDecoderLocked();
  if (push == nullptr || !push->hasCodec()) return;
  push->flush();
}

int LM_Decoder::tryGrabFrame(uint32_t stream, LM_DecoderFrame** frame, int64_t* timestamp) {
  const int mode = mode_.load();
  if (mode != kModePush && !(mode == kModeUrl && url_has_capture_.load())) return -3;
  return slots_->tryGrab(stream, frame, timestamp);
}

int LM_Decoder::switchSoftwareFrames() {
  const int mode = mode_.load();
  if (mode != kModePush && mode != kModeUrl) return -3;
  software_frames_ = true;
  slots_->dropQueuedHardwareFrames();
  return 0;
}

void LM_Decoder::pauseFeederForTesting(bool paused) {
  std::shared_lock lock(state_mutex_);
  if (PushDecoder* push = pushDecoderLocked()) push->pauseFeederForTesting(paused);
}
