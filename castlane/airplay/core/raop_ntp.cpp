#include "airplay/core/raop_ntp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "airplay/core/netutils.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr std::uint64_t kSecondsFrom1900To1970 = 2208988800ULL;
constexpr std::uint64_t kNsPerSecond = 1000000000ULL;
constexpr std::size_t kRequestLength = 32;
constexpr std::size_t kReplyCapacity = 128;
constexpr std::uint64_t kInitialDispersion = 1ULL << 36;
std::atomic<long long> g_interval_ms{3000};

enum NtpError { kErrorMemory = 1, kErrorAddress = 19, kErrorSocket = 20 };

std::uint64_t ReadBigEndian64(const std::uint8_t* p) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | p[i];
  return value;
}

void WriteBigEndian64(std::uint8_t* p, std::uint64_t value) {
  for (int i = 7; i >= 0; --i) {
    p[i] = static_cast<std::uint8_t>(value);
    value >>= 8;
  }
}

}  // namespace

std::uint64_t NowRealtimeNs() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * kNsPerSecond + static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint64_t NowMonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * kNsPerSecond + static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint64_t NsToNtp(std::uint64_t ns) {
  const std::uint64_t seconds = (ns / kNsPerSecond + kSecondsFrom1900To1970) & 0xFFFFFFFFULL;
  const std::uint64_t fraction = ((ns % kNsPerSecond) << 23) / 1953125ULL;
  return (seconds << 32) | fraction;
}

std::uint64_t NtpToNs(std::uint64_t ntp, bool remove_epoch) {
  std::uint64_t seconds = ntp >> 32;
  const std::uint64_t fraction = ntp & 0xFFFFFFFFULL;
  std::uint64_t ns = seconds * kNsPerSecond + ((fraction * kNsPerSecond) >> 32);
  if (remove_epoch) ns -= kSecondsFrom1900To1970 * kNsPerSecond;
  return ns;
}

void RaopNtp::SetIntervalForTesting(std::chrono::milliseconds interval) {
  g_interval_ms = interval.count();
}

std::unique_ptr<RaopNtp> RaopNtp::Create(const CoreLogger& logger, const RaopCallbacks& callbacks,
                                         const char* remote, int remote_length,
                                         std::uint16_t timing_port, int timing_mode,
                                         const std::string& device_id) {
  std::unique_ptr<RaopNtp> ntp(new RaopNtp(logger, callbacks));
  ntp->ipv6_ = remote_length == 16;
  const int length =
      netutils_parse_address(ntp->ipv6_ ? AF_INET6 : AF_INET, remote, &ntp->remote_address_);
  if (length < 0) {
    if (callbacks.report_error) callbacks.report_error(callbacks.cls, kErrorAddress);
    return nullptr;
  }
  ntp->remote_address_length_ = static_cast<socklen_t>(length);
  if (ntp->ipv6_) {
    reinterpret_cast<sockaddr_in6*>(&ntp->remote_address_)->sin6_port = htons(timing_port);
  } else {
    reinterpret_cast<sockaddr_in*>(&ntp->remote_address_)->sin_port = htons(timing_port);
  }
  ntp->remote_port_ = timing_port;
  ntp->timing_mode_ = timing_mode;
  ntp->device_id_ = device_id;
  const std::int64_t now = static_cast<std::int64_t>(NowRealtimeNs());
  for (auto& sample : ntp->samples_) sample = {now, kInitialDispersion, static_cast<std::int64_t>(kInitialDispersion), 0};
  return ntp;
}

RaopNtp::~RaopNtp() {
  logger_.Log(kLogDebug, "raop_ntp_stop");
  Stop();
}

void RaopNtp::Start(std::uint16_t* local_port, int max_timeouts) {
  logger_.Log(kLogInfo, "raop_ntp starting time");
  max_timeouts_ = max_timeouts;
  local_port_ = *local_port;
  std::lock_guard lock(state_mutex_);
  if (running_ || !stopped_) {
    logger_.Log(kLogWarning, "raop_ntp repeated start");
    return;
  }
  fd_ = netutils_init_socket(&local_port_, ipv6_, true);
  if (fd_ < 0 || !netutils_set_receive_timeout(fd_, 3)) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    logger_.Log(kLogError, "raop_ntp initializing timing socket failed");
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.cls, kErrorSocket);
    return;
  }
  logger_.Log(kLogDebug, "raop_ntp local timing port socket %d port UDP %d", fd_, local_port_);
  *local_port = local_port_;
  running_ = true;
  stopped_ = false;
  thread_ = std::thread(&RaopNtp::Run, this);
}

