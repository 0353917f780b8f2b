#include "airplay/core/raop_rtp_mirror.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <plist/plist.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "airplay/core/netutils.h"
#include "airplay/core/plist_guard.h"
#include "airplay/core/raop_ntp.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr int kPollTimeoutMs = 50;
constexpr int kKeepIdleSeconds = 60;
constexpr int kKeepIntervalSeconds = 10;
constexpr int kKeepCount = 10;
constexpr int kStreamTimeoutSeconds = 10;
constexpr std::size_t kReportTrailer = 25000;
constexpr std::uint8_t kFlagsPause = 0x56;
constexpr std::uint8_t kFlagsResume = 0x16;
std::atomic<std::uint64_t> g_grace_period_ns{20000000000ULL};

enum MirrorError { kErrorMemory = 1, kErrorAddress = 19, kErrorSocket = 23, kErrorPoll = 24,
                   kErrorAccept = 25 };

std::string HeaderHex(const std::uint8_t* header) {
  return netutils_hex_dump(header, kMirrorHeaderSize);
}

}  // namespace

void SetMirrorGracePeriodForTesting(std::uint64_t nanoseconds) { g_grace_period_ns = nanoseconds; }

std::unique_ptr<RaopRtpMirror> RaopRtpMirror::Create(const CoreLogger& logger,
                                                     const RaopCallbacks& callbacks, RaopNtp* ntp,
                                                     const char* remote, int remote_length,
                                                     const crypto::Key16& stream_key) {
  std::unique_ptr<RaopRtpMirror> mirror(new RaopRtpMirror(logger, callbacks));
  mirror->ntp_ = ntp;
  mirror->ipv6_ = remote_length == 16;
  sockaddr_storage address;
  if (netutils_parse_address(mirror->ipv6_ ? AF_INET6 : AF_INET, remote, &address) < 0) {
    if (callbacks.report_error) callbacks.report_error(callbacks.cls, kErrorAddress);
    return nullptr;
  }
  mirror->stream_key_ = stream_key;
  return mirror;
}

RaopRtpMirror::~RaopRtpMirror() { Stop(); }

bool RaopRtpMirror::InitAes(std::uint64_t stream_connection_id) {
  std::lock_guard lock(mutex_);
  // The running thread decrypts with the cipher it has; a repeated SETUP keeps it.
  if (running_) return cipher_ != nullptr;
  cipher_ = MirrorCipher::Create(stream_key_, stream_connection_id);
  return cipher_ != nullptr;
}

void RaopRtpMirror::Start(std::uint16_t* data_port, bool client_fps_data) {
  logger_.Log(kLogInfo, "raop_rtp_mirror starting mirroring");
  std::lock_guard lock(mutex_);
  if (running_ || !stopped_) {
    logger_.Log(kLogWarning, "raop_rtp_mirror repeated start");
    *data_port = data_port_;  // the port the running receiver listens on
    return;
  }
  client_fps_data_ = client_fps_data;
  data_port_ = *data_port;
  listen_fd_ = netutils_init_socket(&data_port_, ipv6_, false);
  if (listen_fd_ >= 0 && ::listen(listen_fd_, 1) < 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
  }
  if (listen_fd_ < 0 || !cipher_) {
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
    logger_.Log(kLogError, "raop_rtp_mirror initializing socket failed");
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.cls, kErrorSocket);
    return;
  }
  logger_.Log(kLogDebug, "raop_rtp_mirror local data port socket %d port TCP %d", listen_fd_,
              data_port_);
  *data_port = data_port_;
  running_ = true;
  stopped_ = false;
  thread_ = std::thread(&RaopRtpMirror::Run, this);
}

void RaopRtpMirror::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_ || stopped_) {
      logger_.Log(kLogDebug, "raop_rtp_mirror is not running");
      return;
    }
    running_ = false;
  }
  logger_.Log(kLogNotice, "request raop_rtp_mirror stop");
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  stopped_ = true;
  logger_.Log(kLogInfo, "raop_rtp_mirror stopped");
}

bool RaopRtpMirror::IsRunning() {
  std::lock_guard lock(mutex_);
  return running_;
}

