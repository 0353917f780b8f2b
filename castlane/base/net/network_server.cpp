#include "base/net/network_server.h"

#include <chrono>
#include <limits>
#include <mutex>

#include <asio/steady_timer.hpp>

#include "base/log_msg.h"
#include "base/net/net_time_scale.h"
#include "base/net/network_channel.h"
#include "base/task_runner.h"
#include "base/utf_string_conversions.h"

namespace base {
namespace {
constexpr std::chrono::seconds kFirstConnectionDeadline(15);
constexpr std::uint32_t kPortCount = 65536;
}  // namespace

class NetworkServer::Impl : public std::enable_shared_from_this<NetworkServer::Impl> {
 public:
  Impl(asio::io_context& ioContext, std::shared_ptr<TaskRunner> taskRunner)
      : ioContext_(ioContext),
        taskRunner_(std::move(taskRunner)),
        deadlineTimer_(std::make_shared<asio::steady_timer>(ioContext)) {}

  ~Impl() {
    LOG(DEBUG) << " ~Impl()";
    LOG(DEBUG) << "stopReconnectThread";
    stopReconnectThread();
    LOG(DEBUG) << "stopReconnectThread end";
  }

  bool start(std::uint16_t port, Delegate* delegate, bool rawSocketMode) {
    port_ = port;
    delegate_ = delegate;
    rawSocketMode_ = rawSocketMode;
    return openAndAccept();
  }

  bool restart() {
    acceptor_.reset();
    return openAndAccept();
  }

  void stop() {
    delegate_ = nullptr;
    acceptor_.reset();
  }

  std::uint16_t port_ = 0;
  std::uint32_t reconnectValue_ = 0;
  std::int32_t connectionType_ = 0;
  std::int32_t relayVer_ = 2;
  std::string token_;
  std::string clientId_;
  std::string sessionId_;
  std::string remoteCode_;
  std::string remotePublicIp_;
  bool m_bReconnect = false;
  bool reconnectFlag_ = false;
  bool reconnectPolicy_ = false;

  void startReconnectThread() {
    if (!m_bReconnect) return;
    LOG(DEBUG) << "startReconnectThread m_bReconnect: " << m_bReconnect;
    std::unique_lock lock(reconnectLock_, std::try_to_lock);
    if (!lock.owns_lock() || !reconnectStopped_) return;
    // Relaying has no work on this system, so the flag is kept without an empty thread.
    reconnectStopped_ = false;
    LOG(DEBUG) << "start threadReconnectRelay: ";
  }

  void stopReconnectThread() {
    if (!m_bReconnect) return;
    std::unique_lock lock(reconnectLock_, std::try_to_lock);
    if (lock.owns_lock()) reconnectStopped_ = true;
  }

 private:
  bool openAndAccept() {
    if (!openListener()) return false;
    if (!rawSocketMode_) armDeadline();
    doAccept();
    return true;
  }

  // Tries `port_` and the following ports, at most once each.
  bool openListener() {
    for (std::uint32_t attempt = 0; attempt < kPortCount; ++attempt) {
      auto acceptor = std::make_unique<asio::ip::tcp::acceptor>(ioContext_);
      asio::error_code error;
      const asio::ip::tcp::endpoint endpoint(asio::ip::tcp::v4(), port_);
      acceptor->open(endpoint.protocol(), error);
      if (!error) acceptor->bind(endpoint, error);
      if (!error) acceptor->listen(128, error);
      if (!error) {
        if (port_ == 0) port_ = acceptor->local_endpoint(error).port();
        acceptor_ = std::move(acceptor);
        LOG(DEBUG) << "监听端口号：" << port_;
        return true;
      }
      LOG(DEBUG) << "acceptor error";
      ++port_;
    }
    LOG(ERROR) << "acceptor error";
    return false;
  }

  void armDeadline() {
    deadlineTimer_->cancel();
    const auto now = std::chrono::steady_clock::now();
    const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        netSeconds(kFirstConnectionDeadline));
    deadlineTimer_->expires_at(delay > std::chrono::steady_clock::time_point::max() - now
                                   ? std::chrono::steady_clock::time_point::max()
                                   : now + delay);
    deadlineTimer_->async_wait([self = shared_from_this()](const asio::error_code& error) {
      LOG(DEBUG) << "NetworkServer::Impl::onTimeoutCloseConnect()";
      if (error || !self->delegate_ || self->accepted_) return;
      self->delegate_->onConnectTimeout(self->token_);
    });
  }

  void doAccept() {
    if (!delegate_ || !acceptor_ || !acceptor_->is_open()) return;
    LOG(DEBUG) << "服务开始监听";
    acceptor_->async_accept(
        [self = shared_from_this()](const asio::error_code& error, asio::ip::tcp::socket socket) {
          self->onAccept(error, std::move(socket));
        });
  }

