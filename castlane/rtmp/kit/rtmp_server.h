#ifndef CASTLANE_RTMP_KIT_RTMP_SERVER_H
#define CASTLANE_RTMP_KIT_RTMP_SERVER_H

#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "rtmp/kit/event_poller.h"
#include "rtmp/kit/rtmp_publish_connection.h"

namespace zephcastlane::kit {

// A plain RTMP server on all interfaces (dual-stack "::", backlog 1024) that accepts
// publishers only. Accepted connections are spread over the event-poller pool.
class RtmpServer final : public std::enable_shared_from_this<RtmpServer> {
 public:
  // The bound port, or 0 when the port cannot be bound or the pool has no loop.
  static uint16_t Start(uint16_t port);
  // Closes every server started through Start and every connection they accepted; the
  // work runs on the loops (wait for the pools to be idle to see it done).
  static void StopAll();

  RtmpServer(const EventPoller::Ptr& poller, asio::ip::tcp::acceptor acceptor);

 private:
  void acceptNext();
  void stop();

  EventPoller* const poller_;  // not owned, see RtmpPublishConnection
  const std::weak_ptr<EventPoller> weakPoller_;
  asio::ip::tcp::acceptor acceptor_;
  std::mutex mutex_;
  std::vector<std::weak_ptr<RtmpPublishConnection>> connections_;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_RTMP_SERVER_H
