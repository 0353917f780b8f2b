#include "decoder/frame_slots.h"

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

namespace vidora::decoder {

std::shared_ptr<FrameSlots> FrameSlots::create() {
  std::shared_ptr<FrameSlots> slots(new FrameSlots());
  slots->self_ = slots;
  for (uint32_t i = 0; i < kSlotCount; ++i) slots->slots_[i].index = i;
  return slots;
}

FrameSlots::~FrameSlots() {
  // Only pool records are left: a record the host holds keeps this object alive.
  for (Slot& slot : slots_) freePoolLocked(slot);
}

void freeRecord(LM_DecoderFrame* record) {
  if (record == nullptr) return;
  av_frame_free(&record->frame);
  record->marker = 0;
  delete record;
}

void releaseRecord(LM_DecoderFrame* record) {
  if (record == nullptr) return;
  if (record->owner == nullptr) {
    freeRecord(record);
    return;
  }
  // Keeps the slots alive for this call even when the decoder is gone already.
  const std::shared_ptr<FrameSlots> keep = record->keep_alive;
  if (record->owner->release(record)) freeRecord(record);
}

bool isHardwarePixelFormat(int format) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
  return descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_HWACCEL) != 0;
}

void FrameSlots::freePoolLocked(Slot& slot) {
  for (LM_DecoderFrame* record : slot.pool) {
    // Held or half-filled records leave the pool instead; their holder frees them.
    if (record->grabbed || (record->in_use && !record->queued)) {
      record->pooled = false;
      continue;
    }
    freeRecord(record);
  }
  slot.pool.clear();
  slot.ready.clear();
  slot.grabbed = nullptr;
}

void FrameSlots::resetAll() {
  std::lock_guard lock(mutex_);
  for (Slot& slot : slots_) {
    freePoolLocked(slot);
    slot.enabled = false;
    slot.ended = false;
    slot.status = 0;
  }
  condition_.notify_all();
}

void FrameSlots::initSlot(uint32_t stream) {
  if (stream >= kSlotCount) return;
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[stream];
  freePoolLocked(slot);
  slot.enabled = true;
  slot.ended = false;
  slot.status = 0;
  ++slot.generation;
  for (int i = 0; i < kPoolSize; ++i) {
    AVFrame* frame = av_frame_alloc();
    if (frame == nullptr) continue;  // the pool may hold fewer
    auto* record = new LM_DecoderFrame();
    record->frame = frame;
    record->owner = this;
    record->stream = stream;
    record->pooled = true;
    slot.pool.push_back(record);
  }
  condition_.notify_all();
}

LM_DecoderFrame* FrameSlots::takeFreeRecordLocked(Slot& slot) {
  if (!slot.enabled) return nullptr;
  LM_DecoderFrame* taken = nullptr;
  for (LM_DecoderFrame* record : slot.pool) {
    if (!record->in_use) {
      taken = record;
      break;
    }
  }
  if (taken == nullptr) {
    // Every record is in use: a record queued before the latest seek may be reused.
    auto stale = std::find_if(slot.ready.begin(), slot.ready.end(), [&](LM_DecoderFrame* r) {
      return r->generation != slot.generation;
    });
    if (stale == slot.ready.end()) return nullptr;
    taken = *stale;
    slot.ready.erase(stale);
  }
  taken->in_use = true;
  taken->queued = false;
  taken->grabbed = false;
  taken->timestamp = 0;
  av_frame_unref(taken->frame);
  taken->stream = slot.index;
  taken->generation = slot.generation;  // the generation when it was taken
  return taken;
}

LM_DecoderFrame* FrameSlots::takeFreeRecord(uint32_t stream) {
  if (stream >= kSlotCount) return nullptr;
  std::lock_guard lock(mutex_);
  return takeFreeRecordLocked(slots_[stream]);
}

LM_DecoderFrame* FrameSlots::takeFreeRecordWaiting(uint32_t stream,
                                                   const std::function<bool()>& keep_waiting) {
  if (stream >= kSlotCount) return nullptr;
  std::unique_lock lock(mutex_);
  for (;;) {
    LM_DecoderFrame* record = takeFreeRecordLocked(slots_[stream]);
    if (record != nullptr || !slots_[stream].enabled || !keep_waiting()) return record;
    condition_.wait(lock);
  }
}

