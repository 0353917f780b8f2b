#ifndef VIDORA_XRENDERER_H
#define VIDORA_XRENDERER_H

// The renderer family of libVidora_2: renderers, render targets, textures and meshes.
// On Linux the renderer draws with OpenGL ES 3 through EGL. Where the interface speaks of a
// "device" it is an EGLDisplay; a "view" is a native window (EGLNativeWindowType) or null for
// an offscreen renderer; GPU textures handed in and out are GL texture names carried in a
// pointer-sized value.

#include <stdint.h>

#include "vidora/vidora_export.h"

typedef struct XRendererEx XRendererEx;
typedef struct XRenderTargetEx XRenderTargetEx;
typedef struct XTextureEx XTextureEx;

// One vertex of every model: position (w = 1), a pass-through attribute (the OBJ normal),
// texture coordinate (u, v, 0, 0) with v = 0 at the top row of an image.
typedef struct XVertex {
  float position[4];
  float reverse[4];
  float texcoord[4];
} XVertex;

VIDORA_ASSERT_FIELD(XVertex, position, 0);
VIDORA_ASSERT_FIELD(XVertex, reverse, 16);
VIDORA_ASSERT_FIELD(XVertex, texcoord, 32);
VIDORA_STATIC_ASSERT(sizeof(XVertex) == 48, "XVertex size");

// A triangle mesh read from an OBJ file; released only by XMesh_Free.
typedef struct Mesh {
  int32_t indexCount;
  uint32_t* indices;
  int32_t vertexCount;
  XVertex* vertices;
  int32_t triangleCount;
} Mesh;

#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(Mesh, indexCount, 0);
VIDORA_ASSERT_FIELD(Mesh, indices, 8);
VIDORA_ASSERT_FIELD(Mesh, vertexCount, 16);
VIDORA_ASSERT_FIELD(Mesh, vertices, 24);
VIDORA_ASSERT_FIELD(Mesh, triangleCount, 32);
VIDORA_STATIC_ASSERT(sizeof(Mesh) == 40, "Mesh size");
#endif

// The frame's framebuffer for callers that draw their own work into the open frame
// (what the render pass descriptor and encoder are on Metal).
typedef struct XRenderPassGL {
  uint32_t framebuffer;
  int32_t width;
  int32_t height;
} XRenderPassGL;

// Pixel formats, numbered as the library's FFmpeg numbers them, plus two private values.
enum RenderPixelFormat {
  RENDER_PIXEL_FORMAT_YUV420P = 0,
  RENDER_PIXEL_FORMAT_YUYV422 = 1,
  RENDER_PIXEL_FORMAT_RGB24 = 2,
  RENDER_PIXEL_FORMAT_BGR24 = 3,
  RENDER_PIXEL_FORMAT_YUV422P = 4,
  RENDER_PIXEL_FORMAT_YUV444P = 5,
  RENDER_PIXEL_FORMAT_GRAY8 = 8,
  RENDER_PIXEL_FORMAT_YUVJ420P = 12,
  RENDER_PIXEL_FORMAT_YUVJ422P = 13,
  RENDER_PIXEL_FORMAT_YUVJ444P = 14,
  RENDER_PIXEL_FORMAT_UYVY422 = 15,
  RENDER_PIXEL_FORMAT_NV12 = 23,
  RENDER_PIXEL_FORMAT_NV21 = 24,
  RENDER_PIXEL_FORMAT_ARGB32 = 25,
  RENDER_PIXEL_FORMAT_RGBA32 = 26,
  RENDER_PIXEL_FORMAT_ABGR32 = 27,
  RENDER_PIXEL_FORMAT_BGRA32 = 28,
  RENDER_PIXEL_FORMAT_HW_VIDEOTOOLBOX = 158,  // AV_PIX_FMT_VIDEOTOOLBOX of FFmpeg 5.1
  RENDER_PIXEL_FORMAT_ALPHA8 = 65530,
  RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE = 65535
};

// Alignment flags of XRendererEx_Rect.
enum XRendererExRectFlags {
  XRENDERER_RECT_LEFT = 1,
  XRENDERER_RECT_RIGHT = 4,
  XRENDERER_RECT_TOP = 8,
  XRENDERER_RECT_BOTTOM = 32
};

// Global and lifecycle.
VIDORA_EXPORT const char* XRendererEx_Version(void);
VIDORA_EXPORT int32_t XRendererEx_GraphicsAPI(void);
VIDORA_EXPORT void XRendererEx_EnableMSAA(int32_t level);
VIDORA_EXPORT void* XRendererEx_GetMetalDevice(void);
VIDORA_EXPORT int32_t XRendererEx_SetMetalDevice(void* device);
VIDORA_EXPORT XRendererEx* XRendererEx_Create(void* view);
VIDORA_EXPORT void XRendererEx_Destroy(XRendererEx* renderer);
VIDORA_EXPORT void XRendererEx_Resize(XRendererEx* renderer, int32_t width, int32_t height);
VIDORA_EXPORT void XRendererEx_GetSize(XRendererEx* renderer, int32_t* width, int32_t* height);

// Settings, used by the draws that follow.
VIDORA_EXPORT void XRendererEx_SetProjectionMode(XRendererEx* renderer, int32_t mode);
VIDORA_EXPORT void XRendererEx_SetOrthographic(XRendererEx* renderer, float size, float nearZ,
                                               float farZ);
