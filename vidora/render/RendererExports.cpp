// The flat interface of the renderer family over MetalRenderer, RenderTargetInternal,
// Texture2D and meshes.
#include <cstdint>
#include <cstdlib>

#include "base/export_guard.h"
#include "render/ColorSpace.h"
#include "render/MetalRenderer.h"
#include "render/RenderTargetInternal.h"
#include "render/RendererDevice.h"
#include "render/Texture2D.h"
#include "vidora/xrenderer.h"

using vidora::render::MetalRenderer;
using vidora::render::RenderTargetInternal;
using vidora::render::Texture2D;

namespace {

constexpr const char* kRendererVersion = "1.3.0";
constexpr int32_t kGraphicsApi = 3;

MetalRenderer* Unwrap(XRendererEx* renderer) { return reinterpret_cast<MetalRenderer*>(renderer); }
Texture2D* Unwrap(XTextureEx* texture) { return reinterpret_cast<Texture2D*>(texture); }
RenderTargetInternal* Unwrap(XRenderTargetEx* target) {
  return reinterpret_cast<RenderTargetInternal*>(target);
}
void* TextureHandle(GLuint texture) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(texture));
}

}  // namespace

VIDORA_EXPORT const char* XRendererEx_Version(void) {
  return vidora::base::GuardExport<const char*>(nullptr, [&]() -> const char* {
    return kRendererVersion;
  });
}
VIDORA_EXPORT int32_t XRendererEx_GraphicsAPI(void) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return kGraphicsApi;
  });
}
VIDORA_EXPORT void XRendererEx_EnableMSAA(int32_t level) {
  vidora::base::GuardExport([&] {
    vidora::render::SetSharedMsaaLevel(level);
  });
}

VIDORA_EXPORT void* XRendererEx_GetMetalDevice(void) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    vidora::render::gl::GlDevice* device = vidora::render::SharedDevice();
    return device != nullptr ? device->display() : nullptr;
  });
}

VIDORA_EXPORT int32_t XRendererEx_SetMetalDevice(void* device) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return vidora::render::AdoptSharedDevice(static_cast<EGLDisplay>(device)) ? 0 : -1;
  });
}

VIDORA_EXPORT XRendererEx* XRendererEx_Create(void* view) {
  return vidora::base::GuardExport<XRendererEx*>(nullptr, [&]() -> XRendererEx* {
    vidora::render::gl::GlDevice* device = vidora::render::SharedDevice();
    if (device == nullptr) return nullptr;
    auto renderer =
        std::make_unique<MetalRenderer>(*device, view, vidora::render::SharedMsaaLevel());
    if (!renderer->Initialize()) return nullptr;
    return reinterpret_cast<XRendererEx*>(renderer.release());
  });
}

VIDORA_EXPORT void XRendererEx_Destroy(XRendererEx* renderer) {
  vidora::base::GuardExport([&] {
    delete Unwrap(renderer);
  });
}

VIDORA_EXPORT void XRendererEx_Resize(XRendererEx* renderer, int32_t width, int32_t height) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->Resize(width, height);
  });
}

VIDORA_EXPORT void XRendererEx_GetSize(XRendererEx* renderer, int32_t* width, int32_t* height) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->GetSize(width, height);
  });
}

VIDORA_EXPORT void XRendererEx_SetProjectionMode(XRendererEx* renderer, int32_t mode) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetProjectionMode(mode);
  });
}

VIDORA_EXPORT void XRendererEx_SetOrthographic(XRendererEx* renderer, float size, float nearZ,
                                               float farZ) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetOrthographic(size, nearZ, farZ);
  });
}

VIDORA_EXPORT void XRendererEx_GetSceneViewportSize(XRendererEx* renderer, float* width,
                                                    float* height) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->GetSceneViewportSize(width, height);
  });
}

VIDORA_EXPORT void XRendererEx_SetCameraPosition(XRendererEx* renderer, float x, float y, float z) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetCameraPosition(x, y, z);
  });
}

VIDORA_EXPORT void XRendererEx_GetCameraPosition(XRendererEx* renderer, float* x, float* y,
                                                 float* z) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->GetCameraPosition(x, y, z);
  });
}

VIDORA_EXPORT void XRendererEx_SetCameraRotation(XRendererEx* renderer, float pitch, float yaw) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetCameraRotation(pitch, yaw);
  });
}

VIDORA_EXPORT void XRendererEx_GetCameraRotation(XRendererEx* renderer, float* pitch, float* yaw) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->GetCameraRotation(pitch, yaw);
  });
}

VIDORA_EXPORT void XRendererEx_Clear(XRendererEx* renderer, float r, float g, float b, float a) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->Clear(r, g, b, a);
  });
}

VIDORA_EXPORT void XRendererEx_SetPosition(XRendererEx* renderer, float x, float y, float z) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetPosition(x, y, z);
  });
}

