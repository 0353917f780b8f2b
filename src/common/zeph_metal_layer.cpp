#include "common/zeph_metal_layer.h"

#include <algorithm>
#include <cmath>

QSize drawableSizeFor(const QSizeF& bounds, qreal scale) {
  const auto pixels = [scale](qreal length) {
    return std::max(1, static_cast<int>(std::lround(length * scale)));
  };
  return QSize(pixels(bounds.width()), pixels(bounds.height()));
}
