#ifndef CASTLANE_BASE_NET_NETWORK_CHANNEL_PROXY_H
#define CASTLANE_BASE_NET_NETWORK_CHANNEL_PROXY_H

#include <memory>
#include <mutex>

#include "base/byte_array.h"
#include "base/net/channel_lifetime_record.h"
#include "base/net/write_task.h"

namespace base {

class NetworkChannel;
class TaskRunner;

// The thread-safe sending handle of a channel: any thread queues messages here, and the
// channel's thread moves them into the channel in order. It outlives the channel; messages
// sent after that are accepted and never written.
class NetworkChannelProxy : public std::enable_shared_from_this<NetworkChannelProxy> {
 public:
  NetworkChannelProxy(std::shared_ptr<TaskRunner> taskRunner, NetworkChannel* channel,
                      std::shared_ptr<ChannelLifetimeRecord> writeRecord);

  void send(ByteArray&& buffer);

 private:
  friend class NetworkChannel;

  // Channel's thread: hands the queue to an idle channel and starts it writing.
  void scheduleWrite();
  // Channel's thread, under the channel's write lock: refills an empty channel queue.
  bool reloadWriteQueue(WriteQueue* queue);
  void willDestroyCurrentChannel();

  std::shared_ptr<TaskRunner> taskRunner_;
  // Read only under a guard of this record: the channel may be destroyed on another thread,
  // and its destruction waits for such guards before it clears the pointer.
  std::shared_ptr<ChannelLifetimeRecord> writeRecord_;
  NetworkChannel* channel_;
  WriteQueue writeQueue_;    // guarded by lock_
  std::mutex lock_;
};

}  // namespace base

#endif  // CASTLANE_BASE_NET_NETWORK_CHANNEL_PROXY_H
