// The audio receiver: RTP audio on a UDP data port, sync and retransmissions on a UDP
// control port; decrypts, reorders, asks for missing packets and times every frame.
#ifndef CASTLANE_AIRPLAY_CORE_RAOP_RTP_H
#define CASTLANE_AIRPLAY_CORE_RAOP_RTP_H

#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "airplay/core/audio_packet.h"
#include "airplay/core/core_logger.h"
#include "airplay/core/crypto.h"
#include "airplay/core/raop_buffer.h"
#include "airplay/core/raop_callbacks.h"

namespace zephcastlane::airplay_core {

class RaopNtp;

class RaopRtp {
 public:
  static constexpr int kNoFlush = -42;

  static std::unique_ptr<RaopRtp> Create(const CoreLogger& logger, const RaopCallbacks& callbacks,
                                         RaopNtp* ntp, const char* remote, int remote_length,
                                         const crypto::Key16& key, const crypto::Key16& iv);
  ~RaopRtp();

  void StartAudio(std::uint16_t remote_control_port, std::uint16_t* control_port,
                  std::uint16_t* data_port, std::uint8_t compression_type, int sample_rate);
  void Stop();
  bool IsRunning();

  // Posted by the RTSP handlers, picked up by the audio thread.
  void SetVolume(float db);
  void SetMetadata(const void* data, int length);
  void SetCoverArt(const void* data, int length);
  void SetRemoteControlId(const char* dacp_id, const char* active_remote);
  void SetProgress(std::uint32_t start, std::uint32_t current, std::uint32_t end);
  void Flush(int next_seqnum);

 private:
  struct Posted {
    bool volume_changed = false;
    float volume = 0;
    std::vector<std::uint8_t> metadata;
    std::vector<std::uint8_t> cover_art;
    std::string dacp_id, active_remote;
    bool progress_changed = false;
    std::uint32_t progress[3] = {};
    int flush = kNoFlush;
  };

  RaopRtp(const CoreLogger& logger, const RaopCallbacks& callbacks)
      : logger_(logger), callbacks_(callbacks) {}
  void Run();
  void DeliverPosted(const char* device_id);
  void HandleControl(const std::uint8_t* packet, std::size_t length, const sockaddr_storage& from,
                     socklen_t from_length);
  void HandleData(const std::uint8_t* packet, std::size_t length);
  void UpdateSync(std::uint64_t remote_time, std::uint64_t rtp_time);
  void DeliverFrames();
  void RequestResends();

  const CoreLogger& logger_;
  RaopCallbacks callbacks_;
  RaopNtp* ntp_;
  std::unique_ptr<RaopBuffer> buffer_;
  bool ipv6_ = false;
  sockaddr_storage remote_control_{};
  socklen_t remote_control_length_ = 0;
  std::uint16_t control_port_ = 0, data_port_ = 0, remote_control_port_ = 0;
  int control_fd_ = -1, data_fd_ = -1;
  std::uint8_t compression_type_ = 0;
  double rate_ = 0;  // ns per sample

  // Thread state.
  RtpExtender extender_;
  std::array<std::pair<std::uint64_t, std::uint64_t>, 8> sync_{};  // (remote, rtp)
  int sync_newest_ = 0;
  std::int64_t rtp_sync_offset_ = 0;
  bool sync_received_ = false;
  std::uint64_t start_time_ = 0;
  bool markers_over_ = false;
  int marker_count_ = 0;
  double start_estimate_ = 0;
  std::uint16_t marker_newest_ = 0, marker_older_ = 0;
  std::uint16_t resend_counter_ = 0;

  std::mutex mutex_;  // guards posted_, running_, stopped_
  Posted posted_;
  bool running_ = false;
  bool stopped_ = true;
  std::thread thread_;
};

// Maps the sender's volume in dB to a gain from 0.0 to 1.0; `invalid` set for out-of-range.
float VolumeDbToGain(float db, bool* invalid);

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RAOP_RTP_H
