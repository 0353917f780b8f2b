#ifndef VIDORA_CAPTURE_PACKETQUEUE_H
#define VIDORA_CAPTURE_PACKETQUEUE_H

// Hand-over of demultiplexed packets from a session's read thread to one decode thread,
// with flush markers (a new serial), end-of-input markers and an abort answer.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVPacket;
struct AVStream;

namespace vidora::capture {

enum PacketKind : int32_t {
  kPacketData = 0,
  kPacketAbort = 1,
  kPacketEmpty = 2,
  kPacketFlush = 3,
};

struct PacketNode {
  AVPacket* packet = nullptr;
  int32_t kind = kPacketData;
  int32_t serial = 0;
};

class PacketQueue {
 public:
  explicit PacketQueue(AVMediaType mediaType);
  ~PacketQueue();
  PacketQueue(const PacketQueue&) = delete;
  PacketQueue& operator=(const PacketQueue&) = delete;

  // Takes over the node's packet; the node itself stays with the caller.
  int Enqueue(PacketNode* node);
  int EnqueueFlushPkt();
  int EnqueueEmptyPkt();
  // Blocks until a node is queued or the queue is closed; the caller owns the result.
  // A set cancel flag also ends the wait with an abort node: a decoder being replaced
  // must return even though the queue itself stays open for its successor.
  PacketNode* Dequeue(const std::atomic<bool>* cancel = nullptr);
  static void ReleaseNode(PacketNode* node);
  void Clear();
  void Close();
  int GetSerial() const { return serial_.load(); }

  AVPacket* GetCheckPacket();
  void ClearCheckList();
  void DisableCheckList();

  void SetStream(AVStream* stream) { stream_.store(stream); }
  AVStream* GetStream() const { return stream_.load(); }
  AVMediaType GetMediaType() const { return mediaType_; }
  int Count() const;
  int64_t Duration() const;

 private:
  int Push(AVPacket* packet, int32_t kind);

  std::atomic<AVStream*> stream_{nullptr};
  int count_ = 0;
  int64_t duration_ = 0;
  std::atomic<int32_t> serial_{-1};
  const AVMediaType mediaType_;
  mutable std::mutex mutex_;
  std::condition_variable condition_;
  bool aborted_ = false;
  std::deque<PacketNode*> fifo_;

  const bool hasCheckList_;
  std::mutex checkMutex_;
  std::deque<AVPacket*> checkList_;
  bool checkListDisabled_ = false;  // guarded by checkMutex_
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_PACKETQUEUE_H
