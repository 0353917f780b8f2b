#include "av/av_media_frame_geometry.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kMaxSupportedSide = 5000;

// The formats the drawing layer uploads (planes converted in its shader).
constexpr std::array kGraphicsFormats{
    AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUYV422,  AV_PIX_FMT_RGB24,   AV_PIX_FMT_BGR24,
    AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUV444P,  AV_PIX_FMT_GRAY8,   AV_PIX_FMT_YUVJ420P,
    AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_UYVY422, AV_PIX_FMT_NV12,
    AV_PIX_FMT_NV21,    AV_PIX_FMT_ARGB,     AV_PIX_FMT_RGBA,    AV_PIX_FMT_ABGR,
    AV_PIX_FMT_BGRA,    AV_PIX_FMT_YUV420P10LE,
};

}  // namespace

bool AVMediaFrameSizeSupported(const QSize& size) {
  return size.width() >= 1 && size.width() <= kMaxSupportedSide && size.height() >= 1 &&
         size.height() <= kMaxSupportedSide;
}

QSize AVMediaTransformedFrameSize(const QSize& source, const QMargins& margins,
                                  AVMediaRotation rotation, const QSize& size, int maxShortSide) {
  const long long width =
      static_cast<long long>(margins.left()) + source.width() + margins.right();
  const long long height =
      static_cast<long long>(margins.top()) + source.height() + margins.bottom();
  constexpr long long kIntMax = std::numeric_limits<int>::max();
  if (width <= 0 || height <= 0 || width > kIntMax || height > kIntMax) return QSize(-1, -1);
  QSize result(static_cast<int>(width), static_cast<int>(height));
  if (rotation == 1 || rotation == 3) result.transpose();
  if (size.width() > 0 && size.height() > 0) result = size;
  const int shortSide = std::min(result.width(), result.height());
  if (maxShortSide > 0 && maxShortSide < shortSide) {
    const double factor = static_cast<double>(maxShortSide) / shortSide;
    result = QSize(std::max(1, static_cast<int>(result.width() * factor)),
                   std::max(1, static_cast<int>(result.height() * factor)));
  }
  return result;
}

QMargins AVMediaTransformedMargins(const QMargins& m, AVMediaRotation rotation) {
  switch (rotation) {
    case 1: return QMargins(m.bottom(), m.left(), m.top(), m.right());
    case 2: return QMargins(m.right(), m.bottom(), m.left(), m.top());
    case 3: return QMargins(m.top(), m.right(), m.bottom(), m.left());
    default: return m;
  }
}

int AVMediaGraphicsFormatFromPixelFormat(int pixelFormat) {
  const bool taken = std::find(kGraphicsFormats.begin(), kGraphicsFormats.end(),
                               static_cast<AVPixelFormat>(pixelFormat)) != kGraphicsFormats.end();
  return taken ? pixelFormat : -1;
}

int AVMediaRoundHalfAway(double value) {
  return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}