void RaopRtpMirror::Run() {
  const char* device_id = ntp_->device_id().c_str();
  while (IsRunning()) {
    pollfd fd{stream_fd_ >= 0 ? stream_fd_ : listen_fd_, POLLIN, 0};
    const int ready = ::poll(&fd, 1, kPollTimeoutMs);
    if (ready == 0) {
      if (stream_fd_ < 0 && close_time_ != 0 &&
          NowMonotonicNs() - close_time_ > g_grace_period_ns.load()) {
        logger_.Log(kLogError,
                    "raop_rtp_mirror video channel stayed closed after session-close grace period");
        if (callbacks_.video_channel_lost)
          callbacks_.video_channel_lost(callbacks_.cls, device_id, close_was_reset_ ? 1 : 0);
        close_time_ = 0;
      }
      continue;
    }
    if (ready < 0) {
      if (errno == EINTR) continue;  // a signal is no reason to drop the stream
      logger_.Log(kLogError, "raop_rtp_mirror error %d in select", errno);
      if (callbacks_.report_error) callbacks_.report_error(callbacks_.cls, kErrorPoll);
      break;
    }
    if (stream_fd_ < 0) {
      AcceptSender();
      continue;
    }
    if (!ReadStream()) continue;
    if (unsupported_codec_) break;
  }
  payload_.clear();
  payload_.shrink_to_fit();
  if (stream_fd_ >= 0) ::close(stream_fd_);
  stream_fd_ = -1;
  ::close(listen_fd_);
  listen_fd_ = -1;
  logger_.Log(kLogInfo, "raop_rtp_mirror exiting TCP thread");
  if (unsupported_codec_ && callbacks_.video_unsupported)
    callbacks_.video_unsupported(callbacks_.cls, device_id);
}

void RaopRtpMirror::AcceptSender() {
  logger_.Log(kLogDebug, "raop_rtp_mirror accepting client");
  sockaddr_storage remote;
  socklen_t length = sizeof(remote);
  const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&remote), &length, SOCK_CLOEXEC);
  if (fd < 0) {
    // One failed accept (the sender gave up half-way) leaves the port open for the next try.
    logger_.Log(kLogError, "raop_rtp_mirror error in accept %d %s", errno, std::strerror(errno));
    if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED && callbacks_.report_error)
      callbacks_.report_error(callbacks_.cls, kErrorAccept);
    return;
  }
  const int on = 1, idle = kKeepIdleSeconds, interval = kKeepIntervalSeconds, count = kKeepCount;
  if (::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof(on)) < 0 ||
      ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof(idle)) < 0 ||
      ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof(interval)) < 0 ||
      ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof(count)) < 0)
    logger_.Log(kLogWarning, "raop_rtp_mirror could not set TCP keepalive options");
  if (!netutils_set_receive_timeout(fd, kStreamTimeoutSeconds))
    logger_.Log(kLogWarning, "raop_rtp_mirror could not set stream socket timeout");
  stream_fd_ = fd;
  header_bytes_ = 0;
  payload_bytes_ = 0;
  payload_.clear();
  close_time_ = 0;
  paused_ = false;
}

void RaopRtpMirror::CloseStream(bool reset) {
  ::close(stream_fd_);
  stream_fd_ = -1;
  close_time_ = NowMonotonicNs();
  close_was_reset_ = reset;
  header_bytes_ = 0;
  payload_bytes_ = 0;
  payload_.clear();
}

bool RaopRtpMirror::ReadStream() {
  const bool in_header = header_bytes_ < kMirrorHeaderSize;
  std::uint8_t* target = in_header ? header_ + header_bytes_ : payload_.data() + payload_bytes_;
  const std::size_t wanted =
      in_header ? kMirrorHeaderSize - header_bytes_ : payload_.size() - payload_bytes_;
  const ssize_t received = ::recv(stream_fd_, target, wanted, MSG_DONTWAIT);
  if (received == 0) {
    if (in_header) {
      logger_.Log(kLogWarning,
                  "raop_rtp_mirror tcp socket was closed by client (recv returned 0); got %d bytes "
                  "of 128 byte header",
                  static_cast<int>(header_bytes_));
    } else {
      logger_.Log(kLogError, "raop_rtp_mirror tcp socket was closed by client (recv returned 0)");
    }
    CloseStream(false);
    return false;
  }
  if (received < 0) {
    if (errno == EINTR || errno == EAGAIN || errno == EINPROGRESS || errno == EMSGSIZE ||
        errno == ENOBUFS) {
      logger_.Log(kLogInfo, "raop_rtp_mirror recv return: %d", errno);
      return true;
    }
    logger_.Log(kLogError, in_header ? "raop_rtp_mirror error in header recv: %d"
                                     : "raop_rtp_mirror error in recv: %d",
                errno);
    const bool reset = errno == ECONNRESET;
    if (reset) logger_.Log(kLogWarning, "raop_rtp_mirror stream_fd socket reset");
    CloseStream(reset);
    return false;
  }
  if (in_header) {
    header_bytes_ += static_cast<std::size_t>(received);
    if (header_bytes_ < kMirrorHeaderSize) return true;
    const MirrorHeader header = ParseMirrorHeader(header_);
    if (header.payload_size > kMirrorMaxPayload) {
      logger_.Log(kLogError, "raop_rtp_mirror invalid payload size: %u", header.payload_size);
      CloseStream(false);
      return false;
    }
    payload_.assign(header.payload_size, 0);
    payload_bytes_ = 0;
  } else {
    payload_bytes_ += static_cast<std::size_t>(received);
  }
  if (payload_bytes_ < payload_.size()) return true;
  HandlePacket(ParseMirrorHeader(header_));
  header_bytes_ = 0;
  payload_bytes_ = 0;
  payload_.clear();
  return true;
}

