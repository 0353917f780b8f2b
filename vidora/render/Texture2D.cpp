#include "render/Texture2D.h"

#include <cstring>

#include "render/CommonArea.h"
#include "render/MetalRenderer.h"
#include "render/gl/GlUpload.h"

namespace vidora::render {
namespace {

constexpr uint8_t kOpaque = 255;

bool IsThreePlane(int32_t format) { return ShaderFamilyOf(format) == ShaderFamily::ThreePlaneYuv; }
bool IsPacked24(int32_t format) {
  return format == RENDER_PIXEL_FORMAT_RGB24 || format == RENDER_PIXEL_FORMAT_BGR24;
}

GLuint CallerTexture(void* const* planes) {
  return planes == nullptr ? 0 : static_cast<GLuint>(reinterpret_cast<uintptr_t>(planes[0]));
}

}  // namespace

Texture2D::Texture2D(MetalRenderer& renderer)
    : renderer_(renderer), sampleCount_(renderer.GetMsaaLevel()) {}

Texture2D::~Texture2D() {
  auto current = renderer_.MakeCurrent();
  Clear();
}

int Texture2D::GetTextures(const GLuint** slots) const {
  *slots = planes_.data();
  return planeCount_;
}

void Texture2D::Reset() {
  width_ = 0;
  height_ = 0;
}

void Texture2D::Clear() {
  auto current = renderer_.MakeCurrent();
  ReleasePlanes();
}

void Texture2D::ReleasePlanes() {
  if (ownsPlanes_) {
    for (GLuint& plane : planes_) {
      if (plane != 0) glDeleteTextures(1, &plane);
    }
  }
  planes_.fill(0);
  planeCount_ = 0;
  conversion_.clear();
  conversion_.shrink_to_fit();
}

bool Texture2D::RebuildPlanes(int width, int height, void* const* planes) {
  ReleasePlanes();
  ownsPlanes_ = format_ != RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE;
  if (format_ == RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE) {
    const GLuint texture = CallerTexture(planes);
    int textureWidth = 0;
    int textureHeight = 0;
    if (texture == 0 || !gl::TextureSize(texture, &textureWidth, &textureHeight)) return false;
    planes_[0] = texture;
    layouts_[0] = {PlaneFormat::RGBA8, textureWidth, textureHeight};
    width_ = textureWidth;
    height_ = textureHeight;
    planeCount_ = 1;
  } else if (format_ == RENDER_PIXEL_FORMAT_HW_VIDEOTOOLBOX) {
    // Hardware pixel buffers of another platform: nothing to wrap here, the texture stays
    // without planes and draws nothing.
    planeCount_ = 0;
  } else {
    PlaneLayout layouts[4];
    const int count = PlaneLayoutsOf(format_, width, height, layouts);
    for (int i = 0; i < count; ++i) {
      layouts_[i] = layouts[i];
      planes_[i] = gl::CreatePlaneTexture(layouts[i].format, layouts[i].width, layouts[i].height);
      if (planes_[i] == 0) {
        planeCount_ = i;
        ReleasePlanes();
        return false;
      }
    }
    planeCount_ = count;
  }
  if (ShaderFamilyOf(format_) == ShaderFamily::None) return true;
  pipeline_ = CachedPipelineState(format_, sampleCount_, false);
  splitPipeline_ = CachedPipelineState(format_, sampleCount_, true);
  return pipeline_ != nullptr && splitPipeline_ != nullptr;
}

int Texture2D::UpdateTexture(int width, int height, int32_t format, const int32_t* linesizes,
                             void* const* planes, void* /*reserved*/) {
  auto current = renderer_.MakeCurrent();
  if (!current.ok()) return 0;
  const bool emptied = planeCount_ == 0 && ShaderFamilyOf(format) != ShaderFamily::None &&
                       format != RENDER_PIXEL_FORMAT_HW_VIDEOTOOLBOX;
  const bool callerTextureChanged = format == RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE &&
                                    CallerTexture(planes) != planes_[0];
  if (width != width_ || height != height_ || format != format_ || emptied ||
      callerTextureChanged) {
    width_ = width;
    height_ = height;
    format_ = format;
    if (!RebuildPlanes(width, height, planes)) return 0;
  }
  if (planeCount_ > 0 && ownsPlanes_ && !UploadPlanes(linesizes, planes)) return 0;
  return 1;
}

bool Texture2D::UploadPlanes(const int32_t* linesizes, void* const* planes) {
  if (linesizes == nullptr || planes == nullptr) return false;
  auto plane = [&](int i) { return static_cast<const uint8_t*>(planes[i]); };
  auto upload = [&](int slot, int source) {
    const PlaneLayout& layout = layouts_[slot];
    return gl::UploadRegion(planes_[slot], layout.format, 0, 0, layout.width, layout.height,
                            linesizes[source], plane(source), repack_);
  };
  if (IsThreePlane(format_)) return upload(0, 0) && upload(1, 1) && upload(2, 2);
  if (format_ == RENDER_PIXEL_FORMAT_YUYV422 || format_ == RENDER_PIXEL_FORMAT_UYVY422) {
    // The packed plane is read twice: as luma pairs and as whole four-byte macropixels.
    return upload(0, 0) && upload(1, 0);
  }
  if (format_ == RENDER_PIXEL_FORMAT_NV12 || format_ == RENDER_PIXEL_FORMAT_NV21) {
    return upload(0, 0) && upload(1, 1);
  }
  if (IsPacked24(format_)) {
    const int pixelsPerRow = linesizes[0] / 3;
    if (pixelsPerRow < width_ || plane(0) == nullptr) return false;
    ExpandToRgba(plane(0), linesizes[0], pixelsPerRow, static_cast<int>(height_));
    return gl::UploadRegion(planes_[0], PlaneFormat::RGBA8, 0, 0, static_cast<int>(width_),
                            static_cast<int>(height_), pixelsPerRow * 4, conversion_.data(),
                            repack_);
  }
  return upload(0, 0);
}

void Texture2D::ExpandToRgba(const uint8_t* source, int sourceStride, int pixelsPerRow,
                             int rows) {
  const size_t needed = static_cast<size_t>(pixelsPerRow) * rows * 4;
  if (conversion_.size() < needed) conversion_.resize(needed);
  for (int row = 0; row < rows; ++row) {
    const uint8_t* in = source + static_cast<size_t>(row) * sourceStride;
    uint8_t* out = conversion_.data() + static_cast<size_t>(row) * pixelsPerRow * 4;
    for (int x = 0; x < pixelsPerRow; ++x) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = kOpaque;
      in += 3;
      out += 4;
    }
  }
}

