#ifndef VIDORA_CAPTURE_PREVIEWPICTURE_H
#define VIDORA_CAPTURE_PREVIEWPICTURE_H

// The preview's picture maths: its size, scaling, rotation, flipping and brightness, on
// tightly packed RGBA pictures (rows of width * 4 bytes).

#include <cstdint>
#include <vector>

namespace vidora::capture {

struct PictureSize {
  int width = 0;
  int height = 0;
};

struct RgbaPicture {
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
};

// At most 480 x 270 with the aspect kept, sizes truncated; empty for an empty source.
PictureSize PreviewSizeFor(int width, int height);
// Scales every channel alike (no alpha weighting), clamped edges. `stride` is the source's
// row length in bytes. False when a size is empty or the stride too short.
bool ScaleRgba(const uint8_t* source, int width, int height, int stride, PictureSize size,
               RgbaPicture& out);
// 90 turns clockwise, -90 and 270 counter-clockwise, 180 upside down; others copy.
RgbaPicture RotateRgba(const RgbaPicture& picture, double rotation);
RgbaPicture FlipRgbaRows(const RgbaPicture& picture);
// Mean of the pixels' luminance weighted by their alpha, 0 to 1; 0 for an empty picture.
double AverageBrightness(const uint8_t* rgba, int width, int height);

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_PREVIEWPICTURE_H