void RaopRtpMirror::HandlePacket(const MirrorHeader& header) {
  switch (header.type) {
    case kMirrorVideo:
      HandleVideo(header);
      break;
    case kMirrorCodec:
      HandleCodec(header);
      break;
    case kMirrorOncePerSecond:
      logger_.Log(kLogDebug,
                  "\nReceived old-protocol once-per-second packet from client: payload_size %u "
                  "header %s ts_raw = %llu",
                  header.payload_size, HeaderHex(header_).c_str(),
                  static_cast<unsigned long long>(header.ntp_raw));
      HandleReport(header);
      break;
    case kMirrorReport:
      HandleReport(header);
      break;
    default:
      logger_.Log(kLogWarning, "\nReceived unexpected TCP packet from client, size %u, %s ts_raw = %llu",
                  header.payload_size, HeaderHex(header_).c_str(),
                  static_cast<unsigned long long>(header.ntp_raw));
  }
}

void RaopRtpMirror::HandleVideo(const MirrorHeader& header) {
  const std::uint64_t ntp_remote = NtpToNs(header.ntp_raw, false);
  const std::uint64_t ntp_local =
      static_cast<std::uint64_t>(ntp_->RemoteToLocal(static_cast<std::int64_t>(ntp_remote)));
  std::vector<std::uint8_t> output;
  if (pending_) {
    if (pending_ntp_ != header.ntp_raw) {
      logger_.Log(kLogDebug,
                  "raop_rtp_mirror: prepended sps_pps timestamp does not match timestamp of video "
                  "payload\n%llu\n%llu , discarding",
                  static_cast<unsigned long long>(pending_ntp_),
                  static_cast<unsigned long long>(header.ntp_raw));
    } else {
      output = pending_parameter_sets_;
    }
    pending_ = false;
    pending_parameter_sets_.clear();
  }
  const bool prepended = !output.empty();
  const std::size_t offset = output.size();
  output.resize(offset + payload_.size());
  if (!cipher_->Decrypt(payload_.data(), output.data() + offset, payload_.size())) {
    logger_.Log(kLogError, "*** ERROR decryption of video packet failed ");
    return;
  }
  NalWalk walk = RewriteNalUnits(output.data() + offset, payload_.size(), h265_);
  for (std::size_t i = 0; i < walk.types.size(); ++i) {
    const int type = walk.types[i];
    if (type == 1 || type == 5 || type == 14) continue;
    const int ref_idc = (walk.headers[i] >> 5) & 0x03;
    const int size = static_cast<int>(walk.sizes[i]);
    const int processed = static_cast<int>(walk.processed[i]);
    const int payload_size = static_cast<int>(payload_.size());
    const int count = static_cast<int>(i) + 1;
    if (type >= 2 && type <= 4) {
      logger_.Log(kLogInfo,
                  "unexpected partitioned VCL NAL unit: nalu_type = %d, ref_idc = %d, nalu_size = "
                  "%d,processed bytes %d, payloadsize = %d nalus_count = %d",
                  type, ref_idc, size, processed, payload_size, count);
    } else if (type >= 6 && type <= 8) {
      if (logger_.Enabled(kLogDebug)) {
        const std::size_t start = walk.processed[i] - walk.sizes[i];
        logger_.Log(kLogDebug, "nalu_type = %d, nalu_size = %d:\n%s", type, size,
                    netutils_hex_dump(output.data() + offset + start, walk.sizes[i]).c_str());
      }
    } else {
      logger_.Log(kLogInfo,
                  "unexpected non-VCL NAL unit: nalu_type = %d, ref_idc = %d, nalu_size = "
                  "%d,processed bytes %d, payloadsize = %d nalus_count = %d",
                  type, ref_idc, size, processed, payload_size, count);
    }
  }
  if (!walk.valid) {
    logger_.Log(kLogDebug, "nalu marked as invalid");
    if (!output.empty()) output[0] = 1;
  }
  airplay_video_frame frame{};
  frame.is_h265 = h265_ ? 1 : 0;
  frame.nal_count = walk.count + (prepended ? (h265_ ? 3 : 2) : 0);
  frame.data = output.data();
  frame.data_len = static_cast<int32_t>(output.size());
  frame.ntp_time_local = ntp_local;
  frame.ntp_time_remote = ntp_remote;
  if (callbacks_.video_process) callbacks_.video_process(callbacks_.cls, ntp_, &frame);
}

