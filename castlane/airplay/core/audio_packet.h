// Parsing of the audio stream's UDP packets: RTP data packets, sync and retransmission
// control packets, and the resend request the receiver sends back.
#ifndef CASTLANE_AIRPLAY_CORE_AUDIO_PACKET_H
#define CASTLANE_AIRPLAY_CORE_AUDIO_PACKET_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zephcastlane::airplay_core {

constexpr std::size_t kRtpHeaderSize = 12;
constexpr std::size_t kMaxAudioPacket = 32768;
constexpr std::uint8_t kControlSync = 0x54;
constexpr std::uint8_t kControlResent = 0x56;

struct RtpPacketInfo {
  std::uint8_t type;
  std::uint16_t seqnum;
  std::uint32_t rtp_time;
};
// nullopt for a packet too short to carry an RTP header.
std::optional<RtpPacketInfo> ParseRtpPacket(const std::uint8_t* packet, std::size_t length);

struct SyncPacket {
  std::uint32_t rtp_time;
  std::uint64_t ntp_time;  // 64-bit NTP timestamp of the sender
};
std::optional<SyncPacket> ParseSyncPacket(const std::uint8_t* packet, std::size_t length);

// The 16-byte start marker some senders put before the first real packet.
bool IsStartMarker(const std::uint8_t* packet, std::size_t length);

std::array<std::uint8_t, 8> MakeResendRequest(std::uint16_t counter, std::uint16_t first,
                                              std::uint16_t count);

// Extends 32-bit RTP times to 64 bits, moving the shorter way around the 32-bit circle.
class RtpExtender {
 public:
  std::uint64_t Extend(std::uint32_t value);
  bool started() const { return started_; }
  std::uint64_t first() const { return first_; }
  void Reset() { started_ = false; first_ = last_ = 0; }

 private:
  bool started_ = false;
  std::uint64_t first_ = 0;
  std::uint64_t last_ = 0;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_AUDIO_PACKET_H
