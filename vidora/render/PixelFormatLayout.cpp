#include "render/PixelFormatLayout.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace vidora::render {

// The interface numbers pixel formats as decoded frames carry them.
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_YUV420P) == static_cast<int>(AV_PIX_FMT_YUV420P));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_YUYV422) == static_cast<int>(AV_PIX_FMT_YUYV422));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_RGB24) == static_cast<int>(AV_PIX_FMT_RGB24));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_BGR24) == static_cast<int>(AV_PIX_FMT_BGR24));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_YUV422P) == static_cast<int>(AV_PIX_FMT_YUV422P));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_YUV444P) == static_cast<int>(AV_PIX_FMT_YUV444P));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_GRAY8) == static_cast<int>(AV_PIX_FMT_GRAY8));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_YUVJ420P) == static_cast<int>(AV_PIX_FMT_YUVJ420P));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_YUVJ422P) == static_cast<int>(AV_PIX_FMT_YUVJ422P));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_YUVJ444P) == static_cast<int>(AV_PIX_FMT_YUVJ444P));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_UYVY422) == static_cast<int>(AV_PIX_FMT_UYVY422));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_NV12) == static_cast<int>(AV_PIX_FMT_NV12));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_NV21) == static_cast<int>(AV_PIX_FMT_NV21));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_ARGB32) == static_cast<int>(AV_PIX_FMT_ARGB));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_RGBA32) == static_cast<int>(AV_PIX_FMT_RGBA));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_ABGR32) == static_cast<int>(AV_PIX_FMT_ABGR));
static_assert(static_cast<int>(RENDER_PIXEL_FORMAT_BGRA32) == static_cast<int>(AV_PIX_FMT_BGRA));

int PlaneFormatBytes(PlaneFormat format) {
  switch (format) {
    case PlaneFormat::R8: return 1;
    case PlaneFormat::RG8: return 2;
    case PlaneFormat::RGBA8: return 4;
  }
  return 0;
}

ShaderFamily ShaderFamilyOf(int32_t format) {
  switch (format) {
    case RENDER_PIXEL_FORMAT_YUV420P:
    case RENDER_PIXEL_FORMAT_YUVJ420P:
    case RENDER_PIXEL_FORMAT_YUV422P:
    case RENDER_PIXEL_FORMAT_YUVJ422P:
    case RENDER_PIXEL_FORMAT_YUV444P:
    case RENDER_PIXEL_FORMAT_YUVJ444P: return ShaderFamily::ThreePlaneYuv;
    case RENDER_PIXEL_FORMAT_YUYV422: return ShaderFamily::Yuyv;
    case RENDER_PIXEL_FORMAT_UYVY422: return ShaderFamily::Uyvy;
    case RENDER_PIXEL_FORMAT_NV12:
    case RENDER_PIXEL_FORMAT_HW_VIDEOTOOLBOX: return ShaderFamily::Nv12;
    case RENDER_PIXEL_FORMAT_NV21: return ShaderFamily::Nv21;
    case RENDER_PIXEL_FORMAT_GRAY8: return ShaderFamily::Gray;
    case RENDER_PIXEL_FORMAT_RGB24:
    case RENDER_PIXEL_FORMAT_RGBA32:
    case RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE: return ShaderFamily::Rgba;
    case RENDER_PIXEL_FORMAT_BGR24:
    case RENDER_PIXEL_FORMAT_BGRA32: return ShaderFamily::Bgra;
    case RENDER_PIXEL_FORMAT_ARGB32: return ShaderFamily::Argb;
    case RENDER_PIXEL_FORMAT_ABGR32: return ShaderFamily::Abgr;
    case RENDER_PIXEL_FORMAT_ALPHA8: return ShaderFamily::AlphaMask;
    default: return ShaderFamily::None;
  }
}

