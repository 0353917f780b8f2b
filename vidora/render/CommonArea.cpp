#include "render/CommonArea.h"

#include <algorithm>
#include <cstring>

namespace vidora::render {

bool CalcCommonArea(FloatSize position, FloatSize size, int bpp, int stride, const uint8_t* data,
                    uint8_t* scratch, FloatSize canvas, ClippedBlock& out) {
  const int x = static_cast<int>(position.width);
  const int y = static_cast<int>(position.height);
  const int w = static_cast<int>(size.width);
  const int h = static_cast<int>(size.height);
  const int canvasWidth = static_cast<int>(canvas.width);
  const int canvasHeight = static_cast<int>(canvas.height);

  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int visibleWidth = std::min(canvasWidth, x + w) - left;
  const int visibleHeight = std::min(canvasHeight, y + h) - top;
  if (visibleWidth < 1 || visibleHeight < 1 || bpp < 1) return false;

  if (visibleWidth == w && visibleHeight == h) {
    out = {x, y, w, h, stride, data};
    return true;
  }

  const int firstRow = std::max(-y, 0);
  const int firstByte = std::max(-x, 0) * bpp;
  const int rowBytes = visibleWidth * bpp;
  for (int row = 0; row < visibleHeight; ++row) {
    std::memcpy(scratch + static_cast<size_t>(row) * rowBytes,
                data + static_cast<size_t>(firstRow + row) * stride + firstByte, rowBytes);
  }
  out = {left, top, visibleWidth, visibleHeight, rowBytes, scratch};
  return true;
}

}  // namespace vidora::render
