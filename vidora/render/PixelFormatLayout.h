#ifndef VIDORA_RENDER_PIXELFORMATLAYOUT_H
#define VIDORA_RENDER_PIXELFORMATLAYOUT_H

#include <cstdint>

#include "vidora/xrenderer.h"

namespace vidora::render {

// The fragment-stage family that draws a pixel format.
enum class ShaderFamily { None, ThreePlaneYuv, Yuyv, Uyvy, Nv12, Nv21, Gray, Rgba, Bgra, Argb, Abgr, AlphaMask };

// GPU texel layout of one plane.
enum class PlaneFormat { R8, RG8, RGBA8 };

struct PlaneLayout {
  PlaneFormat format;
  int width;
  int height;
};

struct FloatSize {
  float width;
  float height;
};

int PlaneFormatBytes(PlaneFormat format);
ShaderFamily ShaderFamilyOf(int32_t format);

// Planes the library creates for a CPU picture of width x height; returns the plane count
// (0 for formats without planes of their own: unsupported, hardware and caller textures).
int PlaneLayoutsOf(int32_t format, int width, int height, PlaneLayout (&planes)[4]);

int CalcBytePerPixel(int32_t format, int plane);
FloatSize CalcCanvasSize(FloatSize size, int32_t format, int plane);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_PIXELFORMATLAYOUT_H
