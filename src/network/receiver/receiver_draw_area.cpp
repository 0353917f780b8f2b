#include "network/receiver/receiver_draw_area.h"

#include <algorithm>
#include <cmath>

QRect receiverLetterboxRect(QSize area, QSize source) {
  const int W = area.width();
  const int H = area.height();
  if (W < 1 || H < 1) return QRect();
  if (source.width() < 1 || source.height() < 1) return QRect(0, 0, W, H);
  const double ratio = static_cast<double>(source.width()) / source.height();
  const int fitH = std::max(1, static_cast<int>(std::trunc(W / ratio + 0.5)));
  const int fitW = std::max(1, static_cast<int>(std::trunc(H * ratio + 0.5)));
  const int width = fitH <= H ? W : fitW;
  const int height = fitH <= H ? fitH : H;
  return QRect((W - width) / 2, (H - height) / 2, width, height);
}
