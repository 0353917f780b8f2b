#ifndef VIDORA_DECODER_URL_DECODER_H
#define VIDORA_DECODER_URL_DECODER_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "capture/CaptureList.h"
#include "media/av_ptr.h"
#include "vidora/stream_capture_engine.h"
#include "vidora/vidora_decoder.h"

namespace vidora::capture {
class StreamCaptureCore;
}

namespace vidora::decoder {

class FrameSlots;
class StallBookkeeping;
template <typename Callback>
class CallbackSlot;

// What the URL-mode objects share with their decoder handle.
struct UrlContext {
  LM_Decoder* handle;
  FrameSlots& slots;
  StallBookkeeping& stalls;
  std::atomic<bool>& software_frames;
  CallbackSlot<LM_DecoderOpenCallback>& open_callback;
  CallbackSlot<LM_DecoderPacketCallback>& packet_callback;
  CallbackSlot<LM_DecoderInterruptCallback>& interrupt_callback;
};

// URL mode of a decoder handle: a capture engine object of its own opens the URL, and a
// pump thread moves each frame the engine decodes into the handle's slots (video into
// slot 0, audio into slot 1) by reference. The engine's open, packet and interrupt reports
// are passed on to the host's callbacks.
//
// Lock order: capture lock, then the engine's global lock, then the frame lock.
class UrlDecoder : public capture::CaptureOwner,
                   public std::enable_shared_from_this<UrlDecoder> {
 public:
  explicit UrlDecoder(const UrlContext& context);
  ~UrlDecoder() override;
  UrlDecoder(const UrlDecoder&) = delete;
  UrlDecoder& operator=(const UrlDecoder&) = delete;

  // Creates the capture object, starts the pump and the open: 0, or -2 when the engine
  // is not started. The slots must be initialised already.
  int open(const LM_DecoderUrlParams& params);
  // Stops the pump, then closes and frees the capture object.
  void stop();
  bool hasCapture();
  void seekFast(int ms);
  void seekExact(int ms);

  void OnEngineStopping() override;

 private:
  static void onOpen(int result, const char* message, OpenCallbackContext* context, void* user);
  static void onPacket(void* capture, int mediaType, void* packet, void* user);
  static void onInterrupt(int code, char* text, void* user);

  void pumpLoop();
  bool waitForOpen();
  bool moveFrame(uint32_t stream);
  // Puts the engine's frame into the record; false (record given back) when that fails.
  bool fillRecord(LM_DecoderFrame* record, media::FramePtr clone);
  void restartSlots();

  const UrlContext context_;

  std::mutex capture_mutex_;  // the capture lock: grabs, seeks and the object's lifetime
  capture::StreamCaptureCore* capture_ = nullptr;

  std::atomic<bool> running_{false};
  std::thread pump_;

  std::mutex open_mutex_;
  std::condition_variable open_condition_;
  bool opened_ = false;  // guarded by open_mutex_
  int open_result_ = 0;  // guarded by open_mutex_
};

}  // namespace vidora::decoder

#endif  // VIDORA_DECODER_URL_DECODER_H
