#include "airplay/core/raop_rtp.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "airplay/core/netutils.h"
#include "airplay/core/raop_ntp.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr int kPollTimeoutMs = 5;
constexpr std::uint8_t kAppleLossless = 2;
constexpr std::size_t kAppleLosslessDropSize = 44;
constexpr std::uint64_t kLocalDelayNs = 275000000;
enum AudioError { kErrorMemory = 1, kErrorAddress = 19, kErrorSockets = 21, kErrorPoll = 22 };

}  // namespace

float VolumeDbToGain(float db, bool* invalid) {
  *invalid = false;
  if (db == -144.0f) return 0.0f;
  if (db < -30.0f || db > 0.0f) {
    *invalid = true;
    return db > 0.0f ? 1.0f : 0.0f;
  }
  if (db == -30.0f) return 0.0f;
  if (db == 0.0f) return 1.0f;
  const float gain = (db + 30.0f) / 30.0f;
  return gain > 1.0f ? 1.0f : gain;
}

std::unique_ptr<RaopRtp> RaopRtp::Create(const CoreLogger& logger, const RaopCallbacks& callbacks,
                                         RaopNtp* ntp, const char* remote, int remote_length,
                                         const crypto::Key16& key, const crypto::Key16& iv) {
  std::unique_ptr<RaopRtp> rtp(new RaopRtp(logger, callbacks));
  rtp->ntp_ = ntp;
  rtp->ipv6_ = remote_length == 16;
  sockaddr_storage address;
  if (netutils_parse_address(rtp->ipv6_ ? AF_INET6 : AF_INET, remote, &address) < 0) {
    if (callbacks.report_error) callbacks.report_error(callbacks.cls, kErrorAddress);
    return nullptr;
  }
  rtp->buffer_ = RaopBuffer::Create(logger, key, iv);
  if (!rtp->buffer_) {
    if (callbacks.report_error) callbacks.report_error(callbacks.cls, kErrorMemory);
    return nullptr;
  }
  return rtp;
}

RaopRtp::~RaopRtp() { Stop(); }

bool RaopRtp::IsRunning() {
  std::lock_guard lock(mutex_);
  return running_;
}

void RaopRtp::StartAudio(std::uint16_t remote_control_port, std::uint16_t* control_port,
                         std::uint16_t* data_port, std::uint8_t compression_type, int sample_rate) {
  logger_.Log(kLogInfo, "raop_rtp starting audio");
  std::lock_guard lock(mutex_);
  if (running_ || !stopped_) {
    logger_.Log(kLogWarning, "raop_rtp repeated start");
    *control_port = control_port_;  // the ports the running receiver listens on
    *data_port = data_port_;
    return;
  }
  compression_type_ = compression_type;
  rate_ = static_cast<double>(1000000000u / static_cast<unsigned>(sample_rate > 0 ? sample_rate : 44100));
  remote_control_port_ = remote_control_port;
  control_port_ = *control_port;
  data_port_ = *data_port;
  control_fd_ = netutils_init_socket(&control_port_, ipv6_, true);
  data_fd_ = netutils_init_socket(&data_port_, ipv6_, true);
  if (control_fd_ < 0 || data_fd_ < 0) {
    if (control_fd_ >= 0) ::close(control_fd_);
    if (data_fd_ >= 0) ::close(data_fd_);
    control_fd_ = data_fd_ = -1;
    logger_.Log(kLogError, "raop_rtp initializing sockets failed");
    if (callbacks_.report_error) callbacks_.report_error(callbacks_.cls, kErrorSockets);
    return;
  }
  logger_.Log(kLogDebug, "raop_rtp local control port socket %d port UDP %d", control_fd_, control_port_);
  logger_.Log(kLogDebug, "raop_rtp local data port    socket %d port UDP %d", data_fd_, data_port_);
  *control_port = control_port_;
  *data_port = data_port_;
  running_ = true;
  stopped_ = false;
  thread_ = std::thread(&RaopRtp::Run, this);
}

