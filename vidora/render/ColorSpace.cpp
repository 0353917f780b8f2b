#include "render/ColorSpace.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace vidora::render {
namespace {

constexpr float kChromaOffset = -0.5019608f;  // -128/255
constexpr float kLumaOffset = -0.0627451f;    // -16/255

constexpr ColorCoefficients kBt601Full = {{0, kChromaOffset, kChromaOffset, 0},
                                          {1, 0, 1.402f, 0},
                                          {1, -0.3441f, -0.7141f, 0},
                                          {1, 1.772f, 0, 0}};
constexpr ColorCoefficients kBt601Video = {{kLumaOffset, kChromaOffset, kChromaOffset, 0},
                                           {1.1644f, 0, 1.596f, 0},
                                           {1.1644f, -0.3918f, -0.813f, 0},
                                           {1.1644f, 2.0172f, 0, 0}};
constexpr ColorCoefficients kBt709Video = {{kLumaOffset, kChromaOffset, kChromaOffset, 0},
                                           {1.1644f, 0, 1.7927f, 0},
                                           {1.1644f, -0.2132f, -0.5329f, 0},
                                           {1.1644f, 2.1124f, 0, 0}};

constexpr int32_t kBt601FullSpace = 5;
constexpr int32_t kBt601VideoSpace = 3;

}  // namespace

const ColorCoefficients& CoefficientsForColorSpace(int32_t colorSpace) {
  if (colorSpace == kBt601FullSpace) return kBt601Full;
  if (colorSpace == kBt601VideoSpace) return kBt601Video;
  return kBt709Video;
}

int32_t ColorSpaceFromFrame(int32_t range, int32_t space) {
  const int32_t full = range == AVCOL_RANGE_JPEG ? 1 : 0;
  int32_t matrix = 0;
  if (space == AVCOL_SPC_BT2020_NCL || space == AVCOL_SPC_BT2020_CL) {
    matrix = 2;
  } else if (space == AVCOL_SPC_BT709) {
    matrix = 1;
  }
  return matrix * 2 + full;
}

}  // namespace vidora::render
