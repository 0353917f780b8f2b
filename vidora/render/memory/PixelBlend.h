#ifndef VIDORA_RENDER_MEMORY_PIXELBLEND_H
#define VIDORA_RENDER_MEMORY_PIXELBLEND_H

#include <cstdint>

namespace vidora::render {

// Three colour channels, then alpha.
struct Pixel {
  uint8_t c[3];
  uint8_t alpha;
};
static_assert(sizeof(Pixel) == 4);

// Source over destination, both with straight (not premultiplied) alpha.
void AlphaBlend(Pixel& destination, const Pixel& source);

// Intersection of two rectangles; false when it is empty.
bool GetIntersection(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2, int* x, int* y,
                     int* w, int* h);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_MEMORY_PIXELBLEND_H
