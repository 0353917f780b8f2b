#ifndef VIDORA_DECODER_FRAME_SLOTS_H
#define VIDORA_DECODER_FRAME_SLOTS_H

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "vidora/vidora_decoder.h"

struct AVFrame;

namespace vidora::decoder {
class FrameSlots;
}

// A frame record: the handle the host gets from Decoder_TryGrabFrame.
struct LM_DecoderFrame {
  static constexpr uint32_t kMarker = 0x564644u;  // "DFV": a decoder frame

  AVFrame* frame = nullptr;
  uint32_t marker = kMarker;
  // The frame slots of the decoder that made it; null for a record made outside a slot.
  vidora::decoder::FrameSlots* owner = nullptr;
  // Set while the host holds the record, so that the slots (and their lock) outlive a
  // close or release of the decoder until the host gives the frame back.
  std::shared_ptr<vidora::decoder::FrameSlots> keep_alive;
  uint32_t stream = 0;
  uint64_t generation = 0;
  int64_t timestamp = 0;
  // All four flags are guarded by the owner's frame lock.
  bool pooled = false;  // belongs to a slot's pool of the current open
  bool in_use = false;
  bool queued = false;
  bool grabbed = false;
};

namespace vidora::decoder {

// The two stream slots of a decoder handle (0 video, 1 audio) with their pools of frame
// records, ready queues and grabbed frames, guarded by the frame lock and its condition.
class FrameSlots {
 public:
  static constexpr int kPoolSize = 4;
  static constexpr uint32_t kSlotCount = 2;

  static std::shared_ptr<FrameSlots> create();
  ~FrameSlots();
  FrameSlots(const FrameSlots&) = delete;
  FrameSlots& operator=(const FrameSlots&) = delete;

  // Open: reset both slots (disabled, no pool), then initialise the ones the mode uses:
  // enabled, generation plus one, a fresh pool of kPoolSize records.
  void resetAll();
  void initSlot(uint32_t stream);

  // Decoding side. Takes a free record of an enabled slot, or null when none is free.
  LM_DecoderFrame* takeFreeRecord(uint32_t stream);
  // The same, but waits for the host to give a record back while `keep_waiting` holds;
  // used when draining at end of stream so that every held frame reaches the host.
  LM_DecoderFrame* takeFreeRecordWaiting(uint32_t stream,
                                         const std::function<bool()>& keep_waiting);
  // URL mode: a free record of an enabled slot that has neither ended nor failed.
  LM_DecoderFrame* takeFreeRecordIfLive(uint32_t stream);
  // Appends a filled record to its slot's ready queue. `reject` (checked under the lock)
  // sends it back to the pool instead.
  void queue(LM_DecoderFrame* record, int64_t timestamp, bool reject);
  // Gives a record that was taken but not queued back to its pool.
  void giveBack(LM_DecoderFrame* record);

  // Host side.
  int tryGrab(uint32_t stream, LM_DecoderFrame** frame, int64_t* timestamp);
  // Returns true when the record no longer belongs to a pool (made before a close): the
  // caller then frees it, outside the lock. The caller keeps its own reference to the
  // slots across the call (the record's keep_alive is cleared here).
  bool release(LM_DecoderFrame* record);
  // Software-frames switch: queued video records in a hardware format go back to the pool.
  void dropQueuedHardwareFrames();

  // Close: every queued record goes back to its pool, records the host still holds leave
  // the pool (the host's release frees them later), then the pools are freed and both
  // slots disabled. Never waits for the host, so a thread that closes while it holds a
  // frame cannot deadlock itself.
  void closeSlots();

  // End of stream and status of a slot, as grabs report them.
  void setEndOfStream(uint32_t stream, bool ended);
  void setStatus(uint32_t stream, int status);
  // A seek: frames queued before it turn stale.
  void nextGeneration(uint32_t stream);
  uint64_t generation(uint32_t stream);
  // URL mode: the end of the stream counts only when no seek came since `generation`.
  void setEndOfStreamIfGeneration(uint32_t stream, uint64_t generation);
  // URL mode, after a seek: the end and the error of an enabled slot are forgotten.
  void restartAfterSeek(uint32_t stream);
  // Waits on the frame condition for at most `ms`.
  void waitFor(int ms);
  // Wakes every waiter of the frame condition.
  void wakeAll();

  // For tests and diagnostics.
  int queuedCount(uint32_t stream);

 private:
  struct Slot {
    uint32_t index = 0;
    bool enabled = false;
    bool ended = false;
    int status = 0;
    uint64_t generation = 0;
    std::deque<LM_DecoderFrame*> ready;
    LM_DecoderFrame* grabbed = nullptr;
    std::vector<LM_DecoderFrame*> pool;
  };

  FrameSlots() = default;
  LM_DecoderFrame* takeFreeRecordLocked(Slot& slot);
  void giveBackLocked(LM_DecoderFrame* record);
  void freePoolLocked(Slot& slot);

  std::weak_ptr<FrameSlots> self_;
  std::mutex mutex_;
  std::condition_variable condition_;
  Slot slots_[kSlotCount];
};

// Frees a record that no pool owns (made outside a slot, or left over from a close).
void freeRecord(LM_DecoderFrame* record);
// Decoder_FrameRelease: gives a record back to its pool, or frees it when no pool owns it.
void releaseRecord(LM_DecoderFrame* record);

// True for pixel formats whose frames live in a hardware surface.
bool isHardwarePixelFormat(int format);

}  // namespace vidora::decoder

#endif  // VIDORA_DECODER_FRAME_SLOTS_H
