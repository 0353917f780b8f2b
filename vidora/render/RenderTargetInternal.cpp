#include "render/RenderTargetInternal.h"

#include "render/MetalRenderer.h"
#include "render/Projection.h"

namespace vidora::render {

RenderTargetInternal::RenderTargetInternal(MetalRenderer& renderer, int width, int height,
                                           int msaaLevel)
    : renderer_(renderer), width_(width), height_(height), msaaLevel_(msaaLevel) {
  auto current = renderer_.MakeCurrent();
  framebuffer_.Create(width, height, msaaLevel);
}

RenderTargetInternal::~RenderTargetInternal() {
  auto current = renderer_.MakeCurrent();
  renderer_.ForgetRenderTarget(this);
  framebuffer_.Release();
}

void RenderTargetInternal::SetOrthographic(float size, float nearZ, float farZ) {
  orthographic_ = OrthographicMatrix(width_, height_, size, nearZ, farZ);
}

void RenderTargetInternal::SetPerspectiveFov(float /*fov*/, float nearZ, float farZ) {
  perspective_ = PerspectiveMatrix(width_, height_, nearZ, farZ);
}

}  // namespace vidora::render
