#include "airplay/core/httpd.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "airplay/core/netutils.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr int kListenBacklog = 5;
constexpr int kReceiveBytes = 1024;
// The longest wait of one turn: close requests and stops also wake the loop at once.
constexpr std::chrono::milliseconds kPollTimeout{1005};
constexpr std::chrono::milliseconds kPauseAfterFailure{100};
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
  limits_ = InstalledHttpdLimits();
  accept_resume_ = {};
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
  stop_requested_.notify_all();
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
    const Clock::time_point now = Clock::now();
    CloseExpired(now);

    std::vector<pollfd> fds;
    std::vector<int> slot_of;  // index into slots_, -1 listen, -2 wake
    fds.push_back({wake_fd_, POLLIN, 0});
    slot_of.push_back(-2);
    if (open_connections_ < kMaxConnections && now >= accept_resume_) {
      fds.push_back({listen_fd_, POLLIN, 0});
      slot_of.push_back(-1);
    }
    for (int i = 0; i < kMaxConnections; ++i) {
      const Slot& slot = slots_[i];
      if (!slot.connected) continue;
      // A connection that is closing after its last answer reads nothing more.
      const short events = static_cast<short>((slot.close_after_output ? 0 : POLLIN) |
                                              (slot.output.empty() ? 0 : POLLOUT));
      fds.push_back({slot.fd, events, 0});
      slot_of.push_back(i);
    }
    const auto wait = std::clamp(
        std::chrono::ceil<std::chrono::milliseconds>(NextDeadline(now) - now),
        std::chrono::milliseconds{0}, kPollTimeout);
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
    if (ready == 0) continue;
    if (ready < 0) {
      // An interrupted or failed wait never ends the daemon while the receiver is
      // advertised: senders would find a port that nobody answers.
      if (errno != EINTR) {
        if (!poll_error_reported) {
          logger_.Log(kLogError, "httpd error %d in select", errno);
          if (callbacks_.report_error) callbacks_.report_error(callbacks_.opaque, kErrorPoll);
          poll_error_reported = true;
        }
        PauseAfterPollFailure();
      }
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
        if (fds[i].revents & POLLOUT) Flush(slot);
        if (!slot.connected) continue;
        if (!slot.close_after_output && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
          Receive(slot, slot_of[i]);
        } else if (slot.close_after_output && (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL))) {
          CloseSlot(slot);  // the peer is gone before taking its last answer
        }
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

void Httpd::PauseAfterPollFailure() {
  std::unique_lock lock(mutex_);
  stop_requested_.wait_for(lock, kPauseAfterFailure, [this] { return !running_; });
}

void Httpd::CloseExpired(Clock::time_point now) {
  for (auto& slot : slots_) {
    if (!slot.connected) continue;
    if (slot.request && now >= slot.request_deadline) {
      logger_.Log(kLogNotice, "Closing socket %d: request not complete in time", slot.fd);
      CloseSlot(slot);
    } else if (!slot.output.empty() && now >= slot.output_deadline) {
      logger_.Log(kLogNotice, "Closing socket %d: answer not taken in time", slot.fd);
      CloseSlot(slot);
    } else if (ClosesWhenIdle(slot) && now - slot.last_activity >= limits_.idle_timeout) {
      logger_.Log(kLogNotice, "Closing socket %d: idle without a session", slot.fd);
      CloseSlot(slot);
    }
  }
}

Httpd::Clock::time_point Httpd::NextDeadline(Clock::time_point now) const {
  Clock::time_point next = now + kPollTimeout;
  if (now < accept_resume_) next = std::min(next, accept_resume_);
  for (const auto& slot : slots_) {
    if (!slot.connected) continue;
    if (slot.request) next = std::min(next, slot.request_deadline);
    if (!slot.output.empty()) next = std::min(next, slot.output_deadline);
    if (ClosesWhenIdle(slot)) next = std::min(next, slot.last_activity + limits_.idle_timeout);
  }
  return next;
}

bool Httpd::ClosesWhenIdle(const Slot& slot) const {
  // A connection that holds a session may stay quiet while its streams run.
  return !slot.request && slot.output.empty() &&
         !(callbacks_.conn_has_session && callbacks_.conn_has_session(slot.owner));
}

