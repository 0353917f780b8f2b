#include "capture/PreviewPicture.h"

#include <cstring>

#include <stb/stb_image_resize.h>

namespace vidora::capture {
namespace {

constexpr int kMaxWidth = 480;
constexpr int kMaxHeight = 270;
constexpr int kChannels = 4;

size_t RowBytes(int width) { return static_cast<size_t>(width) * kChannels; }

const uint8_t* PixelAt(const RgbaPicture& picture, int x, int y) {
  return picture.pixels.data() + static_cast<size_t>(y) * RowBytes(picture.width) +
         static_cast<size_t>(x) * kChannels;
}

}  // namespace

PictureSize PreviewSizeFor(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const int64_t w = width;
  const int64_t h = height;
  // width / height >= 16 / 9, kept in integers so that exact ratios stay exact.
  if (w * 9 >= h * 16) return {kMaxWidth, static_cast<int>(kMaxWidth * h / w)};
  return {static_cast<int>(kMaxHeight * w / h), kMaxHeight};
}

bool ScaleRgba(const uint8_t* source, int width, int height, int stride, PictureSize size,
               RgbaPicture& out) {
  if (!source || width <= 0 || height <= 0 || size.width <= 0 || size.height <= 0 ||
      stride < static_cast<int>(RowBytes(width)))
    return false;
  RgbaPicture scaled;
  scaled.width = size.width;
  scaled.height = size.height;
  scaled.pixels.resize(RowBytes(size.width) * static_cast<size_t>(size.height));
  const int ok = stbir_resize_uint8_generic(
      source, width, height, stride, scaled.pixels.data(), size.width, size.height,
      static_cast<int>(RowBytes(size.width)), kChannels, STBIR_ALPHA_CHANNEL_NONE, 0,
      STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
  if (!ok) return false;
  out = std::move(scaled);
  return true;
}

RgbaPicture RotateRgba(const RgbaPicture& picture, double rotation) {
  const bool clockwise = rotation == 90;
  const bool counterClockwise = rotation == -90 || rotation == 270;
  const bool halfTurn = rotation == 180;
  if (!clockwise && !counterClockwise && !halfTurn) return picture;
  RgbaPicture turned;
  turned.width = halfTurn ? picture.width : picture.height;
  turned.height = halfTurn ? picture.height : picture.width;
  turned.pixels.resize(picture.pixels.size());
  for (int y = 0; y < turned.height; ++y) {
    for (int x = 0; x < turned.width; ++x) {
      int sx = 0;
      int sy = 0;
      if (clockwise) {
        sx = y;
        sy = picture.height - 1 - x;
      } else if (counterClockwise) {
        sx = picture.width - 1 - y;
        sy = x;
      } else {
        sx = picture.width - 1 - x;
        sy = picture.height - 1 - y;
      }
      std::memcpy(turned.pixels.data() + static_cast<size_t>(y) * RowBytes(turned.width) +
                      static_cast<size_t>(x) * kChannels,
                  PixelAt(picture, sx, sy), kChannels);
    }
  }
  return turned;
}

RgbaPicture FlipRgbaRows(const RgbaPicture& picture) {
  RgbaPicture flipped;
  flipped.width = picture.width;
  flipped.height = picture.height;
  flipped.pixels.resize(picture.pixels.size());
  const size_t row = RowBytes(picture.width);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(flipped.pixels.data() + static_cast<size_t>(y) * row,
                picture.pixels.data() + static_cast<size_t>(picture.height - 1 - y) * row, row);
  return flipped;
}

double AverageBrightness(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return 0;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* pixel = rgba + i * kChannels;
    sum += (0.2126 * pixel[0] + 0.7152 * pixel[1] + 0.0722 * pixel[2]) * (pixel[3] / 255.0);
  }
  return sum / static_cast<double>(count) / 255.0;
}

}  // namespace vidora::capture
