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

// The settings' alignments (0 near edge, 1 far edge, 2 centred) as the watermark's (1 near,
// 3 far, 2 centred, 0 relative).
int mappedAlignment(int alignment) {
  switch (alignment) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    default: return 0;
  }
}

// Without a placement rectangle the image keeps its pixel size against a 1080p picture.
constexpr double kReferenceWidth = 1920.0;
constexpr double kReferenceHeight = 1080.0;

}  // namespace

AVMediaWaterMask AVMediaWatermaskUtils::create(const AVMediaWaterMaskCreateParams& params) {
  AVMediaWaterMask mask;
  mask.text = params.text;
  if (!params.enabled || params.image.isNull()) return mask;
  mask.enabled = true;
  mask.image = params.image.convertToFormat(QImage::Format_ARGB32);
  const double zoom = params.zoom > 0.f ? params.zoom : 1.0;
  mask.horizontalAlignment = mappedAlignment(params.alignmentH);
  mask.verticalAlignment = mappedAlignment(params.alignmentV);
  mask.fixedSize = params.showType == 1 ? 1 : 0;
  mask.fixedWidth = std::max(1, AVMediaRoundHalfAway(mask.image.width() * zoom));
  mask.fixedHeight = std::max(1, AVMediaRoundHalfAway(mask.image.height() * zoom));
  if (params.rect.isValid() && !params.rect.isEmpty()) {
    mask.relativeX = params.rect.x();
    mask.relativeY = params.rect.y();
    mask.relativeWidth = params.rect.width();
    mask.relativeHeight = params.rect.height();
  } else {
    mask.relativeWidth = mask.fixedWidth / kReferenceWidth;
    mask.relativeHeight = mask.fixedHeight / kReferenceHeight;
  }
  mask.opacity = static_cast<float>(std::clamp(params.alpha, 0, 255)) / 255.f;
  return mask;
}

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
