#ifndef VIDORA_DECODER_DECODER_HANDLE_H
#define VIDORA_DECODER_DECODER_HANDLE_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "decoder/frame_slots.h"
#include "decoder/push_decoder.h"
#include "decoder/stall_bookkeeping.h"
#include "decoder/url_decoder.h"
#include "vidora/vidora_decoder.h"

namespace vidora::decoder {

enum DecoderMode : int { kModeClosed = 0, kModePush = 1, kModeUrl = 2 };

// A callback with its user pointer, under a lock of its own: it may be replaced at any
// time, and is copied under the lock and called after releasing it.
template <typename Callback>
class CallbackSlot {
 public:
  void set(Callback callback, void* user) {
    std::lock_guard lock(mutex_);
    callback_ = callback;
    user_ = user;
  }
  void get(Callback* callback, void** user) {
    std::lock_guard lock(mutex_);
    *callback = callback_;
    *user = user_;
  }

 private:
  std::mutex mutex_;
  Callback callback_ = nullptr;
  void* user_ = nullptr;
};

}  // namespace vidora::decoder

// One decoder handle: two stream slots fed by push mode or URL mode, with its stall and
// error bookkeeping.
struct LM_Decoder {
  LM_Decoder();
  ~LM_Decoder();
  LM_Decoder(const LM_Decoder&) = delete;
  LM_Decoder& operator=(const LM_Decoder&) = delete;

  int openStream(const LM_DecoderStreamParams& params);
  int openUrl(const LM_DecoderUrlParams& params);
  void close();
  // URL mode only; nothing in other modes.
  void seekFast(int ms);
  void seekExact(int ms);

  int sendPacket(const void* data, int32_t size);
  int sendStream(const char* data, int32_t size);
  int sendEndOfStream();
  void flush();

  int tryGrabFrame(uint32_t stream, LM_DecoderFrame** frame, int64_t* timestamp);
  int switchSoftwareFrames();

  int mode() const { return mode_.load(); }
  vidora::decoder::StallBookkeeping& stalls() { return stalls_; }
  vidora::decoder::FrameSlots& slots() { return *slots_; }
  int64_t cacheSize() const { return queued_bytes_.load(); }
  int64_t cacheCount() const { return queued_packets_.load(); }
  void setDevice(uint64_t device) { device_.store(device); }
  uint64_t device() const { return device_.load(); }
  int32_t gpuPriority() const { return gpu_priority_.load(); }

  // Tests: a paused feeder leaves the queue alone until it is resumed or closed.
  void pauseFeederForTesting(bool paused);

  vidora::decoder::CallbackSlot<LM_DecoderOpenCallback> open_callback;
  vidora::decoder::CallbackSlot<LM_DecoderPacketCallback> packet_callback;
  vidora::decoder::CallbackSlot<LM_DecoderInterruptCallback> interrupt_callback;

 private:
  void closeLocked();  // state lock held exclusively
  // A push call's view of the handle: the push objects when the mode is push, else null.
  vidora::decoder::PushDecoder* pushDecoderLocked();

  std::atomic<int> mode_{vidora::decoder::kModeClosed};
  uint32_t media_type_ = 0;
  std::atomic<bool> software_frames_{false};
  std::atomic<int32_t> gpu_priority_{0};
  std::atomic<uint64_t> device_{0};

  // Opens and closes take it exclusively; pushes, flushes and end-of-stream share it, so
  // the push objects cannot go away under a push that another thread makes.
  std::shared_mutex state_mutex_;
  std::unique_ptr<vidora::decoder::PushDecoder> push_;
  // Shared so that the capture engine's stop can reach it while the handle lives.
  std::shared_ptr<vidora::decoder::UrlDecoder> url_;
  // Grabs read this without the state lock: a host may grab from its open callback while
  // another thread closes the handle.
  std::atomic<bool> url_has_capture_{false};
  // Shared with every frame record the host holds (see LM_DecoderFrame::keep_alive).
  const std::shared_ptr<vidora::decoder::FrameSlots> slots_;

  std::atomic<int64_t> queued_bytes_{0};
  std::atomic<int64_t> queued_packets_{0};
  vidora::decoder::StallBookkeeping stalls_;
};

#endif  // VIDORA_DECODER_DECODER_HANDLE_H