void RaopRtpMirror::HandleCodec(const MirrorHeader& header) {
  const char* device_id = ntp_->device_id().c_str();
  logger_.Log(kLogDebug,
              "\nReceived unencrypted codec packet from client: payload_size %u header %s "
              "ts_client = %8.6f",
              header.payload_size, HeaderHex(header_).c_str(),
              static_cast<double>(NtpToNs(header.ntp_raw, false)) / 1e9);
  const std::uint8_t flags = header.flags & ~0x08;
  if (paused_ && flags == kFlagsResume) {
    if (callbacks_.video_resume) callbacks_.video_resume(callbacks_.cls, device_id);
    paused_ = false;
  } else if (!paused_ && flags == kFlagsPause) {
    if (callbacks_.video_pause) callbacks_.video_pause(callbacks_.cls, device_id);
    paused_ = true;
  }
  if (header.width_check != header.width || header.height_check != header.height) {
    logger_.Log(kLogDebug, "mirror header sizes differ: %.0fx%.0f and %.0fx%.0f",
                header.width_check, header.height_check, header.width, header.height);
  }
  if (callbacks_.video_report_size)
    callbacks_.video_report_size(callbacks_.cls, device_id, header.source_width,
                                 header.source_height, header.width, header.height);
  logger_.Log(kLogDebug, "mirror sizes: source %.0fx%.0f, stream %.0fx%.0f", header.source_width,
              header.source_height, header.width, header.height);
  if (payload_.empty()) {
    logger_.Log(kLogError,
                "the sender announced a video codec without the features bit 42 being set; "
                "this receiver cannot take its stream");
    unsupported_codec_ = true;
    return;
  }
  pending_ = false;
  pending_parameter_sets_.clear();
  std::string error;
  const bool hevc = payload_.size() >= 8 && std::memcmp(payload_.data() + 4, "hvc1", 4) == 0;
  if (callbacks_.video_codec) callbacks_.video_codec(callbacks_.cls, device_id, hevc ? 2 : 1);
  auto parameters = ParseCodecPayload(payload_.data(), payload_.size(), &error);
  if (!parameters) {
    logger_.Log(kLogError, "%s", error.c_str());
    if (hevc && callbacks_.video_pause) callbacks_.video_pause(callbacks_.cls, device_id);
    return;
  }
  h265_ = parameters->h265;
  pending_parameter_sets_ = std::move(parameters->annexb);
  pending_ntp_ = header.ntp_raw;
  pending_ = true;
}

void RaopRtpMirror::HandleReport(const MirrorHeader& header) {
  logger_.Log(kLogDebug,
              "\nReceived video streaming performance info packet from client: payload_size %u "
              "header %s ts_raw = %llu",
              header.payload_size, HeaderHex(header_).c_str(),
              static_cast<unsigned long long>(header.ntp_raw));
  if (payload_.empty() || !client_fps_data_) return;
  std::size_t length = payload_.size();
  if (length > kReportTrailer) length -= kReportTrailer;
  plist_t report = nullptr;
  if (!BinaryPlistShapeIsSafe(std::span<const std::uint8_t>(payload_.data(), length))) return;
  plist_from_bin(reinterpret_cast<const char*>(payload_.data()), static_cast<uint32_t>(length), &report);
  if (!report) return;
  char* xml = nullptr;
  uint32_t xml_length = 0;
  plist_to_xml(report, &xml, &xml_length);
  if (xml) logger_.Log(kLogInfo, "%s", xml);
  plist_to_xml_free(xml);
  plist_free(report);
}

}  // namespace zephcastlane::airplay_core
