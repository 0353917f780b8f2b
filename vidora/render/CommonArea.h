#ifndef VIDORA_RENDER_COMMONAREA_H
#define VIDORA_RENDER_COMMONAREA_H

#include <cstdint>

#include "render/PixelFormatLayout.h"

namespace vidora::render {

struct ClippedBlock {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int stride = 0;
  const uint8_t* data = nullptr;
};

// Clips a width x height block at (x, y) to the canvas. When the block is cut, its visible rows
// are packed into scratch (which must hold visible width x visible height x bpp bytes; w x h x 4
// always does). Returns false when nothing is visible or bpp is below 1.
bool CalcCommonArea(FloatSize position, FloatSize size, int bpp, int stride, const uint8_t* data,
                    uint8_t* scratch, FloatSize canvas, ClippedBlock& out);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_COMMONAREA_H
