#ifndef ZEPH_AV_AV_MEDIA_WATERMASK_H
#define ZEPH_AV_AV_MEDIA_WATERMASK_H

#include <QImage>
#include <QRect>
#include <QRectF>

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
  bool text = false;  // rendered from a text, so it can be rendered again at the size it covers
};

// A watermark as the settings and the watermark dialog describe it.
struct AVMediaWaterMaskCreateParams {
  bool enabled = false;
  bool text = false;
  QImage image;
  QRectF rect;         // placement as fractions of the picture; empty: from the image size
  int alignmentH = 0;  // 0 left, 1 right, 2 centred, other: rect's x
  int alignmentV = 1;  // 0 top, 1 bottom, 2 centred, other: rect's y
  int showType = 0;    // 1: fixed pixel size
  int alpha = 255;     // 0 transparent .. 255 opaque
  float zoom = 1.0f;
};

class AVMediaWatermaskUtils {
 public:
  // Enabled only when the parameters say so and the image is not null; the image becomes
  // ARGB32, its size scales by the zoom and alpha / 255 becomes the opacity.
  static AVMediaWaterMask create(const AVMediaWaterMaskCreateParams& params);
  // Where the watermark lies inside `base`; the null rect when it is disabled, has no image,
  // `base` is empty or the computed size has a side below 1.
  static QRect mapRect(const AVMediaWaterMask& waterMask, const QRect& base);
};

#endif  // ZEPH_AV_AV_MEDIA_WATERMASK_H
