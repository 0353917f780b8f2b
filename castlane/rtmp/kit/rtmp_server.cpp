#include "rtmp/kit/rtmp_server.h"

#include <algorithm>
#include <asio/ip/v6_only.hpp>

#include "rtmp/kit/event_poller_pool.h"
#include "rtmp/kit/kit_logger.h"

namespace zephcastlane::kit {
namespace {

constexpr int kBacklog = 1024;

std::mutex& ServersMutex() {
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

std::vector<std::shared_ptr<RtmpServer>>& Servers() {
  static auto* const servers = new std::vector<std::shared_ptr<RtmpServer>>();
  return *servers;
}

// Dual-stack first; a host without IPv6 falls back to IPv4 only.
bool OpenAcceptor(asio::ip::tcp::acceptor& acceptor, uint16_t port) {
  for (const bool v6 : {true, false}) {
    asio::error_code error;
    const asio::ip::tcp::endpoint endpoint(v6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(), port);
    acceptor.open(endpoint.protocol(), error);
    if (error) continue;
    if (v6) acceptor.set_option(asio::ip::v6_only(false), error);
    acceptor.set_option(asio::socket_base::reuse_address(true), error);
    acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(kBacklog, error);
    if (!error) return true;
    asio::error_code ignored;
    acceptor.close(ignored);
    if (error == asio::error::address_in_use) return false;
  }
  return false;
}

std::string PeerText(const asio::ip::tcp::socket& socket) {
  asio::error_code error;
  const auto endpoint = socket.remote_endpoint(error);
  if (error) return "unknown";
  asio::ip::address address = endpoint.address();
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  return address.to_string();
}

}  // namespace

uint16_t RtmpServer::Start(uint16_t port) {
  EventPoller::Ptr poller = EventPollerPool::Instance().getPoller(false);
  if (!poller) return 0;
  asio::ip::tcp::acceptor acceptor(poller->context());
  if (!OpenAcceptor(acceptor, port)) return 0;
  asio::error_code error;
  const uint16_t bound = acceptor.local_endpoint(error).port();
  if (error) return 0;
  auto server = std::make_shared<RtmpServer>(poller, std::move(acceptor));
  {
    std::lock_guard<std::mutex> lock(ServersMutex());
    Servers().push_back(server);
  }
  poller->async([server] { server->acceptNext(); }, false);
  KIT_LOG(kLogInfo, "RTMP server listening on port " + std::to_string(bound));
  return bound;
}

void RtmpServer::StopAll() {
  std::vector<std::shared_ptr<RtmpServer>> servers;
  {
    std::lock_guard<std::mutex> lock(ServersMutex());
    servers.swap(Servers());
  }
  for (const auto& server : servers) {
    EventPoller::Ptr poller = server->weakPoller_.lock();
    if (poller) poller->async([server] { server->stop(); }, false);
  }
}

RtmpServer::RtmpServer(const EventPoller::Ptr& poller, asio::ip::tcp::acceptor acceptor)
    : poller_(poller.get()), weakPoller_(poller), acceptor_(std::move(acceptor)) {}

void RtmpServer::acceptNext() {
  if (!acceptor_.is_open()) return;
  EventPoller::Ptr target = EventPollerPool::Instance().getPoller(false);
  if (!target) return;
  auto self = shared_from_this();
  acceptor_.async_accept(
      asio::any_io_executor(target->context().get_executor()),
      poller_->bind([self, target](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted || !self->acceptor_.is_open()) return;
        if (!error) {
          std::string peer = PeerText(socket);
          auto connection = std::make_shared<RtmpPublishConnection>(target, std::move(socket), std::move(peer));
          {
            std::lock_guard<std::mutex> lock(self->mutex_);
            auto& list = self->connections_;
            list.erase(std::remove_if(list.begin(), list.end(), [](const auto& weak) { return weak.expired(); }),
                       list.end());
            list.push_back(connection);
          }
          target->async([connection] { connection->start(); }, false);
        }
        self->acceptNext();
      }));
}

void RtmpServer::stop() {
  asio::error_code ignored;
  acceptor_.close(ignored);
  std::vector<std::weak_ptr<RtmpPublishConnection>> connections;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connections.swap(connections_);
  }
  for (const auto& weak : connections) {
    if (auto connection = weak.lock()) connection->shutdown();
  }
}

}  // namespace zephcastlane::kit
