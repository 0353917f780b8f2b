#ifndef ZEPH_AV_AV_MEDIA_WATERMASK_H
#define ZEPH_AV_AV_MEDIA_WATERMASK_H

#include <QImage>
#include <QRect>

// The watermark handed to the renderer, its scene and the screen wall.
struct AVMediaWaterMask {
  bool enabled = false;
  QImage image;
  int fixedSize = 0;  // non-zero: fixedWidth x fixedHeight, else relative to the picture
  int horizontalAlignment = 0;  // 1 left, 2 centre, 3 right, other: relativeX
  int verticalAlignment = 0;    // 1 top, 2 centre, 3 bottom, other: relativeY
  double relativeX = 0.0;
  double relativeY = 0.0;
  double relativeWidth = 0.0;
  double relativeHeight = 0.0;
  int fixedWidth = -1;
  int fixedHeight = -1;
  float opacity = 1.0f;
};

class AVMediaWatermaskUtils {
 public:
  // Where the watermark lies inside `base`; the null rect when it is disabled, has no image,
  // `base` is empty or the computed size has a side below 1.
  static QRect mapRect(const AVMediaWaterMask& waterMask, const QRect& base);
};

#endif  // ZEPH_AV_AV_MEDIA_WATERMASK_H