void RaopRtp::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_ || stopped_) {
      logger_.Log(kLogDebug, "raop_rtp is not running");
      return;
    }
    running_ = false;
  }
  logger_.Log(kLogNotice, "request raop_rtp stop");
  if (thread_.joinable()) thread_.join();
  buffer_->Flush(-1);
  std::lock_guard lock(mutex_);
  stopped_ = true;
  logger_.Log(kLogInfo, "raop_rtp stopped");
}

void RaopRtp::SetVolume(float db) {
  if (db > 0.0f) db = 0.0f;
  if (db < -144.0f) db = -144.0f;
  std::lock_guard lock(mutex_);
  posted_.volume = db;
  posted_.volume_changed = true;
}

void RaopRtp::SetMetadata(const void* data, int length) {
  if (!data || length <= 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::lock_guard lock(mutex_);
  posted_.metadata.assign(bytes, bytes + length);
}

void RaopRtp::SetCoverArt(const void* data, int length) {
  if (!data || length <= 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::lock_guard lock(mutex_);
  posted_.cover_art.assign(bytes, bytes + length);
}

void RaopRtp::SetRemoteControlId(const char* dacp_id, const char* active_remote) {
  if (!dacp_id || !active_remote) return;
  std::lock_guard lock(mutex_);
  posted_.dacp_id = dacp_id;
  posted_.active_remote = active_remote;
}

void RaopRtp::SetProgress(std::uint32_t start, std::uint32_t current, std::uint32_t end) {
  std::lock_guard lock(mutex_);
  posted_.progress[0] = start;
  posted_.progress[1] = current;
  posted_.progress[2] = end;
  posted_.progress_changed = true;
}

void RaopRtp::Flush(int next_seqnum) {
  std::lock_guard lock(mutex_);
  posted_.flush = next_seqnum;
}

void RaopRtp::DeliverPosted(const char* device_id) {
  Posted posted;
  {
    std::lock_guard lock(mutex_);
    posted = std::move(posted_);
    posted_ = Posted{};
  }
  if (posted.volume_changed && callbacks_.audio_set_volume)
    callbacks_.audio_set_volume(callbacks_.cls, device_id, posted.volume);
  if (posted.flush != kNoFlush && callbacks_.audio_flush)
    callbacks_.audio_flush(callbacks_.cls, device_id);
  if (!posted.metadata.empty() && callbacks_.audio_set_metadata)
    callbacks_.audio_set_metadata(callbacks_.cls, device_id, posted.metadata.data(),
                                  static_cast<int>(posted.metadata.size()));
  if (!posted.cover_art.empty() && callbacks_.audio_set_coverart)
    callbacks_.audio_set_coverart(callbacks_.cls, device_id, posted.cover_art.data(),
                                  static_cast<int>(posted.cover_art.size()));
  if (!posted.dacp_id.empty() && callbacks_.audio_remote_control_id)
    callbacks_.audio_remote_control_id(callbacks_.cls, posted.dacp_id.c_str(),
                                       posted.active_remote.c_str());
  if (posted.progress_changed && callbacks_.audio_set_progress)
    callbacks_.audio_set_progress(callbacks_.cls, device_id, posted.progress[0],
                                  posted.progress[1], posted.progress[2]);
}

void RaopRtp::Run() {
  const char* device_id = ntp_->device_id().c_str();
  if (callbacks_.audio_started) callbacks_.audio_started(callbacks_.cls, device_id, compression_type_);
  start_time_ = NowRealtimeNs();
  logger_.Log(kLogDebug, "raop_rtp start_time = %8.6f (raop_rtp audio)",
              static_cast<double>(start_time_) / 1e9);
  extender_.Reset();
  sync_ = {};
  std::vector<std::uint8_t> packet(kMaxAudioPacket);
  while (IsRunning()) {
    DeliverPosted(device_id);
    pollfd fds[2] = {{control_fd_, POLLIN, 0}, {data_fd_, POLLIN, 0}};
    const int ready = ::poll(fds, 2, kPollTimeoutMs);
    if (ready < 0) {
      if (errno == EINTR || errno == EINPROGRESS) {
        logger_.Log(kLogWarning, "raop_rtp select return: %d", ready);
        continue;
      }
      logger_.Log(kLogError, "raop_rtp error %d in select", errno);
      if (callbacks_.report_error) callbacks_.report_error(callbacks_.cls, kErrorPoll);
      break;
    }
    if (ready == 0) continue;
    if (fds[0].revents & POLLIN) {
      sockaddr_storage from{};
      socklen_t from_length = sizeof(from);
      const ssize_t n = ::recvfrom(control_fd_, packet.data(), packet.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &from_length);
      if (n > 0) HandleControl(packet.data(), static_cast<std::size_t>(n), from, from_length);
    }
    if (fds[1].revents & POLLIN) {
      const ssize_t n = ::recv(data_fd_, packet.data(), packet.size(), MSG_DONTWAIT);
      if (n > 0) HandleData(packet.data(), static_cast<std::size_t>(n));
    }
  }
  ::close(control_fd_);
  ::close(data_fd_);
  control_fd_ = data_fd_ = -1;
  logger_.Log(kLogDebug, "raop_rtp exiting thread");
  if (callbacks_.audio_ended) callbacks_.audio_ended(callbacks_.cls, device_id);
}

void RaopRtp::HandleControl(const std::uint8_t* packet, std::size_t length,
                            const sockaddr_storage& from, socklen_t from_length) {
  if (remote_control_length_ == 0) {
    remote_control_ = from;
    remote_control_length_ = from_length;
  }
  if (length < 2) return;
  const std::uint8_t type = packet[1] & 0x7F;
  logger_.Log(kLogDebug, "\nraop_rtp type_c 0x%02x, packetlen = %zu", type, length);
  if (type == kControlResent) {
    if (length < 4 + kRtpHeaderSize) {
      const unsigned seqnum = length >= 8 ? (packet[6] << 8) | packet[7] : 0;
      logger_.Log(kLogDebug, "Received empty resent audio packet length %d, seqnum=%u:\n%s",
                  static_cast<int>(length), seqnum, netutils_hex_dump(packet, length).c_str());
      return;
    }
    const auto info = ParseRtpPacket(packet + 4, length - 4);
    const std::uint64_t rtp_time = extender_.Extend(info->rtp_time);
    const std::uint64_t remote_time =
        sync_received_ ? static_cast<std::uint64_t>(rtp_sync_offset_ + static_cast<std::int64_t>(rate_ * rtp_time))
                       : 0;
    logger_.Log(kLogDebug, "raop_rtp resent audio packet: seqnum=%u", info->seqnum);
    // Taken into the window only; the next data packet hands it out.
    buffer_->Enqueue(packet + 4, length - 4, remote_time, rtp_time);
  } else if (type == kControlSync) {
    const auto sync = ParseSyncPacket(packet, length);
    if (!sync) return;
    const std::uint64_t rtp_time = extender_.Extend(sync->rtp_time);
    const std::uint64_t remote_time = NtpToNs(sync->ntp_time, ntp_->timing_mode() == kTimingNtp);
    if (!sync_received_) logger_.Log(kLogDebug, "first audio rtp sync");
    UpdateSync(remote_time, rtp_time);
    sync_received_ = true;
  } else {
    logger_.Log(kLogDebug, "raop_rtp unknown udp control packet\n");
  }
}

void RaopRtp::UpdateSync(std::uint64_t remote_time, std::uint64_t rtp_time) {
  sync_newest_ = (sync_newest_ + 1) % 8;
  sync_[sync_newest_] = {remote_time, rtp_time};
  double offset = static_cast<double>(remote_time) - rate_ * static_cast<double>(rtp_time);
  int count = 0;
  double remote_sum = 0, rtp_sum = 0;
  for (int i = 0; i < 8; ++i) {
    if (sync_[i].first == 0) continue;
    ++count;
    if (i == sync_newest_) continue;
    remote_sum += static_cast<double>(static_cast<std::int64_t>(remote_time - sync_[i].first));
    rtp_sum += static_cast<double>(static_cast<std::int64_t>(rtp_time - sync_[i].second));
  }
  if (count >= 2) offset += (remote_sum - rate_ * rtp_sum) / count;
  const std::int64_t previous = rtp_sync_offset_;
  rtp_sync_offset_ = static_cast<std::int64_t>(offset);
  logger_.Log(kLogDebug, "dataset %d raop_rtp sync correction=%lld, rtp_sync_offset = %lld ", count,
              static_cast<long long>(rtp_sync_offset_ - previous),
              static_cast<long long>(rtp_sync_offset_));
}

void RaopRtp::HandleData(const std::uint8_t* packet, std::size_t length) {
  const auto info = ParseRtpPacket(packet, length);
  if (!info) {
    logger_.Log(kLogDebug, "Received short type_d = 0x%2x  packet with length %d:\n%s",
                length >= 2 ? packet[1] & 0x7F : 0, static_cast<int>(length),
                netutils_hex_dump(packet, length).c_str());
    return;
  }
  const std::uint64_t rtp_time = extender_.Extend(info->rtp_time);
  if (compression_type_ == kAppleLossless && length == kAppleLosslessDropSize) return;
  std::uint64_t remote_time = 0;
  if (sync_received_) {
    remote_time = static_cast<std::uint64_t>(rtp_sync_offset_ + static_cast<std::int64_t>(rate_ * rtp_time));
  } else if (!markers_over_ && IsStartMarker(packet, length)) {
    const double elapsed = static_cast<double>(NowRealtimeNs() - start_time_);
    if (marker_count_ == 0) {
      start_estimate_ = elapsed;
      marker_count_ = 1;
      marker_newest_ = marker_older_ = info->seqnum;
    } else if (info->seqnum == marker_older_) {
      std::swap(marker_newest_, marker_older_);
    } else {
      ++marker_count_;
      const double sample = elapsed - rate_ * static_cast<double>(rtp_time - extender_.first());
      start_estimate_ += (sample - start_estimate_) / marker_count_;
      marker_older_ = marker_newest_;
      marker_newest_ = info->seqnum;
    }
    return;
  } else {
    markers_over_ = true;
  }
  buffer_->Enqueue(packet, length, remote_time, rtp_time);
  if (compression_type_ == kAppleLossless && !sync_received_) return;
  DeliverFrames();
  if (remote_control_port_ != 0) RequestResends();
}

void RaopRtp::DeliverFrames() {
  RaopBuffer::Frame frame;
  while (buffer_->Dequeue(remote_control_port_ != 0, &frame)) {
    airplay_audio_frame record{};
    record.data = frame.payload.data();
    record.compression_type = compression_type_;
    record.data_len = static_cast<int32_t>(frame.payload.size());
    record.rtp_time = frame.rtp_time;
    record.seqnum = frame.seqnum;
    if (sync_received_) {
      const std::uint64_t remote =
          frame.remote_time ? frame.remote_time
                            : static_cast<std::uint64_t>(rtp_sync_offset_ + static_cast<std::int64_t>(rate_ * frame.rtp_time));
      record.ntp_time_remote = remote;
      record.ntp_time_local =
          static_cast<std::uint64_t>(ntp_->RemoteToLocal(static_cast<std::int64_t>(remote)));
      record.sync_status = 1;
    } else {
      record.ntp_time_local = start_time_ +
          static_cast<std::uint64_t>(rate_ * static_cast<double>(frame.rtp_time - extender_.first()) +
                                     start_estimate_ + static_cast<double>(kLocalDelayNs));
      record.ntp_time_remote =
          static_cast<std::uint64_t>(ntp_->LocalToRemote(static_cast<std::int64_t>(record.ntp_time_local)));
      record.sync_status = 0;
    }
    if (callbacks_.audio_process) callbacks_.audio_process(callbacks_.cls, ntp_, &record);
  }
}

void RaopRtp::RequestResends() {
  buffer_->HandleResends([this](std::uint16_t first, std::uint16_t count) {
    const auto request = MakeResendRequest(resend_counter_++, first, count);
    logger_.Log(kLogDebug, "raop_rtp got resend request %d %d", first, count);
    if (remote_control_length_ == 0 ||
        ::sendto(control_fd_, request.data(), request.size(), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&remote_control_), remote_control_length_) < 0)
      logger_.Log(kLogWarning, "raop_rtp resend failed: %d", errno);
  });
}

}  // namespace zephcastlane::airplay_core
