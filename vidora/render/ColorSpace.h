#ifndef VIDORA_RENDER_COLORSPACE_H
#define VIDORA_RENDER_COLORSPACE_H

#include <array>
#include <cstdint>

namespace vidora::render {

// The YUV-to-RGB coefficient set the fragment stages read: yuv = (Y, U, V) + offset, then each
// colour channel is the dot product of yuv with its coefficient row.
struct ColorCoefficients {
  std::array<float, 4> offset;
  std::array<float, 4> rCoeff;
  std::array<float, 4> gCoeff;
  std::array<float, 4> bCoeff;
};

// 5: BT.601 full range; 3: BT.601 video range; any other value: BT.709 video range.
const ColorCoefficients& CoefficientsForColorSpace(int32_t colorSpace);

// Maps a frame's FFmpeg colour range and colour space to the renderer's colour-space value.
int32_t ColorSpaceFromFrame(int32_t range, int32_t space);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_COLORSPACE_H