int PlaneLayoutsOf(int32_t format, int width, int height, PlaneLayout (&planes)[4]) {
  const int halfWidth = width / 2;
  const int halfHeight = height / 2;
  switch (format) {
    case RENDER_PIXEL_FORMAT_YUV420P:
    case RENDER_PIXEL_FORMAT_YUVJ420P:
      planes[0] = {PlaneFormat::R8, width, height};
      planes[1] = planes[2] = {PlaneFormat::R8, halfWidth, halfHeight};
      return 3;
    case RENDER_PIXEL_FORMAT_YUV422P:
    case RENDER_PIXEL_FORMAT_YUVJ422P:
      planes[0] = {PlaneFormat::R8, width, height};
      planes[1] = planes[2] = {PlaneFormat::R8, halfWidth, height};
      return 3;
    case RENDER_PIXEL_FORMAT_YUV444P:
    case RENDER_PIXEL_FORMAT_YUVJ444P:
      planes[0] = planes[1] = planes[2] = {PlaneFormat::R8, width, height};
      return 3;
    case RENDER_PIXEL_FORMAT_YUYV422:
    case RENDER_PIXEL_FORMAT_UYVY422:
      planes[0] = {PlaneFormat::RG8, width, height};
      planes[1] = {PlaneFormat::RGBA8, halfWidth, height};
      return 2;
    case RENDER_PIXEL_FORMAT_NV12:
    case RENDER_PIXEL_FORMAT_NV21:
      planes[0] = {PlaneFormat::R8, width, height};
      planes[1] = {PlaneFormat::RG8, halfWidth, halfHeight};
      return 2;
    case RENDER_PIXEL_FORMAT_GRAY8:
    case RENDER_PIXEL_FORMAT_ALPHA8:
      planes[0] = {PlaneFormat::R8, width, height};
      return 1;
    case RENDER_PIXEL_FORMAT_RGB24:
    case RENDER_PIXEL_FORMAT_BGR24:
    case RENDER_PIXEL_FORMAT_ARGB32:
    case RENDER_PIXEL_FORMAT_RGBA32:
    case RENDER_PIXEL_FORMAT_ABGR32:
    case RENDER_PIXEL_FORMAT_BGRA32:
      planes[0] = {PlaneFormat::RGBA8, width, height};
      return 1;
    default:
      return 0;
  }
}

int CalcBytePerPixel(int32_t format, int plane) {
  switch (format) {
    case RENDER_PIXEL_FORMAT_YUV420P:
    case RENDER_PIXEL_FORMAT_YUVJ420P:
    case RENDER_PIXEL_FORMAT_YUV422P:
    case RENDER_PIXEL_FORMAT_YUVJ422P:
    case RENDER_PIXEL_FORMAT_YUV444P:
    case RENDER_PIXEL_FORMAT_YUVJ444P: return plane >= 0 && plane <= 2 ? 1 : 0;
    case RENDER_PIXEL_FORMAT_YUYV422:
    case RENDER_PIXEL_FORMAT_UYVY422: return plane == 0 ? 2 : plane == 1 ? 4 : 0;
    case RENDER_PIXEL_FORMAT_RGB24:
    case RENDER_PIXEL_FORMAT_BGR24: return plane == 0 ? 3 : 0;
    case RENDER_PIXEL_FORMAT_GRAY8:
    case RENDER_PIXEL_FORMAT_ALPHA8: return plane == 0 ? 1 : 0;
    case RENDER_PIXEL_FORMAT_NV12:
    case RENDER_PIXEL_FORMAT_NV21: return plane == 0 ? 1 : plane == 1 ? 2 : 0;
    case RENDER_PIXEL_FORMAT_ARGB32:
    case RENDER_PIXEL_FORMAT_RGBA32:
    case RENDER_PIXEL_FORMAT_ABGR32:
    case RENDER_PIXEL_FORMAT_BGRA32: return plane == 0 ? 4 : 0;
    default: return 0;
  }
}

FloatSize CalcCanvasSize(FloatSize size, int32_t format, int plane) {
  const int cpuPlanes = [&] {
    PlaneLayout unused[4];
    return PlaneLayoutsOf(format, 1, 1, unused);
  }();
  if (plane == 0) return cpuPlanes > 0 ? size : FloatSize{0, 0};
  const float halfWidth = size.width * 0.5f;
  const float halfHeight = size.height * 0.5f;
  switch (format) {
    case RENDER_PIXEL_FORMAT_YUV420P:
    case RENDER_PIXEL_FORMAT_YUVJ420P:
      if (plane <= 2) return {halfWidth, halfHeight};
      break;
    case RENDER_PIXEL_FORMAT_NV12:
    case RENDER_PIXEL_FORMAT_NV21:
      if (plane == 1) return {halfWidth, halfHeight};
      break;
    case RENDER_PIXEL_FORMAT_YUV422P:
    case RENDER_PIXEL_FORMAT_YUVJ422P:
      if (plane <= 2) return {size.width * 0.5f, size.height};
      break;
    case RENDER_PIXEL_FORMAT_YUYV422:
    case RENDER_PIXEL_FORMAT_UYVY422:
      if (plane == 1) return {size.width * 0.5f, size.height};
      break;
    case RENDER_PIXEL_FORMAT_YUV444P:
    case RENDER_PIXEL_FORMAT_YUVJ444P:
      if (plane <= 2) return size;
      break;
    default:
      break;
  }
  return {0, 0};
}

}  // namespace vidora::render
