// The timing client: keeps one connection's offset between the sender's clock and ours by
// NTP-style requests to the sender's timing port, and reports a sender that stops answering.
#ifndef CASTLANE_AIRPLAY_CORE_RAOP_NTP_H
#define CASTLANE_AIRPLAY_CORE_RAOP_NTP_H

#include <sys/socket.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "airplay/core/core_logger.h"
#include "airplay/core/raop_callbacks.h"

namespace zephcastlane::airplay_core {

enum TimingMode { kTimingNtp = 0, kTimingNone = 1, kTimingOther = 2, kTimingNotGiven = 3 };

std::uint64_t NowRealtimeNs();
std::uint64_t NowMonotonicNs();
// 64-bit NTP timestamps (seconds since 1900 high, fraction low) to and from ns since 1970.
std::uint64_t NsToNtp(std::uint64_t ns);
std::uint64_t NtpToNs(std::uint64_t ntp, bool remove_epoch);

class RaopNtp {
 public:
  static std::unique_ptr<RaopNtp> Create(const CoreLogger& logger, const RaopCallbacks& callbacks,
                                         const char* remote, int remote_length,
                                         std::uint16_t timing_port, int timing_mode,
                                         const std::string& device_id);
  ~RaopNtp();

  void Start(std::uint16_t* local_port, int max_timeouts);
  // Consulted before a lost connection is reported; false keeps the report back.
  void SetLostGate(std::function<bool()> gate) { lost_gate_ = std::move(gate); }
  void Stop();

  std::int64_t RemoteToLocal(std::int64_t t) const;
  std::int64_t LocalToRemote(std::int64_t t) const;
  std::int64_t NowRemote() const;
  std::int64_t video_offset() const { return video_offset_; }
  void set_video_offset(std::int64_t offset) { video_offset_ = offset; }
  const std::string& device_id() const { return device_id_; }
  int timing_mode() const { return timing_mode_; }

  // Tests shorten the 3-second request interval and reply wait.
  static void SetIntervalForTesting(std::chrono::milliseconds interval);

 private:
  struct Sample {
    std::int64_t time;
    std::uint64_t dispersion;
    std::int64_t delay;
    std::int64_t offset;
  };

  RaopNtp(const CoreLogger& logger, const RaopCallbacks& callbacks)
      : logger_(logger), callbacks_(callbacks) {}
  void Run();
  void HandleReply(const std::uint8_t* reply, std::size_t length, std::int64_t t3);

  const CoreLogger& logger_;
  RaopCallbacks callbacks_;
  sockaddr_storage remote_address_{};
  socklen_t remote_address_length_ = 0;
  bool ipv6_ = false;
  std::uint16_t remote_port_ = 0;
  std::uint16_t local_port_ = 0;
  int fd_ = -1;
  int max_timeouts_ = 0;
  int timing_mode_ = kTimingNtp;
  std::string device_id_;
  std::function<bool()> lost_gate_;

  std::mutex state_mutex_;
  bool running_ = false;
  bool stopped_ = true;
  std::thread thread_;
  std::mutex wait_mutex_;
  std::condition_variable wait_condition_;

  std::array<Sample, 8> samples_{};
  int newest_ = 0;
  mutable std::mutex sync_mutex_;
  std::int64_t offset_ = 0;
  std::uint64_t dispersion_ = 0;
  std::int64_t delay_ = 0;
  std::int64_t video_offset_ = 0;  // only the mirror thread touches it
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RAOP_NTP_H
