// Parsing of the mirror stream's packets: the 128-byte header, the codec parameter payloads
// (H.264 and H.265) and the length-prefixed NAL units of a video payload. Every length a
// sender gives is checked against what it sent.
#ifndef CASTLANE_AIRPLAY_CORE_MIRROR_PACKET_H
#define CASTLANE_AIRPLAY_CORE_MIRROR_PACKET_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zephcastlane::airplay_core {

constexpr std::size_t kMirrorHeaderSize = 128;
constexpr std::uint32_t kMirrorMaxPayload = 64u * 1024 * 1024;

enum MirrorPacketType : std::uint8_t {
  kMirrorVideo = 0, kMirrorCodec = 1, kMirrorOncePerSecond = 2, kMirrorReport = 5
};

struct MirrorHeader {
  std::uint32_t payload_size = 0;
  std::uint8_t type = 0;
  std::uint8_t flags = 0;  // byte 6: pause/resume in codec packets
  std::uint64_t ntp_raw = 0;
  float width_check = 0, height_check = 0;
  float source_width = 0, source_height = 0;
  float width = 0, height = 0;
};

MirrorHeader ParseMirrorHeader(const std::uint8_t* header);

struct CodecParameters {
  bool h265 = false;
  std::vector<std::uint8_t> annexb;  // start code + each parameter set
};

// nullopt with `error` set when a length or marker runs past the payload.
std::optional<CodecParameters> ParseCodecPayload(const std::uint8_t* payload, std::size_t length,
                                                 std::string* error);

struct NalWalk {
  int count = 0;
  bool valid = true;
  std::vector<int> types;  // H.264 nal_unit_type of each unit, for the caller's log
  // For the same units: the header byte, the unit's size and the bytes processed after it.
  std::vector<std::uint8_t> headers;
  std::vector<std::size_t> sizes;
  std::vector<std::size_t> processed;
};

// Replaces each 4-byte big-endian length prefix with 00 00 00 01, in place.
NalWalk RewriteNalUnits(std::uint8_t* data, std::size_t length, bool h265);

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_MIRROR_PACKET_H