void RaopNtp::Stop() {
  logger_.Log(kLogDebug, "begin raop_ntp_stop");
  {
    std::lock_guard lock(state_mutex_);
    if (stopped_) return;
    running_ = false;
  }
  logger_.Log(kLogNotice, "request raop_ntp stop");
  {
    std::lock_guard lock(wait_mutex_);
    wait_condition_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(state_mutex_);
  stopped_ = true;
  logger_.Log(kLogInfo, "raop_ntp stopped");
}

void RaopNtp::Run() {
  int timeouts = 0;
  bool limit_reached = false;
  for (;;) {
    {
      std::lock_guard lock(state_mutex_);
      if (!running_) break;
    }
    // Late replies to earlier requests would be taken for the answer to this one.
    int waiting = 0;
    while (::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) {
      std::uint8_t scratch[kReplyCapacity];
      if (::recv(fd_, scratch, sizeof(scratch), MSG_DONTWAIT) < 0) break;
    }
    std::uint8_t request[kRequestLength] = {0x80, 0xD2, 0x00, 0x07};
    const std::uint64_t t = NowRealtimeNs();
    WriteBigEndian64(request + 24, NsToNtp(t));
    const long long interval_ms = g_interval_ms;
    if (logger_.Enabled(kLogDebug))
      logger_.Log(kLogDebug, "\nraop_ntp send time type_t=%d packetlen = %d, now = %8.6f\n%s",
                  request[1] & 0x7F, static_cast<int>(sizeof(request)), static_cast<double>(t) / 1e9,
                  netutils_hex_dump(request, sizeof(request)).c_str());
    if (::sendto(fd_, request, sizeof(request), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&remote_address_), remote_address_length_) < 0) {
      logger_.Log(kLogError, "raop_ntp error sending request. Error %d:%s", errno, std::strerror(errno));
    } else {
      logger_.Log(kLogDebug, "raop_ntp recvfrom");
      pollfd fd{fd_, POLLIN, 0};
      std::uint8_t reply[kReplyCapacity];
      ssize_t received = -1;
      if (::poll(&fd, 1, static_cast<int>(interval_ms)) > 0) {
        received = ::recv(fd_, reply, sizeof(reply), MSG_DONTWAIT);
      }
      if (received < 0) {
        ++timeouts;
        logger_.Log(timeouts > 1 ? kLogError : kLogDebug,
                    "raop_ntp receive timeout %d (limit %d) (request sent %llu)", timeouts,
                    max_timeouts_, static_cast<unsigned long long>(t));
        if (max_timeouts_ > 0 && timeouts >= max_timeouts_) {
          limit_reached = true;
          break;
        }
      } else {
        HandleReply(reply, static_cast<std::size_t>(received), static_cast<std::int64_t>(NowRealtimeNs()));
        timeouts = 0;
      }
    }
    std::unique_lock lock(wait_mutex_);
    wait_condition_.wait_for(lock, std::chrono::milliseconds(interval_ms), [this] {
      std::lock_guard state(state_mutex_);
      return !running_;
    });
  }
  ::close(fd_);
  fd_ = -1;
  logger_.Log(kLogDebug, "raop_ntp exiting thread");
  if (limit_reached && callbacks_.conn_reset && (!lost_gate_ || lost_gate_())) {
    callbacks_.conn_reset(callbacks_.cls, device_id_.c_str(), timeouts);
  }
}

void RaopNtp::HandleReply(const std::uint8_t* reply, std::size_t length, std::int64_t t3) {
  if (length < 32) {
    logger_.Log(kLogDebug, "raop_ntp short timing reply of %zu bytes ignored", length);
    return;
  }
  const bool remove_epoch = timing_mode_ == kTimingNtp;
  const auto t0 = static_cast<std::int64_t>(NtpToNs(ReadBigEndian64(reply + 8), true));
  const auto t1 = static_cast<std::int64_t>(NtpToNs(ReadBigEndian64(reply + 16), remove_epoch));
  const auto t2 = static_cast<std::int64_t>(NtpToNs(ReadBigEndian64(reply + 24), remove_epoch));
  if (logger_.Enabled(kLogDebug))
    logger_.Log(kLogDebug,
                "raop_ntp receive time type_t=%d packetlen = %d, now = %8.6f t1 = %8.6f, t2 = "
                "%8.6f\n%s",
                reply[1] & 0x7F, static_cast<int>(length), static_cast<double>(t3) / 1e9,
                static_cast<double>(t1) / 1e9, static_cast<double>(t2) / 1e9,
                netutils_hex_dump(reply, length).c_str());
  newest_ = (newest_ + 1) % 8;
  Sample& sample = samples_[newest_];
  sample.time = t3;
  sample.dispersion = static_cast<std::uint64_t>((t3 - t0) * 15 / 1000000000LL) + 8589934ULL;
  sample.delay = (t3 - t0) - (t2 - t1);
  sample.offset = ((t1 - t0) + (t2 - t3)) / 2;
  auto sorted = samples_;
  std::sort(sorted.begin(), sorted.end(),
            [](const Sample& a, const Sample& b) { return a.delay < b.delay; });
  std::uint64_t dispersion = 0;
  for (int i = 0; i < 8; ++i) {
    const std::uint64_t term =
        samples_[i].dispersion + static_cast<std::uint64_t>((t3 - samples_[i].time) * 15 / 1000000000LL);
    dispersion += term >> (i + 1);
  }
  std::int64_t previous;
  {
    std::lock_guard lock(sync_mutex_);
    previous = offset_;
    offset_ = sorted.front().offset;
    delay_ = sorted.back().delay;
    dispersion_ = dispersion;
  }
  logger_.Log(kLogDebug, "raop_ntp sync correction = %lld",
              static_cast<long long>(sorted.front().offset - previous));
}

std::int64_t RaopNtp::RemoteToLocal(std::int64_t t) const {
  std::lock_guard lock(sync_mutex_);
  return t - offset_;
}

std::int64_t RaopNtp::LocalToRemote(std::int64_t t) const {
  std::lock_guard lock(sync_mutex_);
  return t + offset_;
}

std::int64_t RaopNtp::NowRemote() const {
  return LocalToRemote(static_cast<std::int64_t>(NowRealtimeNs()));
}

}  // namespace zephcastlane::airplay_core
