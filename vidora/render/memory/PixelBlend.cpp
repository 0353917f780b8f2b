#include "render/memory/PixelBlend.h"

#include <algorithm>

namespace vidora::render {

void AlphaBlend(Pixel& destination, const Pixel& source) {
  const float a = destination.alpha / 255.0f;
  const float b = source.alpha / 255.0f;
  const float o = a * (1 - b) + b;
  if (o == 0) {
    destination = {{0, 0, 0}, 0};
    return;
  }
  for (int i = 0; i < 3; ++i) {
    destination.c[i] = static_cast<uint8_t>((source.c[i] * b + (1 - b) * a * destination.c[i]) / o);
  }
  destination.alpha = static_cast<uint8_t>(o * 255);
}

bool GetIntersection(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2, int* x, int* y,
                     int* w, int* h) {
  *x = std::max(x1, x2);
  *y = std::max(y1, y2);
  *w = std::min(x1 + w1, x2 + w2) - *x;
  *h = std::min(y1 + h1, y2 + h2) - *y;
  return *w > 0 && *h > 0;
}

}  // namespace vidora::render
