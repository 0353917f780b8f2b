#include "av/av_media_frame_geometry.h"
#include "av/av_media_watermask.h"

#include <algorithm>

namespace {

int alignedOffset(int alignment, int free, double relative) {
  switch (alignment) {
    case 1: return 0;
    case 2: return AVMediaRoundHalfAway(0.5 * free);
    case 3: return free;
    default: return AVMediaRoundHalfAway(relative * free);
  }
}

}  // namespace

QRect AVMediaWatermaskUtils::mapRect(const AVMediaWaterMask& waterMask, const QRect& base) {
  if (!waterMask.enabled || waterMask.image.isNull() || base.isEmpty()) return QRect();
  int width = 0;
  int height = 0;
  if (waterMask.fixedSize != 0) {
    width = waterMask.fixedWidth;
    height = waterMask.fixedHeight;
  } else {
    const int iw = waterMask.image.width();
    const int ih = waterMask.image.height();
    if (iw > ih) {
      width = AVMediaRoundHalfAway(waterMask.relativeWidth * base.width());
      if (width < 1) return QRect();
      height = std::max(1, AVMediaRoundHalfAway(static_cast<double>(ih) * width / iw));
    } else {
      height = AVMediaRoundHalfAway(waterMask.relativeHeight * base.height());
      if (height < 1) return QRect();
      width = std::max(1, AVMediaRoundHalfAway(static_cast<double>(iw) * height / ih));
    }
  }
  if (width < 1 || height < 1) return QRect();
  const int x = base.left() +
                alignedOffset(waterMask.horizontalAlignment, base.width() - width,
                              waterMask.relativeX);
  const int y = base.top() +
                alignedOffset(waterMask.verticalAlignment, base.height() - height,
                              waterMask.relativeY);
  return QRect(x, y, width, height);
}
