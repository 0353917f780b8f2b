#include "base/net/network_channel_proxy.h"

#include "base/net/network_channel.h"
#include "base/task_runner.h"

namespace base {

NetworkChannelProxy::NetworkChannelProxy(std::shared_ptr<TaskRunner> taskRunner,
                                         NetworkChannel* channel,
                                         std::shared_ptr<ChannelLifetimeRecord> writeRecord)
    : taskRunner_(std::move(taskRunner)), writeRecord_(std::move(writeRecord)), channel_(channel) {}

void NetworkChannelProxy::send(ByteArray&& buffer) {
  std::lock_guard lock(lock_);
  const bool wasEmpty = writeQueue_.empty();
  writeQueue_.push_back(WriteTask{WriteTask::USER_DATA, std::move(buffer)});
  if (wasEmpty && taskRunner_)
    taskRunner_->postTask([self = shared_from_this()] { self->scheduleWrite(); });
}

void NetworkChannelProxy::scheduleWrite() {
  // The channel takes its own write lock and then ours through reloadWriteQueue.
  const ChannelLifetimeRecord::Guard guard = writeRecord_->acquire();
  if (guard && channel_) channel_->doWrite();
}

bool NetworkChannelProxy::reloadWriteQueue(WriteQueue* queue) {
  if (!queue->empty()) return false;
  std::lock_guard lock(lock_);
  if (writeQueue_.empty()) return false;
  queue->swap(writeQueue_);
  return true;
}

void NetworkChannelProxy::willDestroyCurrentChannel() { channel_ = nullptr; }

}  // namespace base
