// One sender's RTSP connection: its pairing, FairPlay context and, after SETUP, its timing
// client and audio and mirror receivers.
#ifndef CASTLANE_AIRPLAY_CORE_RAOP_CONNECTION_H
#define CASTLANE_AIRPLAY_CORE_RAOP_CONNECTION_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "airplay/core/fairplay.h"
#include "airplay/core/pair_session.h"
#include "airplay/core/raop_ntp.h"
#include "airplay/core/raop_rtp.h"
#include "airplay/core/raop_rtp_mirror.h"

namespace zephcastlane::airplay_core {

class Raop;

struct RaopConnection {
  Raop* raop = nullptr;
  // Declared before the receivers so that they go after them.
  std::unique_ptr<RaopNtp> ntp;
  std::unique_ptr<RaopRtpMirror> mirror;
  std::unique_ptr<RaopRtp> rtp;
  std::unique_ptr<FairPlay> fairplay;
  std::unique_ptr<PairSession> pairing;
  std::vector<std::uint8_t> local_address;
  std::vector<std::uint8_t> remote_address;
  std::uint32_t zone_id = 0;
  std::uint16_t timing_port = 0;
  std::string cseq;
  std::optional<std::string> device_id;
  bool session_ready_reported = false;

  // Ends the receivers in the order a closing connection uses: audio, mirror, timing.
  void DestroyReceivers();
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RAOP_CONNECTION_H
