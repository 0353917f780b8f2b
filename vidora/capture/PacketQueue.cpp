#include "capture/PacketQueue.h"

#include "capture/PacketHelpers.h"

#include <chrono>
#include <utility>

extern "C" {
#include <libavcodec/packet.h>
}

namespace vidora::capture {

PacketQueue::PacketQueue(AVMediaType mediaType)
    : mediaType_(mediaType), hasCheckList_(mediaType == AVMEDIA_TYPE_VIDEO) {}

PacketQueue::~PacketQueue() {
  Clear();
  ClearCheckList();
}

int PacketQueue::Push(AVPacket* packet, int32_t kind) {
  std::lock_guard lock(mutex_);
  if (hasCheckList_ && kind == kPacketData) {
    // Copies of the first packets let the decode thread probe a hardware decoder
    // without consuming the real ones.
    std::lock_guard checkLock(checkMutex_);
    if (!checkListDisabled_) {
      if (AVPacket* clone = PacketClone(packet)) checkList_.push_back(clone);
    }
  }
  fifo_.push_back(new PacketNode{packet, kind, serial_.load()});
  ++count_;
  duration_ += packet ? packet->duration : 0;
  condition_.notify_one();
  return 0;
}

int PacketQueue::Enqueue(PacketNode* node) {
  if (!node) return 0;
  AVPacket* packet = std::exchange(node->packet, nullptr);
  return Push(packet, node->kind);
}

int PacketQueue::EnqueueFlushPkt() {
  serial_.fetch_add(1);
  AVPacket* packet = PacketAlloc();
  if (!packet) return 0;
  return Push(packet, kPacketFlush);
}

int PacketQueue::EnqueueEmptyPkt() {
  AVPacket* packet = PacketAlloc();
  if (!packet) return 0;
  return Push(packet, kPacketEmpty);
}

PacketNode* PacketQueue::Dequeue(const std::atomic<bool>* cancel) {
  constexpr auto kCancelPoll = std::chrono::milliseconds(10);
  std::unique_lock lock(mutex_);
  auto ready = [this] { return aborted_ || count_ >= 1; };
  if (cancel) {
    while (!ready() && !cancel->load()) condition_.wait_for(lock, kCancelPoll, ready);
  } else {
    condition_.wait(lock, ready);
  }
  if (aborted_ || count_ == 0) return new PacketNode{nullptr, kPacketAbort, serial_.load()};
  PacketNode* node = fifo_.front();
  fifo_.pop_front();
  --count_;
  duration_ -= node->packet ? node->packet->duration : 0;
  lock.unlock();
  // The decoder sees the serial current when it takes the node, so packets read
  // before a seek but taken after it count as stale.
  node->serial = serial_.load();
  return node;
}

void PacketQueue::ReleaseNode(PacketNode* node) {
  if (!node) return;
  PacketFree(&node->packet);
  delete node;
}

void PacketQueue::Clear() {
  std::lock_guard lock(mutex_);
  for (PacketNode* node : fifo_) ReleaseNode(node);
  fifo_.clear();
  count_ = 0;
  duration_ = 0;
}

void PacketQueue::Close() {
  std::lock_guard lock(mutex_);
  aborted_ = true;
  condition_.notify_all();
}

AVPacket* PacketQueue::GetCheckPacket() {
  std::lock_guard lock(checkMutex_);
  if (checkList_.empty()) return nullptr;
  AVPacket* packet = checkList_.front();
  checkList_.pop_front();
  return packet;
}

void PacketQueue::ClearCheckList() {
  std::lock_guard lock(checkMutex_);
  for (AVPacket* packet : checkList_) PacketFree(&packet);
  checkList_.clear();
}

void PacketQueue::DisableCheckList() {
  {
    std::lock_guard lock(checkMutex_);
    checkListDisabled_ = true;
  }
  ClearCheckList();
}

int PacketQueue::Count() const {
  std::lock_guard lock(mutex_);
  return count_;
}

int64_t PacketQueue::Duration() const {
  std::lock_guard lock(mutex_);
  return duration_;
}

}  // namespace vidora::capture
