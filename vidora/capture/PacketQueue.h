#ifndef VIDORA_CAPTURE_PACKETQUEUE_H
#define VIDORA_CAPTURE_PACKETQUEUE_H

// Hand-over of demultiplexed packets from a session's read thread to one decode thread,
// with flush markers (a new serial), end-of-input markers and an abort answer.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "base/thread_annotations.h"
#include "media/av_ptr.h"

extern "C" {
#include <libavutil/avutil.h>
}

namespace vidora::capture {

enum PacketKind : int32_t {
  kPacketData = 0,
  kPacketAbort = 1,
  kPacketEmpty = 2,
  kPacketFlush = 3,
};

struct PacketNode {
  media::PacketPtr packet;
  int32_t kind = kPacketData;
  int32_t serial = 0;
};

class PacketQueue {
 public:
  explicit PacketQueue(AVMediaType mediaType);
  ~PacketQueue();
  PacketQueue(const PacketQueue&) = delete;
  PacketQueue& operator=(const PacketQueue&) = delete;

  // Queues a data packet.
  int Enqueue(media::PacketPtr packet);
  int EnqueueFlushPkt();
  int EnqueueEmptyPkt();
  // Blocks until a node is queued or the queue is closed.
  // A set cancel flag also ends the wait with an abort node: a decoder being replaced
  // must return even though the queue itself stays open for its successor. Whoever sets
  // the flag calls WakeWaiters() afterwards.
  PacketNode Dequeue(const std::atomic<bool>* cancel = nullptr);
  void WakeWaiters();
  void Clear();
  void Close();
  int GetSerial() const { return serial_.load(); }

  media::PacketPtr GetCheckPacket();
  // Waits up to `timeout` for a check-list packet; returns early, empty, once `cancel` is
  // set (and WakeWaiters called).
  media::PacketPtr WaitCheckPacket(std::chrono::milliseconds timeout,
                                   const std::atomic<bool>* cancel);
  void ClearCheckList();
  void DisableCheckList();

  void SetStream(AVStream* stream) { stream_.store(stream); }
  AVStream* GetStream() const { return stream_.load(); }
  AVMediaType GetMediaType() const { return mediaType_; }
  int Count() const;
  int64_t Duration() const;

 private:
  int Push(media::PacketPtr packet, int32_t kind);

  std::atomic<AVStream*> stream_{nullptr};
  int count_ GUARDED_BY(mutex_) = 0;
  int64_t duration_ GUARDED_BY(mutex_) = 0;
  std::atomic<int32_t> serial_{-1};
  const AVMediaType mediaType_;
  mutable base::Mutex mutex_;
  std::condition_variable_any condition_;
  bool aborted_ GUARDED_BY(mutex_) = false;
  std::deque<PacketNode> fifo_ GUARDED_BY(mutex_);

  const bool hasCheckList_;
  base::Mutex checkMutex_;
  std::condition_variable_any checkCondition_;
  std::deque<media::PacketPtr> checkList_ GUARDED_BY(checkMutex_);
  bool checkListDisabled_ GUARDED_BY(checkMutex_) = false;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_PACKETQUEUE_H