VIDORA_EXPORT void XRendererEx_SetRotation(XRendererEx* renderer, float x, float y, float z,
                                           float angle) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetRotation(x, y, z, angle);
  });
}

VIDORA_EXPORT void XRendererEx_SetScaling(XRendererEx* renderer, float x, float y, float z) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetScale(x, y, z);
  });
}

VIDORA_EXPORT void XRendererEx_SetTilingOffset(XRendererEx* renderer, float sx, float sy, float ox,
                                               float oy) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetTilingOffset(sx, sy, ox, oy);
  });
}

VIDORA_EXPORT void XRendererEx_SetMixColor(XRendererEx* renderer, float r, float g, float b,
                                           float a) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetMixColor(r, g, b, a);
  });
}

VIDORA_EXPORT void XRendererEx_SetBehave(XRendererEx* renderer, int32_t behave) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetBehave(behave);
  });
}

VIDORA_EXPORT void XRendererEx_SetModel(XRendererEx* renderer, int32_t model) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetModel(model);
  });
}

VIDORA_EXPORT void XRendererEx_SetColorSpace(XRendererEx* renderer, int32_t colorSpace) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetColorSpace(colorSpace);
  });
}

VIDORA_EXPORT void XRendererEx_SetSplitMode(XRendererEx* renderer, int32_t mode) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetSplitMode(mode);
  });
}

VIDORA_EXPORT void XRendererEx_EnableDepthTest(XRendererEx* renderer, int32_t on) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->EnableDeepthTest(on != 0);
  });
}

VIDORA_EXPORT void XRendererEx_Draw(XRendererEx* renderer, XTextureEx* texture) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr && texture != nullptr) Unwrap(renderer)->Draw(Unwrap(texture));
  });
}

VIDORA_EXPORT int32_t XRendererEx_Present(XRendererEx* renderer, int32_t sync) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (renderer == nullptr) return -1;
    return Unwrap(renderer)->Present(sync);
  });
}

VIDORA_EXPORT void XRendererEx_Flush(XRendererEx* renderer) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->Flush();
  });
}

VIDORA_EXPORT void* XRendererEx_GetRenderPassDescriptor(XRendererEx* renderer) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    return renderer != nullptr ? Unwrap(renderer)->GetRenderPassDescriptor() : nullptr;
  });
}

VIDORA_EXPORT void* XRendererEx_GetCommandBuffer(XRendererEx* renderer) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    return renderer != nullptr ? Unwrap(renderer)->GetCommandBuffer() : nullptr;
  });
}

VIDORA_EXPORT void* XRendererEx_GetRenderCommandEncoder(XRendererEx* renderer) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    return renderer != nullptr ? Unwrap(renderer)->GetRenderCommandEncoder() : nullptr;
  });
}

VIDORA_EXPORT int32_t XRendererEx_RegisterMesh(XRendererEx* renderer, Mesh* mesh) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (renderer == nullptr || mesh == nullptr) return -1;
    return Unwrap(renderer)->RegisterMesh(*mesh);
  });
}

VIDORA_EXPORT XRenderTargetEx* XRenderTargetEx_Create(XRendererEx* renderer, int32_t width,
                                                      int32_t height) {
  return vidora::base::GuardExport<XRenderTargetEx*>(nullptr, [&]() -> XRenderTargetEx* {
    if (renderer == nullptr) return nullptr;
    return reinterpret_cast<XRenderTargetEx*>(
        Unwrap(renderer)->CreateRenderTargetInternal(width, height).release());
  });
}

VIDORA_EXPORT void XRenderTargetEx_Destroy(XRenderTargetEx* target) {
  vidora::base::GuardExport([&] {
    delete Unwrap(target);
  });
}

VIDORA_EXPORT void* XRenderTargetEx_GetRenderTarget(XRenderTargetEx* target) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    if (target == nullptr) return nullptr;
    return TextureHandle(Unwrap(target)->framebuffer().colorTexture());
  });
}

VIDORA_EXPORT void XRendererEx_SetRenderTarget(XRendererEx* renderer, XRenderTargetEx* target) {
  vidora::base::GuardExport([&] {
    if (renderer != nullptr) Unwrap(renderer)->SetRenderTarget(Unwrap(target));
  });
}

VIDORA_EXPORT void* XRendererEx_GetRenderTarget(XRendererEx* renderer) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    return renderer != nullptr ? TextureHandle(Unwrap(renderer)->GetRenderTarget()) : nullptr;
  });
}

VIDORA_EXPORT uint8_t* XRendererEx_MapBitmapData(XRendererEx* renderer, void* texture,
                                                 int32_t* width, int32_t* height, int32_t* stride,
                                                 uint8_t** bytes) {
  return vidora::base::GuardExport<uint8_t*>(nullptr, [&]() -> uint8_t* {
    if (renderer == nullptr) return nullptr;
    uint8_t* data = Unwrap(renderer)->MapBitmapData(
        static_cast<GLuint>(reinterpret_cast<uintptr_t>(texture)), width, height, stride);
    if (bytes != nullptr) *bytes = data;
    return data;
  });
}