int Httpd::ConnectionsFrom(const std::vector<std::uint8_t>& remote) const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [&](const Slot& slot) {
    return slot.connected && slot.remote == remote;
  }));
}

void Httpd::Accept() {
  sockaddr_storage remote{};
  socklen_t remote_length = sizeof(remote);
  // Non-blocking: no peer can hold this thread in a send or a receive.
  const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&remote), &remote_length,
                           SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) {
    // A failed accept (a sender that gave up, no free descriptors) drops that one sender.
    if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) return;
    logger_.Log(kLogError, "httpd error in accept ipv4");
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.opaque, kErrorAccept);
    // Out of descriptors: the listening socket rests a moment instead of waking the loop
    // again at once; the open connections are served meanwhile.
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
      accept_resume_ = Clock::now() + kPauseAfterFailure;
    return;
  }
  const int on = 1;
  if (::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof(on)) == 0) {
    const int idle = kKeepAliveIdleSeconds;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof(idle));
  }
  netutils_set_receive_timeout(fd, kSocketTimeoutSeconds);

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
  std::vector<std::uint8_t> remote_bytes(remote_address, remote_address + remote_address_length);
  if (ConnectionsFrom(remote_bytes) >= limits_.connections_per_address) {
    logger_.Log(kLogInfo, "Max connections from one address reached");
    ::close(fd);
    return;
  }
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
  free_slot->close_after_output = false;
  free_slot->owner = owner;
  free_slot->remote = std::move(remote_bytes);
  free_slot->last_activity = Clock::now();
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

void Httpd::HandleBytes(Slot& slot, int index, const std::uint8_t* data, std::size_t length) {
  while (length > 0 && slot.connected && !slot.close_after_output) {
    if (!slot.request) {
      slot.request = std::make_unique<RtspRequest>(RtspRequest::BodyLimit(callbacks_.max_body));
      slot.request_deadline = Clock::now() + limits_.request_timeout;
    }
    const std::size_t taken = slot.request->AddData(data, length);
    data += taken;
    length -= taken;
    if (slot.request->has_error()) {
      logger_.Log(kLogError, "httpd error in parsing: %s", slot.request->error_name().c_str());
      CloseSlot(slot);
      return;
    }
    if (!slot.request->is_complete()) {
      logger_.Log(kLogDebug, "Request not complete, waiting for more data...");
      return;
    }
    std::unique_ptr<RtspRequest> request = std::move(slot.request);
    slot.last_activity = Clock::now();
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
    if (response->disconnect()) {
      logger_.Log(kLogInfo, "Disconnecting on software request");
      slot.close_after_output = true;
    }
    Queue(slot, response->data());
  }
}

void Httpd::Queue(Slot& slot, const std::string& data) {
  if (data.size() > limits_.max_pending_output - std::min(limits_.max_pending_output, slot.output.size())) {
    logger_.Log(kLogNotice, "Closing socket %d: the peer does not read its answers", slot.fd);
    CloseSlot(slot);
    return;
  }
  if (slot.output.empty()) slot.output_deadline = Clock::now() + limits_.request_timeout;
  slot.output += data;
  Flush(slot);
}

void Httpd::Flush(Slot& slot) {
  std::size_t sent = 0;
  while (sent < slot.output.size()) {
    const ssize_t n = ::send(slot.fd, slot.output.data() + sent, slot.output.size() - sent,
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      slot.output_deadline = Clock::now() + limits_.request_timeout;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;  // the rest goes when the socket is writable again
    } else {
      logger_.Log(kLogError, "httpd error in sending data");
      CloseSlot(slot);
      return;
    }
  }
  slot.output.erase(0, sent);
  if (slot.output.empty() && slot.close_after_output) CloseSlot(slot);
}

void Httpd::CloseSlot(Slot& slot) {
  slot.connected = false;
  slot.close_requested = false;
  slot.close_after_output = false;
  slot.request.reset();
  slot.output.clear();
  slot.remote.clear();
  void* owner = slot.owner;
  slot.owner = nullptr;
  if (owner) callbacks_.conn_destroy(owner);
  ::shutdown(slot.fd, SHUT_WR);
  ::close(slot.fd);
  slot.fd = -1;
  --open_connections_;
}

}  // namespace zephcastlane::airplay_core
