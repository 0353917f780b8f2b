#include "capture/PacketQueue.h"

#include <utility>

#include "capture/PacketHelpers.h"

namespace vidora::capture {

using base::MutexLock;

PacketQueue::PacketQueue(AVMediaType mediaType)
    : mediaType_(mediaType), hasCheckList_(mediaType == AVMEDIA_TYPE_VIDEO) {}

PacketQueue::~PacketQueue() = default;

int PacketQueue::Push(media::PacketPtr packet, int32_t kind) {
  MutexLock lock(mutex_);
  if (hasCheckList_ && kind == kPacketData) {
    // Copies of the first packets let the decode thread probe a hardware decoder
    // without consuming the real ones.
    MutexLock checkLock(checkMutex_);
    if (!checkListDisabled_) {
      if (media::PacketPtr clone = PacketClone(packet.get())) {
        checkList_.push_back(std::move(clone));
        checkCondition_.notify_all();
      }
    }
  }
  ++count_;
  duration_ += packet ? packet->duration : 0;
  fifo_.push_back(PacketNode{std::move(packet), kind, serial_.load()});
  condition_.notify_one();
  return 0;
}

int PacketQueue::Enqueue(media::PacketPtr packet) { return Push(std::move(packet), kPacketData); }

int PacketQueue::EnqueueFlushPkt() {
  serial_.fetch_add(1);
  media::PacketPtr packet = PacketAlloc();
  if (!packet) return 0;
  return Push(std::move(packet), kPacketFlush);
}

int PacketQueue::EnqueueEmptyPkt() {
  media::PacketPtr packet = PacketAlloc();
  if (!packet) return 0;
  return Push(std::move(packet), kPacketEmpty);
}

PacketNode PacketQueue::Dequeue(const std::atomic<bool>* cancel) {
  MutexLock lock(mutex_);
  while (!aborted_ && count_ < 1 && !(cancel && cancel->load())) condition_.wait(lock);
  if (aborted_ || count_ == 0) return PacketNode{nullptr, kPacketAbort, serial_.load()};
  PacketNode node = std::move(fifo_.front());
  fifo_.pop_front();
  --count_;
  duration_ -= node.packet ? node.packet->duration : 0;
  // The decoder sees the serial current when it takes the node, so packets read
  // before a seek but taken after it count as stale.
  node.serial = serial_.load();
  return node;
}

void PacketQueue::WakeWaiters() {
  {
    MutexLock lock(mutex_);
    condition_.notify_all();
  }
  MutexLock checkLock(checkMutex_);
  checkCondition_.notify_all();
}

void PacketQueue::Clear() {
  std::deque<PacketNode> dropped;
  MutexLock lock(mutex_);
  dropped.swap(fifo_);
  count_ = 0;
  duration_ = 0;
}

void PacketQueue::Close() {
  MutexLock lock(mutex_);
  aborted_ = true;
  condition_.notify_all();
}

media::PacketPtr PacketQueue::GetCheckPacket() {
  MutexLock lock(checkMutex_);
  if (checkList_.empty()) return nullptr;
  media::PacketPtr packet = std::move(checkList_.front());
  checkList_.pop_front();
  return packet;
}

media::PacketPtr PacketQueue::WaitCheckPacket(std::chrono::milliseconds timeout,
                                              const std::atomic<bool>* cancel) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  MutexLock lock(checkMutex_);
  while (checkList_.empty() && !(cancel && cancel->load())) {
    if (checkCondition_.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  if (checkList_.empty()) return nullptr;
  media::PacketPtr packet = std::move(checkList_.front());
  checkList_.pop_front();
  return packet;
}

void PacketQueue::ClearCheckList() {
  MutexLock lock(checkMutex_);
  checkList_.clear();
}

void PacketQueue::DisableCheckList() {
  MutexLock lock(checkMutex_);
  checkListDisabled_ = true;
  checkList_.clear();
}

int PacketQueue::Count() const {
  MutexLock lock(mutex_);
  return count_;
}

int64_t PacketQueue::Duration() const {
  MutexLock lock(mutex_);
  return duration_;
}

}  // namespace vidora::capture
