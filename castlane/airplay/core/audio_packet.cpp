#include "airplay/core/audio_packet.h"

namespace zephcastlane::airplay_core {

namespace {
constexpr std::size_t kSyncPacketSize = 20;
constexpr std::uint8_t kStartMarkerPayload[4] = {0x00, 0x68, 0x34, 0x00};

std::uint32_t Be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
}  // namespace

std::optional<RtpPacketInfo> ParseRtpPacket(const std::uint8_t* packet, std::size_t length) {
  if (length < kRtpHeaderSize) return std::nullopt;
  return RtpPacketInfo{static_cast<std::uint8_t>(packet[1] & 0x7F),
                       static_cast<std::uint16_t>((packet[2] << 8) | packet[3]), Be32(packet + 4)};
}

std::optional<SyncPacket> ParseSyncPacket(const std::uint8_t* packet, std::size_t length) {
  if (length < kSyncPacketSize) return std::nullopt;
  return SyncPacket{Be32(packet + 4),
                    (static_cast<std::uint64_t>(Be32(packet + 8)) << 32) | Be32(packet + 12)};
}

bool IsStartMarker(const std::uint8_t* packet, std::size_t length) {
  return length == 16 && packet[12] == kStartMarkerPayload[0] &&
         packet[13] == kStartMarkerPayload[1] && packet[14] == kStartMarkerPayload[2] &&
         packet[15] == kStartMarkerPayload[3];
}

std::array<std::uint8_t, 8> MakeResendRequest(std::uint16_t counter, std::uint16_t first,
                                              std::uint16_t count) {
  return {0x80, 0xD5, static_cast<std::uint8_t>(counter >> 8), static_cast<std::uint8_t>(counter),
          static_cast<std::uint8_t>(first >> 8), static_cast<std::uint8_t>(first),
          static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)};
}

std::uint64_t RtpExtender::Extend(std::uint32_t value) {
  if (!started_) {
    started_ = true;
    first_ = last_ = (std::uint64_t{1} << 32) + value;
    return last_;
  }
  const std::uint32_t low = static_cast<std::uint32_t>(last_);
  const std::uint32_t forward = value - low;
  const std::uint32_t backward = low - value;
  if (forward <= backward) {
    last_ += forward;
  } else {
    last_ -= backward;
  }
  return last_;
}

}  // namespace zephcastlane::airplay_core
