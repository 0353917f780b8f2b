#include "airplay/core/httpd.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "airplay/core/netutils.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr int kListenBacklog = 5;
constexpr int kReceiveBytes = 1024;
constexpr int kPollTimeoutMs = 1005;
constexpr int kKeepAliveIdleSeconds = 10;
constexpr int kSocketTimeoutSeconds = 8;

enum HttpdError { kErrorMemory = 1, kErrorSocket = 13, kErrorListen = 14, kErrorPoll = 15,
                  kErrorAccept = 16, kErrorLocalAddress = 17 };

}  // namespace

Httpd::Httpd(const CoreLogger& logger, const HttpdCallbacks& callbacks)
    : logger_(logger), callbacks_(callbacks) {}

Httpd::~Httpd() { Stop(); }

bool Httpd::IsRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

int Httpd::Start(std::uint16_t* port) {
  logger_.Log(kLogInfo, "httpd starting");
  std::lock_guard lock(mutex_);
  if (running_ || !stopped_) {
    logger_.Log(kLogWarning, "httpd repeated start");
    return 0;
  }
  logger_.Log(kLogInfo, "netutils_init_socket %d", *port);
  listen_fd_ = netutils_init_socket(port, false, false);
  if (listen_fd_ < 0) {
    logger_.Log(kLogError, "Error initialising socket %d", errno);
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.opaque, kErrorSocket);
    return -1;
  }
  logger_.Log(kLogInfo, "netutils_init_socket %d", *port);
  if (::listen(listen_fd_, kListenBacklog) < 0) {
    logger_.Log(kLogError, "Error listening to IPv4 socket");
    ::close(listen_fd_);
    listen_fd_ = -1;
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.opaque, kErrorListen);
    return -2;
  }
  wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd_ < 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.opaque, kErrorSocket);
    return -1;
  }
  {
    std::lock_guard close_lock(close_mutex_);
    close_keys_.clear();  // requests made while stopped concern connections long gone
  }
  logger_.Log(kLogInfo, "Initialized server socket(s)");
  running_ = true;
  stopped_ = false;
  thread_ = std::thread(&Httpd::Run, this);
  return 1;
}

void Httpd::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_ || stopped_) {
      logger_.Log(kLogDebug, "httpd is not running");
      return;
    }
    running_ = false;
  }
  logger_.Log(kLogNotice, "request httpd stop");
  Wake();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  stopped_ = true;
  ::close(wake_fd_);
  wake_fd_ = -1;
  logger_.Log(kLogNotice, "httpd stopped");
}

void Httpd::Wake() {
  const std::uint64_t one = 1;
  if (wake_fd_ >= 0) {
    [[maybe_unused]] auto ignored = ::write(wake_fd_, &one, sizeof(one));
  }
}

void Httpd::CloseMatchingClient(const std::string& key) {
  {
    std::lock_guard lock(close_mutex_);
    close_keys_.push_back(key);
  }
  std::lock_guard lock(mutex_);
  if (running_) Wake();
}

void Httpd::TakeCloseRequests() {
  std::vector<std::string> keys;
  {
    std::lock_guard lock(close_mutex_);
    keys.swap(close_keys_);
  }
  for (const auto& key : keys) {
    for (auto& slot : slots_) {
      if (slot.connected && callbacks_.conn_match &&
          callbacks_.conn_match(slot.owner, key.c_str())) {
        slot.close_requested = true;
        break;
      }
    }
  }
}

void Httpd::Run() {
  bool poll_error_reported = false;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (!running_) break;
    }
    TakeCloseRequests();
    for (auto& slot : slots_) {
      if (slot.connected && slot.close_requested) {
        logger_.Log(kLogInfo, "Active closed connection");
        CloseSlot(slot);
      }
    }

    std::vector<pollfd> fds;
    std::vector<int> slot_of;  // index into slots_, -1 listen, -2 wake
    fds.push_back({wake_fd_, POLLIN, 0});
    slot_of.push_back(-2);
    const bool accepting = open_connections_ < kMaxConnections;
    if (accepting) {
      fds.push_back({listen_fd_, POLLIN, 0});
      slot_of.push_back(-1);
    }
    for (int i = 0; i < kMaxConnections; ++i) {
      if (slots_[i].connected) {
        fds.push_back({slots_[i].fd, POLLIN, 0});
        slot_of.push_back(i);
      }
    }
    const int ready = ::poll(fds.data(), fds.size(), kPollTimeoutMs);
    if (ready == 0) continue;
    if (ready < 0) {
      // An interrupted or failed wait never ends the daemon while the receiver is
      // advertised: senders would find a port that nobody answers.
      if (errno != EINTR && !poll_error_reported) {
        logger_.Log(kLogError, "httpd error %d in select", errno);
        if (callbacks_.report_error) callbacks_.report_error(callbacks_.opaque, kErrorPoll);
        poll_error_reported = true;
      }
      if (errno != EINTR) ::usleep(100000);
      continue;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      if (slot_of[i] == -2) {
        std::uint64_t value;
        [[maybe_unused]] auto ignored = ::read(wake_fd_, &value, sizeof(value));
      } else if (slot_of[i] == -1) {
        Accept();
      } else {
        Slot& slot = slots_[slot_of[i]];
        if (!slot.connected) continue;
        if (slot.close_requested) {
          logger_.Log(kLogInfo, "Active closed connection");
          CloseSlot(slot);
          continue;
        }
        Receive(slot, slot_of[i]);
      }
    }
  }
  for (auto& slot : slots_) {
    if (slot.connected) {
      logger_.Log(kLogInfo, "Removing connection for socket %d", slot.fd);
      CloseSlot(slot);
    }
  }
  ::shutdown(listen_fd_, SHUT_RDWR);
  ::close(listen_fd_);
  listen_fd_ = -1;
  logger_.Log(kLogDebug, "Exiting HTTP thread");
}