VIDORA_EXPORT void XRendererEx_UnmapBitmapData(uint8_t* /*bytes*/) {
  vidora::base::GuardExport([&] {
    
  });
}

VIDORA_EXPORT XTextureEx* XTextureEx_Create(XRendererEx* renderer) {
  return vidora::base::GuardExport<XTextureEx*>(nullptr, [&]() -> XTextureEx* {
    if (renderer == nullptr) return nullptr;
    return reinterpret_cast<XTextureEx*>(new Texture2D(*Unwrap(renderer)));
  });
}

VIDORA_EXPORT void XTextureEx_Destroy(XTextureEx* texture) {
  vidora::base::GuardExport([&] {
    delete Unwrap(texture);
  });
}

VIDORA_EXPORT void XTextureEx_Reset(XTextureEx* texture) {
  vidora::base::GuardExport([&] {
    if (texture != nullptr) Unwrap(texture)->Reset();
  });
}

VIDORA_EXPORT int32_t XTextureEx_Update(XTextureEx* texture, int32_t width, int32_t height,
                                        int32_t format, const int32_t* strides,
                                        void* const* planes, void* reserved) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (texture == nullptr) return -1;
    return Unwrap(texture)->UpdateTexture(width, height, format, strides, planes, reserved) == 1
               ? 0
               : -1;
  });
}

VIDORA_EXPORT int32_t XTextureEx_UpdateGraphicsTexture(XTextureEx* texture, int32_t plane,
                                                       int32_t x, int32_t y, int32_t w, int32_t h,
                                                       int32_t stride, const void* bytes) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (texture == nullptr) return -1;
    return Unwrap(texture)->UpdateGraphicsTexture(plane, x, y, w, h, stride,
                                                  static_cast<const uint8_t*>(bytes)) == 1
               ? 0
               : -1;
  });
}

VIDORA_EXPORT int32_t XTextureEx_UpdateColor(XTextureEx* texture, float r, float g, float b,
                                             float a) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    auto component = [](float value) {
      return static_cast<uint8_t>(static_cast<int32_t>(value * 255) & 0xff);
    };
    uint8_t pixel[4] = {component(r), component(g), component(b), component(a)};
    const int32_t strides[4] = {4, 0, 0, 0};
    void* planes[4] = {pixel, nullptr, nullptr, nullptr};
    return XTextureEx_Update(texture, 1, 1, RENDER_PIXEL_FORMAT_RGBA32, strides, planes, nullptr);
  });
}

VIDORA_EXPORT void XRendererEx_Rect(XRendererEx* handle, int32_t x, int32_t y, int32_t w,
                                    int32_t h, int32_t flags, int32_t resetCamera) {
  vidora::base::GuardExport([&] {
    if (handle == nullptr) return;
    MetalRenderer* renderer = Unwrap(handle);
    int width = 0;
    int height = 0;
    renderer->GetSize(&width, &height);
    if (width <= 0 || height <= 0) return;
    float sceneWidth = 0;
    float sceneHeight = 0;
    renderer->GetSceneViewportSize(&sceneWidth, &sceneHeight);
    renderer->SetModel(0);
    const float scaleX = sceneWidth * static_cast<float>(w) / static_cast<float>(width);
    const float scaleY = sceneHeight * static_cast<float>(h) / static_cast<float>(height);
    renderer->SetScale(scaleX, scaleY, 1);
    float px = static_cast<float>(x) * sceneWidth / static_cast<float>(width) - sceneWidth / 2;
    float py = sceneHeight / 2 - static_cast<float>(y) * sceneHeight / static_cast<float>(height);
    if (flags & XRENDERER_RECT_LEFT) {
      px += scaleX / 2;
    } else if (flags & XRENDERER_RECT_RIGHT) {
      px -= scaleX / 2;
    }
    if (flags & XRENDERER_RECT_TOP) {
      py -= scaleY / 2;
    } else if (flags & XRENDERER_RECT_BOTTOM) {
      py += scaleY / 2;
    }
    constexpr float kRectDepth = 0.01f;
    renderer->SetPosition(px, py, kRectDepth);
    renderer->SetRotation(0, 0, 0, 0);
    if (resetCamera != 0) {
      renderer->SetCameraRotation(0, 0);
      renderer->SetCameraPosition(0, 0, 0);
    }
    renderer->EnableDeepthTest(false);
  });
}

VIDORA_EXPORT int32_t ConvertColorSpace(int32_t range, int32_t space) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return vidora::render::ColorSpaceFromFrame(range, space);
  });
}
