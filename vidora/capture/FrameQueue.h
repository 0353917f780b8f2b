#ifndef VIDORA_CAPTURE_FRAMEQUEUE_H
#define VIDORA_CAPTURE_FRAMEQUEUE_H

// A small ring of decoded frames between one decode thread and the grab side. Video
// frames are finished off the decode thread (hardware download, pixel-format
// conversion) on two single-thread pools; each slot is described by an SCFrame record.
// The queue also drops frames before an exact-seek target.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/thread_annotations.h"
#include "capture/JobPool.h"
#include "media/av_ptr.h"
#include "vidora/stream_capture_engine.h"

extern "C" {
#include <libavutil/avutil.h>
}

struct AVStream;
struct AVSubtitle;

namespace vidora::capture {

class FrameQueue;
class Session;

struct FrameNode {
  AVFrame* display = nullptr;    // frame, converted or null: what the record shows
  AVFrame* hwDisplay = nullptr;  // hwFrame or null
  media::FramePtr frame;
  media::FramePtr hwFrame;
  media::FramePtr converted;
  AVSubtitle* subtitle = nullptr;
  std::mutex mutex;
  std::condition_variable condition;
  std::atomic<bool> ready{true};
  bool hasHwFrame = false;
  int32_t endOfStream = 0;
  int32_t mediaType = AVMEDIA_TYPE_UNKNOWN;
  int32_t serial = -1;
  FrameQueue* queue = nullptr;
  double timeBase = 0;
  double frameDurationMs = 0;
  void* hwDeviceContext = nullptr;
  int32_t targetFormat = -1;  // set before a conversion job is pushed
  SCFrame record{};
};

class FrameQueue {
 public:
  static constexpr int kMaxSlots = 16;
  static int CapacityFor(int mediaType);

  FrameQueue(int mediaType, int capacity);
  ~FrameQueue();
  FrameQueue(const FrameQueue&) = delete;
  FrameQueue& operator=(const FrameQueue&) = delete;

  void SetConfiguration(SCConfiguration* configuration) { configuration_ = configuration; }
  void SetStream(AVStream* stream);
  void SetDuration(double ms);
  void SetFramePhysicalSize(int width, int height);
  void SetRotation(double rotation) { rotation_ = rotation; }
  void SetSession(Session* session) { session_ = session; }
  void SetFrameHWCtx(void* context);
  // Frames of serials older than `serial` are not filtered: they belong to the position
  // before the seek and the grab side drops them anyway.
  void SetTargetPts(int targetMs, int seekPositionMs, int serial = -1);
  double GetTimebase() const { return timeBase_; }

  // Writer side (decode thread). 0, or -1 when the queue closed while waiting for room.
  int Enqueue(AVFrame* frame, AVFrame* hwFrame, int endOfStream, int serial);
  int Enqueue(AVSubtitle* subtitle, int width, int height, int endOfStream, int serial);

  // Reader side.
  bool Peek(FrameNode*& node);
  bool PeekLast(FrameNode*& node);
  bool PeekNext(FrameNode*& node);
  int RequestReadableNode(FrameNode*& node);
  void WaitFrame(FrameNode* node);
  void Next(bool lockRead);
  int Remaining();
  int Size();
  void ReleaseNode(FrameNode* node);
  void Clear();
  void Close();

  int GetMediaType() const { return mediaType_; }

 private:
  static void TransformFrameDataJob(void* node);
  static void PixelFormatConvertJob(void* node);
  void TransformFrameData(FrameNode* node);
  void PixelFormatConvert(FrameNode* node);
  void TransformFrameComplete(FrameNode* node);
  void ConvertFrame(FrameNode* node);
  // False when the frame must be dropped by the exact-seek filter.
  bool PassesSeekFilter(AVFrame* frame, AVFrame* hwFrame, int endOfStream, int serial);
  bool WaitForRoom();
  void Publish();
  void NextLocked();

  base::Mutex mutex_;
  std::condition_variable_any condition_;
  int size_ GUARDED_BY(mutex_) = 0;
  int writeIndex_ = 0;  // writer side only
  int readIndex_ GUARDED_BY(mutex_) = 0;
  int readIndexShown_ GUARDED_BY(mutex_) = 0;
  std::array<FrameNode, kMaxSlots> nodes_;
  const int capacity_;
  bool aborted_ GUARDED_BY(mutex_) = false;
  const int mediaType_;
  std::unique_ptr<JobPool> transferPool_;
  std::unique_ptr<JobPool> conversionPool_;
  media::SwsContextPtr scaler_;  // conversion pool only
  SCConfiguration* configuration_ = nullptr;
  bool hwFramesSeen_ = false;        // transfer pool reads what the writer set earlier
  bool formatDecided_ = false;       // transfer pool
  AVStream* stream_ = nullptr;
  double frameDurationMs_ = 0;
  int physicalWidth_ = 0;
  int physicalHeight_ = 0;
  double timeBase_ = 0;
  double rotation_ = 0;
  base::Mutex readMutex_;  // one reader at a time: moves and clears
  bool firstFrame_ = true;  // transfer pool
  base::Mutex targetMutex_;
  int targetPtsMs_ GUARDED_BY(targetMutex_) = -1;
  int seekPositionMs_ GUARDED_BY(targetMutex_) = -1;
  bool firstAfterTarget_ GUARDED_BY(targetMutex_) = true;
  int targetSerial_ GUARDED_BY(targetMutex_) = -1;
  Session* session_ = nullptr;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_FRAMEQUEUE_H