VIDORA_EXPORT void XRendererEx_GetSceneViewportSize(XRendererEx* renderer, float* width,
                                                    float* height);
VIDORA_EXPORT void XRendererEx_SetCameraPosition(XRendererEx* renderer, float x, float y, float z);
VIDORA_EXPORT void XRendererEx_GetCameraPosition(XRendererEx* renderer, float* x, float* y,
                                                 float* z);
VIDORA_EXPORT void XRendererEx_SetCameraRotation(XRendererEx* renderer, float pitch, float yaw);
VIDORA_EXPORT void XRendererEx_GetCameraRotation(XRendererEx* renderer, float* pitch, float* yaw);
VIDORA_EXPORT void XRendererEx_Clear(XRendererEx* renderer, float r, float g, float b, float a);
VIDORA_EXPORT void XRendererEx_SetPosition(XRendererEx* renderer, float x, float y, float z);
VIDORA_EXPORT void XRendererEx_SetRotation(XRendererEx* renderer, float x, float y, float z,
                                           float angle);
VIDORA_EXPORT void XRendererEx_SetScaling(XRendererEx* renderer, float x, float y, float z);
VIDORA_EXPORT void XRendererEx_SetTilingOffset(XRendererEx* renderer, float sx, float sy, float ox,
                                               float oy);
VIDORA_EXPORT void XRendererEx_SetMixColor(XRendererEx* renderer, float r, float g, float b,
                                           float a);
VIDORA_EXPORT void XRendererEx_SetBehave(XRendererEx* renderer, int32_t behave);
VIDORA_EXPORT void XRendererEx_SetModel(XRendererEx* renderer, int32_t model);
VIDORA_EXPORT void XRendererEx_SetColorSpace(XRendererEx* renderer, int32_t colorSpace);
VIDORA_EXPORT void XRendererEx_SetSplitMode(XRendererEx* renderer, int32_t mode);
VIDORA_EXPORT void XRendererEx_EnableDepthTest(XRendererEx* renderer, int32_t on);

// Frame, meshes, targets and read-back.
VIDORA_EXPORT void XRendererEx_Draw(XRendererEx* renderer, XTextureEx* texture);
VIDORA_EXPORT int32_t XRendererEx_Present(XRendererEx* renderer, int32_t sync);
VIDORA_EXPORT void XRendererEx_Flush(XRendererEx* renderer);
VIDORA_EXPORT void* XRendererEx_GetRenderPassDescriptor(XRendererEx* renderer);
VIDORA_EXPORT void* XRendererEx_GetCommandBuffer(XRendererEx* renderer);
VIDORA_EXPORT void* XRendererEx_GetRenderCommandEncoder(XRendererEx* renderer);
VIDORA_EXPORT int32_t XRendererEx_RegisterMesh(XRendererEx* renderer, Mesh* mesh);
VIDORA_EXPORT XRenderTargetEx* XRenderTargetEx_Create(XRendererEx* renderer, int32_t width,
                                                      int32_t height);
VIDORA_EXPORT void XRenderTargetEx_Destroy(XRenderTargetEx* target);
VIDORA_EXPORT void* XRenderTargetEx_GetRenderTarget(XRenderTargetEx* target);
VIDORA_EXPORT void XRendererEx_SetRenderTarget(XRendererEx* renderer, XRenderTargetEx* target);
VIDORA_EXPORT void* XRendererEx_GetRenderTarget(XRendererEx* renderer);
VIDORA_EXPORT uint8_t* XRendererEx_MapBitmapData(XRendererEx* renderer, void* texture,
                                                 int32_t* width, int32_t* height, int32_t* stride,
                                                 uint8_t** bytes);
VIDORA_EXPORT void XRendererEx_UnmapBitmapData(uint8_t* bytes);

// Textures.
VIDORA_EXPORT XTextureEx* XTextureEx_Create(XRendererEx* renderer);
VIDORA_EXPORT void XTextureEx_Destroy(XTextureEx* texture);
VIDORA_EXPORT void XTextureEx_Reset(XTextureEx* texture);
VIDORA_EXPORT int32_t XTextureEx_Update(XTextureEx* texture, int32_t width, int32_t height,
                                        int32_t format, const int32_t* strides,
                                        void* const* planes, void* reserved);
VIDORA_EXPORT int32_t XTextureEx_UpdateGraphicsTexture(XTextureEx* texture, int32_t plane,
                                                       int32_t x, int32_t y, int32_t w, int32_t h,
                                                       int32_t stride, const void* bytes);
VIDORA_EXPORT int32_t XTextureEx_UpdateColor(XTextureEx* texture, float r, float g, float b,
                                             float a);

// Placement and colour mapping.
VIDORA_EXPORT void XRendererEx_Rect(XRendererEx* renderer, int32_t x, int32_t y, int32_t w,
                                    int32_t h, int32_t flags, int32_t resetCamera);
VIDORA_EXPORT int32_t ConvertColorSpace(int32_t range, int32_t space);

// Meshes.
VIDORA_EXPORT Mesh* XMesh_LoadFromObj(const char* path);
VIDORA_EXPORT void XMesh_Free(Mesh* mesh);

#endif  // VIDORA_XRENDERER_H