void FrameSlots::giveBackLocked(LM_DecoderFrame* record) {
  record->in_use = false;
  record->queued = false;
  record->grabbed = false;
  av_frame_unref(record->frame);
  condition_.notify_all();
}

void FrameSlots::queue(LM_DecoderFrame* record, int64_t timestamp, bool reject) {
  std::unique_lock lock(mutex_);
  if (!record->pooled) {  // the slots were closed while it was being filled
    lock.unlock();
    freeRecord(record);
    return;
  }
  Slot& slot = slots_[record->stream];
  if (reject || !slot.enabled) {
    giveBackLocked(record);
    return;
  }
  record->timestamp = timestamp;
  record->queued = true;
  slot.ready.push_back(record);
  condition_.notify_all();
}

void FrameSlots::giveBack(LM_DecoderFrame* record) {
  std::unique_lock lock(mutex_);
  if (!record->pooled) {
    lock.unlock();
    freeRecord(record);
    return;
  }
  giveBackLocked(record);
}

int FrameSlots::tryGrab(uint32_t stream, LM_DecoderFrame** frame, int64_t* timestamp) {
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[stream];
  if (!slot.enabled || slot.grabbed != nullptr) return 0;
  for (;;) {
    if (slot.ready.empty()) {
      if (slot.ended) return 2;
      return slot.status < 0 ? slot.status : 0;
    }
    LM_DecoderFrame* record = slot.ready.front();
    slot.ready.pop_front();
    record->queued = false;
    if (record->generation == slot.generation) {
      record->grabbed = true;
      record->keep_alive = self_.lock();
      slot.grabbed = record;
      *frame = record;
      if (timestamp != nullptr) *timestamp = record->timestamp;
      return 1;
    }
    giveBackLocked(record);  // queued before a seek
  }
}

bool FrameSlots::release(LM_DecoderFrame* record) {
  std::lock_guard lock(mutex_);
  record->keep_alive.reset();
  if (!record->pooled) {
    condition_.notify_all();
    return true;
  }
  Slot& slot = slots_[record->stream];
  if (slot.grabbed == record) slot.grabbed = nullptr;
  giveBackLocked(record);
  return false;
}

void FrameSlots::dropQueuedHardwareFrames() {
  std::lock_guard lock(mutex_);
  Slot& video = slots_[0];
  if (video.enabled) {
    for (auto it = video.ready.begin(); it != video.ready.end();) {
      LM_DecoderFrame* record = *it;
      if (record->frame != nullptr && isHardwarePixelFormat(record->frame->format)) {
        it = video.ready.erase(it);
        giveBackLocked(record);
      } else {
        ++it;
      }
    }
  }
  condition_.notify_all();
}

void FrameSlots::closeSlots() {
  std::lock_guard lock(mutex_);
  for (Slot& slot : slots_) {
    for (LM_DecoderFrame* record : slot.ready) giveBackLocked(record);
    slot.ready.clear();
    freePoolLocked(slot);
    slot.enabled = false;
  }
  condition_.notify_all();
}

void FrameSlots::setEndOfStream(uint32_t stream, bool ended) {
  if (stream >= kSlotCount) return;
  std::lock_guard lock(mutex_);
  slots_[stream].ended = ended;
  condition_.notify_all();
}

void FrameSlots::setStatus(uint32_t stream, int status) {
  if (stream >= kSlotCount) return;
  std::lock_guard lock(mutex_);
  slots_[stream].status = status;
  condition_.notify_all();
}

void FrameSlots::nextGeneration(uint32_t stream) {
  if (stream >= kSlotCount) return;
  std::lock_guard lock(mutex_);
  ++slots_[stream].generation;
  condition_.notify_all();
}

void FrameSlots::wakeAll() {
  std::lock_guard lock(mutex_);
  condition_.notify_all();
}

int FrameSlots::queuedCount(uint32_t stream) {
  if (stream >= kSlotCount) return 0;
  std::lock_guard lock(mutex_);
  return static_cast<int>(slots_[stream].ready.size());
}

}  // namespace vidora::decoder