int Texture2D::UpdateGraphicsTexture(int plane, int x, int y, int w, int h, int stride,
                                     const uint8_t* data) {
  if (plane < 0 || plane >= planeCount_) return 0;
  if (w < 1 || h < 1 || data == nullptr) return 1;
  const int bpp = CalcBytePerPixel(format_, plane);
  if (stride < w * bpp) return 0;
  auto current = renderer_.MakeCurrent();
  if (!current.ok()) return 0;
  uint8_t* scratch = renderer_.ScratchBlock(w, h);
  const FloatSize canvas = CalcCanvasSize(
      {static_cast<float>(width_), static_cast<float>(height_)}, format_, plane);
  ClippedBlock block;
  if (!CalcCommonArea({static_cast<float>(x), static_cast<float>(y)},
                      {static_cast<float>(w), static_cast<float>(h)}, bpp, stride, data, scratch,
                      canvas, block)) {
    return 1;
  }
  const PlaneLayout& layout = layouts_[plane];
  if (IsPacked24(format_)) {
    const int pixelsPerRow = block.stride / 3;
    ExpandToRgba(block.data, block.stride, pixelsPerRow, block.height);
    gl::UploadRegion(planes_[plane], layout.format, block.x, block.y, block.width, block.height,
                     pixelsPerRow * 4, conversion_.data(), repack_);
  } else {
    gl::UploadRegion(planes_[plane], layout.format, block.x, block.y, block.width, block.height,
                     block.stride, block.data, repack_);
  }
  return 1;
}

}  // namespace vidora::render
