#ifndef VIDORA_CAPTURE_DECODECONTEXT_H
#define VIDORA_CAPTURE_DECODECONTEXT_H

// Decodes one stream of a capture session on a thread of its own, from the stream's
// packet queue into its frame queue. Video picks a hardware device, probes that the
// device really yields hardware frames, and falls back to software decoding.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>

#include "base/thread_annotations.h"
#include "capture/BaseServices.h"
#include "capture/DecoderParameters.h"
#include "capture/FrameQueue.h"
#include "media/av_ptr.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
}

namespace vidora::capture {

class DecodeContext {
 public:
  explicit DecodeContext(AVMediaType mediaType);
  ~DecodeContext();
  DecodeContext(const DecodeContext&) = delete;
  DecodeContext& operator=(const DecodeContext&) = delete;

  // Keeps the parameters and starts the decode thread.
  void Open(std::unique_ptr<DecoderParameters> parameters);
  // Stops the decode thread's work; returns once the thread is done with its parameters
  // (the packet queue and configuration they point to belong to the session).
  void Close();
  bool WaitCodecOpenResult();
  FrameQueue* GetFrameQueue() { return frameQueue_.get(); }
  void SetTargetPts(int targetMs, int seekPositionMs, int serial = -1);
  bool CompareDecoderParams(AVStream* stream) const;
  // True when the frame starts a new pass of a looping input.
  bool CheckIsFinished(AVFrame* frame);
  static const AVCodec* CheckVP8_VP9(AVStream* stream);

  // Display size of a picture after its sample aspect ratio.
  static void PhysicalSize(AVRational sampleAspectRatio, int width, int height, int& outWidth,
                           int& outHeight);

 private:
  static void ThreadMain(void* user, void* data);
  void Process();
  int DecodeFrame(AVFrame* frame, AVSubtitle* subtitle);
  void InitHardwareDecoder(const AVCodec* codec);
  int HWDeviceCtxCreate(AVHWDeviceType type);
  bool RunHardwareProbe();
  void DecodeLoop();
  void DecodeStillPicture();
  void CleanUp();
  void MarkThreadDone();

  const AVMediaType mediaType_;
  media::CodecContextPtr codecContext_;
  SCThread* thread_ = nullptr;
  std::atomic<bool> aborted_{false};
  // Set by Open before the thread starts; the thread reads it until it marks itself done.
  std::unique_ptr<DecoderParameters> parameters_;
  base::Mutex doneMutex_;
  std::condition_variable_any doneCondition_;
  bool threadDone_ GUARDED_BY(doneMutex_) = false;
  int32_t hwPixelFormat_ = -1;
  AVBufferRef* hwDeviceRef_ = nullptr;
  std::unique_ptr<FrameQueue> frameQueue_;
  void* hwDeviceContext_ = nullptr;
  bool hwFramesProduced_ = false;
  bool hwChecked_ = false;
  bool retrySoftware_ = false;
  int32_t packetSerial_ = -1;
  int64_t lastPts_ = INT64_MIN;
  double mediaDurationMs_ = 0;
  SCSemaphore* stopSemaphore_;
  SCSemaphore* openSemaphore_;
  std::atomic<bool> openResult_{true};
  const AVCodec* codec_ = nullptr;
  // Stream facts copied at open for CompareDecoderParams, which other threads call.
  media::CodecParametersPtr openedParameters_;
};

// Lists the hardware device types the FFmpeg build supports in the log.
void RetrieveHardwareAccelType();
bool HasHardwareType(const AVCodec* codec, AVHWDeviceType type, int* pixelFormat, bool log);
void RetrieveDecoder(AVCodecID id);

// The device type the automatic search tried last (guarded by the hardware-device lock).
int LastHardwareDeviceTried();
void ResetLastHardwareDeviceTried();

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_DECODECONTEXT_H