void Httpd::Accept() {
  sockaddr_storage remote{};
  socklen_t remote_length = sizeof(remote);
  const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&remote), &remote_length,
                           SOCK_CLOEXEC);
  if (fd < 0) {
    // A failed accept (a sender that gave up, no free descriptors) drops that one sender.
    if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) return;
    logger_.Log(kLogError, "httpd error in accept ipv4");
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.opaque, kErrorAccept);
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
      ::usleep(100000);
    return;
  }
  const int on = 1;
  if (::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof(on)) == 0) {
    const int idle = kKeepAliveIdleSeconds;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof(idle));
  }
  netutils_set_receive_timeout(fd, kSocketTimeoutSeconds);
  timeval send_timeout{kSocketTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send_timeout, sizeof(send_timeout));

  sockaddr_storage local{};
  socklen_t local_length = sizeof(local);
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_length) < 0) {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.opaque, kErrorLocalAddress);
    return;
  }
  const bool ipv6 = local.ss_family == AF_INET6;
  const std::uint16_t port = ipv6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&remote)->sin6_port)
                                  : ntohs(reinterpret_cast<sockaddr_in*>(&remote)->sin_port);
  logger_.Log(kLogInfo, "Accepted %s client on socket %d  port %d", ipv6 ? "IPv6" : "IPv4", fd,
              port);
  Slot* free_slot = nullptr;
  for (auto& slot : slots_) {
    if (!slot.connected) {
      free_slot = &slot;
      break;
    }
  }
  if (!free_slot) {
    logger_.Log(kLogInfo, "Max connections reached");
    ::close(fd);
    return;
  }
  int local_address_length = 0, remote_address_length = 0;
  std::uint32_t local_zone = 0, remote_zone = 0;
  const std::uint8_t* local_address =
      netutils_get_address(reinterpret_cast<sockaddr*>(&local), &local_address_length, &local_zone);
  const std::uint8_t* remote_address = netutils_get_address(
      reinterpret_cast<sockaddr*>(&remote), &remote_address_length, &remote_zone);
  void* owner = callbacks_.conn_init(callbacks_.opaque, local_address, local_address_length,
                                     remote_address, remote_address_length, local_zone);
  if (!owner) {
    logger_.Log(kLogError, "Error initializing HTTP request handler");
    ::close(fd);
    return;
  }
  free_slot->fd = fd;
  free_slot->connected = true;
  free_slot->close_requested = false;
  free_slot->owner = owner;
  ++open_connections_;
}

void Httpd::Receive(Slot& slot, int index) {
  logger_.Log(kLogDebug, "httpd receiving on socket %d, connection %d", slot.fd, index);
  std::uint8_t buffer[kReceiveBytes];
  const ssize_t received = ::recv(slot.fd, buffer, sizeof(buffer), 0);
  if (received < 0) {
    if (errno == EINTR || errno == EAGAIN || errno == EINPROGRESS || errno == EMSGSIZE ||
        errno == ENOBUFS || errno == ETIMEDOUT)
      return;
    logger_.Log(kLogNotice, "Connection closed for socket error %d", errno);
    CloseSlot(slot);
    return;
  }
  if (received == 0) {
    logger_.Log(kLogNotice, "Connection closed for socket %d", slot.fd);
    CloseSlot(slot);
    return;
  }
  HandleBytes(slot, index, buffer, static_cast<std::size_t>(received));
}

bool Httpd::HandleBytes(Slot& slot, int index, const std::uint8_t* data, std::size_t length) {
  while (length > 0 && slot.connected) {
    if (!slot.request) slot.request = std::make_unique<RtspRequest>();
    const std::size_t taken = slot.request->AddData(data, length);
    data += taken;
    length -= taken;
    if (slot.request->has_error()) {
      logger_.Log(kLogError, "httpd error in parsing: %s", slot.request->error_name().c_str());
      CloseSlot(slot);
      return false;
    }
    if (!slot.request->is_complete()) {
      logger_.Log(kLogDebug, "Request not complete, waiting for more data...");
      return true;
    }
    std::unique_ptr<RtspRequest> request = std::move(slot.request);
    if (logger_.Enabled(kLogDebug)) {
      const char* cseq = request->GetHeader("CSeq");
      logger_.Log(kLogDebug,
                  "httpd request received on socket %d, connection %d, method = %s, url = %s, "
                  "protocol = %s, CSeq = %s",
                  slot.fd, index, request->method().c_str(), request->url().c_str(),
                  request->protocol().c_str(), cseq ? cseq : "");
    }
    std::unique_ptr<RtspResponse> response;
    callbacks_.conn_request(slot.owner, *request, &response);
    if (!response) {
      logger_.Log(kLogWarning, "httpd didn't get response");
      continue;
    }
    if (!SendAll(slot.fd, response->data())) logger_.Log(kLogError, "httpd error in sending data");
    if (response->disconnect()) {
      logger_.Log(kLogInfo, "Disconnecting on software request");
      CloseSlot(slot);
      return false;
    }
  }
  return true;
}

bool Httpd::SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void Httpd::CloseSlot(Slot& slot) {
  slot.connected = false;
  slot.close_requested = false;
  slot.request.reset();
  void* owner = slot.owner;
  slot.owner = nullptr;
  if (owner) callbacks_.conn_destroy(owner);
  ::shutdown(slot.fd, SHUT_WR);
  ::close(slot.fd);
  slot.fd = -1;
  --open_connections_;
}

}  // namespace zephcastlane::airplay_core
