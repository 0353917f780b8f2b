#ifndef VIDORA_RENDER_RENDERTARGETINTERNAL_H
#define VIDORA_RENDER_RENDERTARGETINTERNAL_H

#include "render/Matrix4.h"
#include "render/gl/GlFramebuffer.h"

namespace vidora::render {

class MetalRenderer;

// A separately created output of a renderer: its own colour and depth targets and its own
// pair of projections. Owned by the caller; destroy it before its renderer.
class RenderTargetInternal {
 public:
  RenderTargetInternal(MetalRenderer& renderer, int width, int height, int msaaLevel);
  ~RenderTargetInternal();
  RenderTargetInternal(const RenderTargetInternal&) = delete;
  RenderTargetInternal& operator=(const RenderTargetInternal&) = delete;

  void SetOrthographic(float size, float nearZ, float farZ);
  void SetPerspectiveFov(float fov, float nearZ, float farZ);

  const gl::GlFramebuffer& framebuffer() const { return framebuffer_; }
  double width() const { return width_; }
  double height() const { return height_; }
  const Matrix4& orthographic() const { return orthographic_; }
  const Matrix4& perspective() const { return perspective_; }

 private:
  MetalRenderer& renderer_;
  gl::GlFramebuffer framebuffer_;
  double width_;
  double height_;
  int msaaLevel_;
  Matrix4 orthographic_ = Matrix4::Identity();
  Matrix4 perspective_ = Matrix4::Identity();
};

}  // namespace vidora::render

#endif  // VIDORA_RENDER_RENDERTARGETINTERNAL_H
