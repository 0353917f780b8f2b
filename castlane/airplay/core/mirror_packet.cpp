#include "airplay/core/mirror_packet.h"

#include <cstring>

namespace zephcastlane::airplay_core {

namespace {

constexpr std::uint8_t kStartCode[4] = {0, 0, 0, 1};
constexpr std::size_t kHevcArraysOffset = 117;

std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t Le64(const std::uint8_t* p) {
  return Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}
float LeFloat(const std::uint8_t* p) {
  const std::uint32_t bits = Le32(p);
  float value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}
std::size_t Be16(const std::uint8_t* p) { return static_cast<std::size_t>((p[0] << 8) | p[1]); }

void AppendUnit(std::vector<std::uint8_t>* out, const std::uint8_t* unit, std::size_t length) {
  out->insert(out->end(), kStartCode, kStartCode + 4);
  out->insert(out->end(), unit, unit + length);
}

}  // namespace

MirrorHeader ParseMirrorHeader(const std::uint8_t* h) {
  MirrorHeader header;
  header.payload_size = Le32(h);
  header.type = h[4];
  header.flags = h[6];
  header.ntp_raw = Le64(h + 8);
  header.width_check = LeFloat(h + 16);
  header.height_check = LeFloat(h + 20);
  header.source_width = LeFloat(h + 40);
  header.source_height = LeFloat(h + 44);
  header.width = LeFloat(h + 56);
  header.height = LeFloat(h + 60);
  return header;
}

std::optional<CodecParameters> ParseCodecPayload(const std::uint8_t* p, std::size_t n,
                                                 std::string* error) {
  CodecParameters result;
  if (n >= 8 && std::memcmp(p + 4, "hvc1", 4) == 0) {
    result.h265 = true;
    std::size_t position = kHevcArraysOffset;
    static constexpr const char* kNames[3] = {"VPS", "SPS", "PPS"};
    for (int i = 0; i < 3; ++i) {
      // Each array: its type (A0 VPS, A1 SPS, A2 PPS), one NAL unit (00 01) and that unit's
      // 2-byte length, whose high byte is the marker's last byte; the unit follows.
      const std::uint8_t marker[4] = {static_cast<std::uint8_t>(0xA0 + i), 0x00, 0x01, 0x00};
      if (position + 5 > n || std::memcmp(p + position, marker, 4) != 0) {
        *error = std::string("non-conforming HEVC VPS/SPS/PPS payload (") + kNames[i] + ")";
        return std::nullopt;
      }
      const std::size_t unit_length = Be16(p + position + 3);
      position += 5;
      if (unit_length > n - position) {
        *error = std::string("non-conforming HEVC VPS/SPS/PPS payload (") + kNames[i] + ")";
        return std::nullopt;
      }
      AppendUnit(&result.annexb, p + position, unit_length);
      position += unit_length;
    }
    return result;
  }
  if (n < 8) {
    *error = " pps_sps error: packet remainder size = " + std::to_string(static_cast<long>(n) - 11) + " < 0";
    return std::nullopt;
  }
  const std::size_t sps_length = Be16(p + 6);
  if (11 + sps_length > n) {
    *error = " pps_sps error: packet remainder size = " +
             std::to_string(static_cast<long>(n) - 11 - static_cast<long>(sps_length)) + " < 0";
    return std::nullopt;
  }
  const std::size_t pps_length = Be16(p + 9 + sps_length);
  if (11 + sps_length + pps_length > n) {
    *error = " pps_sps error: packet remainder size = " +
             std::to_string(static_cast<long>(n) - 11 - static_cast<long>(sps_length) -
                            static_cast<long>(pps_length)) + " < 0";
    return std::nullopt;
  }
  AppendUnit(&result.annexb, p + 8, sps_length);
  AppendUnit(&result.annexb, p + 11 + sps_length, pps_length);
  return result;
}

NalWalk RewriteNalUnits(std::uint8_t* data, std::size_t length, bool h265) {
  NalWalk walk;
  std::size_t position = 0;
  while (position < length) {
    if (length - position < 5) {  // a length prefix and at least a header byte
      walk.valid = false;
      break;
    }
    const std::size_t unit_length = (static_cast<std::size_t>(data[position]) << 24) |
                                    (data[position + 1] << 16) | (data[position + 2] << 8) |
                                    data[position + 3];
    std::memcpy(data + position, kStartCode, 4);
    position += 4;
    if (unit_length == 0 || unit_length > length - position || (data[position] & 0x80)) {
      walk.valid = false;
      break;
    }
    ++walk.count;
    if (!h265) {
      walk.types.push_back(data[position] & 0x1F);
      walk.headers.push_back(data[position]);
      walk.sizes.push_back(unit_length);
      walk.processed.push_back(position + unit_length);
    }
    position += unit_length;
  }
  return walk;
}

}  // namespace zephcastlane::airplay_core