  void onAccept(const asio::error_code& error, asio::ip::tcp::socket socket) {
    if (!delegate_) return;
    if (error) {
      LOG(ERROR) << "Error while accepting connection: " << utf16FromLocal8Bit(error.message());
      LOG(DEBUG) << "服务监听出错";
    } else {
      if (socket.is_open()) LOG(DEBUG) << "连接是打开的";
      if (rawSocketMode_) {
        delegate_->onNewSocket(std::move(socket));
      } else {
        accepted_ = true;
        auto channel = std::make_unique<NetworkChannel>(std::move(socket), ioContext_, taskRunner_);
        channel->setToken(token_);
        LOG(DEBUG) << "postTask delegateCallback";
        // Tasks must be copyable, so the one owner of the channel travels in a shared holder.
        auto holder = std::make_shared<std::unique_ptr<NetworkChannel>>(std::move(channel));
        taskRunner_->postTask([self = shared_from_this(), reconnect = m_bReconnect, holder] {
          self->deliver(std::move(*holder), reconnect);
        });
        LOG(DEBUG) << "postTask delegateCallback end";
        m_bReconnect = false;
        deadlineTimer_->cancel();
      }
    }
    taskRunner_->postTask([self = shared_from_this()] { self->doAccept(); });
  }

  void deliver(std::unique_ptr<NetworkChannel> channel, bool reconnect) {
    LOG(DEBUG) << "delegateCallback";
    if (!delegate_ || !channel) return;
    if (reconnect) {
      delegate_->onReconnectConnection(std::move(channel), reconnectValue_);
      return;
    }
    LOG(DEBUG) << "delegate_ onNewConnection";
    delegate_->onNewConnection(std::move(channel));
  }

  asio::io_context& ioContext_;
  std::unique_ptr<asio::ip::tcp::acceptor> acceptor_;
  std::shared_ptr<TaskRunner> taskRunner_;
  Delegate* delegate_ = nullptr;
  std::shared_ptr<asio::steady_timer> deadlineTimer_;
  bool accepted_ = false;
  bool reconnectStopped_ = true;
  bool rawSocketMode_ = false;
  std::mutex reconnectLock_;
};

NetworkServer::NetworkServer(asio::io_context& ioContext, std::shared_ptr<TaskRunner> taskRunner)
    : impl_(std::make_shared<Impl>(ioContext, std::move(taskRunner))) {}

NetworkServer::~NetworkServer() {
  LOG(DEBUG) << "~NetworkServer()";
  LOG(DEBUG) << " impl_->stop()";
  impl_->stop();
  LOG(DEBUG) << " impl_->stop() end;";
}

bool NetworkServer::start(std::uint16_t port, Delegate* delegate, bool rawSocketMode) {
  return impl_->start(port, delegate, rawSocketMode);
}
bool NetworkServer::restart() { return impl_->restart(); }
void NetworkServer::stop() { impl_->stop(); }
std::uint16_t NetworkServer::portVideo() const { return impl_->port_; }
void NetworkServer::setToken(std::string token) { impl_->token_ = std::move(token); }
std::string NetworkServer::getVideoToken() const { return impl_->token_; }
void NetworkServer::setClientId(std::string clientId) { impl_->clientId_ = std::move(clientId); }
std::string NetworkServer::getClientId() const { return impl_->clientId_; }
void NetworkServer::setSessionId(std::string sessionId) { impl_->sessionId_ = std::move(sessionId); }
std::string NetworkServer::getSessionId() const { return impl_->sessionId_; }
std::string NetworkServer::getRemoteCode() const { return impl_->remoteCode_; }
std::string NetworkServer::getRemotePublicIp() const { return impl_->remotePublicIp_; }
void NetworkServer::setNetWorkConnectionType(int type) { impl_->connectionType_ = type; }
void NetworkServer::setRelayVer(int version) { impl_->relayVer_ = version; }

void NetworkServer::setReconnectInfo(bool reconnect, bool flag, bool policy,
                                     std::string remoteCode, std::uint32_t value,
                                     std::string remotePublicIp) {
  impl_->m_bReconnect = reconnect;
  impl_->reconnectFlag_ = flag;
  impl_->reconnectPolicy_ = policy;
  impl_->remoteCode_ = std::move(remoteCode);
  impl_->reconnectValue_ = value;
  impl_->remotePublicIp_ = std::move(remotePublicIp);
  LOG(DEBUG) << "NetworkServer::Impl::setReconnectInfo  " << value << " m_bReconnect "
             << reconnect;
}

bool NetworkServer::getReconnectPolicy() const { return impl_->reconnectPolicy_; }
bool NetworkServer::getReconnectState() const { return impl_->m_bReconnect; }
void NetworkServer::startReconnectThread() { impl_->startReconnectThread(); }
void NetworkServer::stopReconnectThread() { impl_->stopReconnectThread(); }

}  // namespace base
