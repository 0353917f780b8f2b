#ifndef CASTLANE_RTMP_KIT_MEDIA_FRAME_H
#define CASTLANE_RTMP_KIT_MEDIA_FRAME_H

#include <cstdint>
#include <string>
#include <vector>

namespace zephcastlane::kit {

// The kit's codec numbers. FLV codecs without a number of their own keep the FLV id above
// kCodecFlvVideoBase or kCodecFlvAudioBase and travel as codec "unknown" with their name.
enum KitCodec : int {
  kCodecH264 = 0,
  kCodecH265 = 1,
  kCodecAAC = 2,
  kCodecG711A = 3,
  kCodecG711U = 4,
  kCodecOpus = 5,
  kCodecL16 = 6,
  kCodecVP8 = 7,
  kCodecVP9 = 8,
  kCodecAV1 = 9,
  kCodecJPEG = 10,
  kCodecFlvVideoBase = 100,
  kCodecFlvAudioBase = 200,
};

std::string KitCodecName(int codec);

enum FrameFlags : uint32_t { kFrameKey = 1u << 0, kFrameConfig = 1u << 1 };

// One frame of a track: an H.264/H.265 picture or parameter set in Annex-B form (4-byte
// start codes), an AAC frame behind its ADTS header, or a raw frame of another codec.
struct MediaFrame {
  int codec = -1;
  bool video = false;
  std::vector<uint8_t> data;
  uint64_t prefixSize = 0;
  uint64_t dts = 0;
  uint64_t pts = 0;
  uint32_t flags = 0;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_MEDIA_FRAME_H
