#include "decoder/decoder_handle.h"

using vidora::decoder::FrameSlots;
using vidora::decoder::kModeClosed;
using vidora::decoder::kModePush;
using vidora::decoder::kModeUrl;
using vidora::decoder::PushContext;
using vidora::decoder::PushDecoder;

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

void LM_Decoder::close() {
  std::unique_lock lock(state_mutex_);
  closeLocked();
}

void LM_Decoder::closeLocked() {
  // 1. The feeder decodes every packet still queued, then ends.
  if (push_) push_->stop();
  // 2. URL mode's pump thread stops here.
  // 3. Queued frames go back to their pools; frames the host holds leave them and are freed
  //    by its release, so a close never waits for the host (not even for a frame that the
  //    closing thread itself holds).
  slots_->closeSlots();
  // 4.-7. Feeder queue, parse buffer, parser, codec context and hardware device go.
  push_.reset();
  queued_bytes_ = 0;
  queued_packets_ = 0;
  open_callback.set(nullptr, nullptr);
  // 8.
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
  // URL mode also needs its capture engine object, which does not exist yet.
  if (mode_.load() != kModePush) return -3;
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
