// The mirror receiver: accepts the sender's mirror TCP connection on the data port
// announced in SETUP, decrypts its video packets and hands Annex-B frames to the host.
#ifndef CASTLANE_AIRPLAY_CORE_RAOP_RTP_MIRROR_H
#define CASTLANE_AIRPLAY_CORE_RAOP_RTP_MIRROR_H

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "airplay/core/core_logger.h"
#include "airplay/core/crypto.h"
#include "airplay/core/mirror_cipher.h"
#include "airplay/core/mirror_packet.h"
#include "airplay/core/raop_callbacks.h"

namespace zephcastlane::airplay_core {

class RaopNtp;

class RaopRtpMirror {
 public:
  static std::unique_ptr<RaopRtpMirror> Create(const CoreLogger& logger,
                                               const RaopCallbacks& callbacks, RaopNtp* ntp,
                                               const char* remote, int remote_length,
                                               const crypto::Key16& stream_key);
  ~RaopRtpMirror();

  bool InitAes(std::uint64_t stream_connection_id);
  void Start(std::uint16_t* data_port, bool client_fps_data);
  void Stop();

 private:
  RaopRtpMirror(const CoreLogger& logger, const RaopCallbacks& callbacks)
      : logger_(logger), callbacks_(callbacks) {}
  void Run();
  bool IsRunning();
  void AcceptSender();
  // false when the stream socket was closed
  bool ReadStream();
  void CloseStream(bool reset);
  void HandlePacket(const MirrorHeader& header);
  void HandleVideo(const MirrorHeader& header);
  void HandleCodec(const MirrorHeader& header);
  void HandleReport(const MirrorHeader& header);

  const CoreLogger& logger_;
  RaopCallbacks callbacks_;
  RaopNtp* ntp_;
  std::unique_ptr<MirrorCipher> cipher_;
  crypto::Key16 stream_key_{};
  bool ipv6_ = false;

  std::mutex mutex_;
  bool running_ = false;
  bool stopped_ = true;
  std::thread thread_;
  int listen_fd_ = -1;
  std::uint16_t data_port_ = 0;
  bool client_fps_data_ = false;

  // Thread state.
  int stream_fd_ = -1;
  std::uint8_t header_[kMirrorHeaderSize] = {};
  std::size_t header_bytes_ = 0;
  std::vector<std::uint8_t> payload_;
  std::size_t payload_bytes_ = 0;
  std::vector<std::uint8_t> pending_parameter_sets_;
  std::uint64_t pending_ntp_ = 0;
  bool pending_ = false;
  bool h265_ = false;
  bool paused_ = false;
  bool unsupported_codec_ = false;
  std::uint64_t close_time_ = 0;
  bool close_was_reset_ = false;
};

// Tests shorten the 20-second grace period after which a closed mirror channel is lost.
void SetMirrorGracePeriodForTesting(std::uint64_t nanoseconds);

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RAOP_RTP_MIRROR_H
