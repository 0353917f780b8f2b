#ifndef VIDORA_RENDER_METALRENDERER_H
#define VIDORA_RENDER_METALRENDERER_H

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <vector>

#include "render/Camera.h"
#include "render/Matrix4.h"
#include "render/MetalModel.h"
#include "render/UniformGroup.h"
#include "render/gl/GlContext.h"
#include "render/gl/GlDevice.h"
#include "render/gl/GlFramebuffer.h"
#include "vidora/xrenderer.h"

namespace vidora::render {

class RenderTargetInternal;
class Texture2D;

// Draws textured models into a native window or into targets of its own. Keeps the name the
// renderer family has always used; on Linux it draws with OpenGL ES 3 in a context of its own
// that shares objects with the process-wide device.
//
// Frame cycle: the first Draw of a frame opens it (binds the target, clears what is asked),
// each Draw renders one textured model at once, Present ends the pass (resolves multisampling,
// shows the picture on-screen) and waits for the GPU.
class MetalRenderer {
 public:
  MetalRenderer(const gl::GlDevice& device, void* view, int msaaLevel);
  ~MetalRenderer();
  MetalRenderer(const MetalRenderer&) = delete;
  MetalRenderer& operator=(const MetalRenderer&) = delete;

  bool Initialize();
  void Resize(int width, int height);
  void GetSize(int* width, int* height) const;
  const gl::GlDevice& GetDeivce() const { return device_; }
  GLenum GetPixelformat() const { return GL_RGBA8; }
  int GetMsaaLevel() const { return msaaLevel_; }
  gl::ScopedCurrent MakeCurrent() const;

  void SetOrthographic(float size, float nearZ, float farZ);
  void SetPerspectiveFov(float fov, float nearZ, float farZ);
  void SetProjectionMode(int mode) { projectionMode_ = mode; }
  void GetSceneViewportSize(float* width, float* height) const;
  void SetCameraPosition(float x, float y, float z);
  void GetCameraPosition(float* x, float* y, float* z) const;
  void SetCameraRotation(float pitch, float yaw);
  void GetCameraRotation(float* pitch, float* yaw) const;

  void SetPosition(float x, float y, float z) { position_ = {x, y, z}; }
  void SetScale(float x, float y, float z) { scale_ = {x, y, z}; }
  void SetRotation(float x, float y, float z, float angleDegrees);
  void SetModel(int index) { modelIndex_ = index; }
  void SetBehave(int behave) { behave_ = behave; }
  void SetSplitMode(int mode) { splitMode_ = (mode == 1 || mode == 2) ? mode : 0; }
  void SetColorSpace(int space) { colorSpace_ = space; }
  void SetMixColor(float r, float g, float b, float a) { mixColor_ = {r, g, b, a}; }
  void SetTilingOffset(float sx, float sy, float ox, float oy) { tilingOffset_ = {sx, sy, ox, oy}; }
  void EnableDeepthTest(bool on) { depthTest_ = on; }
  void Clear(float r, float g, float b, float a);

  void Draw(Texture2D* texture);
  int Present(int sync);
  void Flush() {}
  XRenderPassGL* GetRenderPassDescriptor();
  void* GetCommandBuffer();
  XRenderPassGL* GetRenderCommandEncoder();

  int RegisterMesh(const Mesh& mesh);
  std::unique_ptr<RenderTargetInternal> CreateRenderTargetInternal(int width, int height);
  void SetRenderTarget(RenderTargetInternal* target) { renderTarget_ = target; }
  void ForgetRenderTarget(const RenderTargetInternal* target);
  GLuint GetRenderTarget() const;
  uint8_t* MapBitmapData(GLuint texture, int* width, int* height, int* stride);
  void UnmapBitmapData(uint8_t*) {}

  // The scratch block for region updates, grown to at least w x h x 4 bytes.
  uint8_t* ScratchBlock(int width, int height);

  // Pool bookkeeping, for tests and diagnostics.
  size_t UniformGroupCount() const { return uniformGroups_.size(); }
  size_t FreeUniformGroupCount() const;
  int ModelCount() const { return static_cast<int>(models_.size()); }
  MetalModel* Model(int index) const;
  int GetSplitMode() const { return splitMode_; }
  void GetRotation(float* x, float* y, float* z, float* angle) const;
  bool IsOnScreen() const { return view_ != nullptr; }

 private:
  struct Node {
    UniformGroup* uniforms;
    Texture2D* texture;
  };

  UniformGroup* GetUniforms();
  void ReleaseUniforms(UniformGroup* group, bool destroy);
  void BeginFrame();
  void EncodeDraw(Texture2D& texture, UniformGroup& uniforms);
  void RebuildProjections();
  const gl::GlFramebuffer& CurrentFramebuffer() const;
  void PresentToWindow(bool sync);

  int scratchWidth_ = 0;
  int scratchHeight_ = 0;
  std::vector<uint8_t> scratch_;
  std::vector<std::unique_ptr<UniformGroup>> uniformGroups_;
  const gl::GlDevice& device_;
  std::unique_ptr<gl::GlContext> context_;
  gl::GlFramebuffer framebuffer_;
  GLuint vertexArray_ = 0;
  GLuint readFramebuffer_ = 0;
  std::vector<Node> drawList_;
  std::vector<std::unique_ptr<MetalModel>> models_;
  XRenderPassGL pass_{};
  void* view_;
  double width_ = -1;
  double height_ = -1;
  Camera camera_;
  Matrix4 orthographic_ = Matrix4::Identity();
  Matrix4 perspective_ = Matrix4::Identity();
  float orthographicSize_ = 5;
  float orthographicNear_ = 0;
  float orthographicFar_ = 100;
  float fieldOfView_ = 60;
  float perspectiveNear_ = 0;
  float perspectiveFar_ = 100;
  int projectionMode_ = 0;
  std::array<float, 3> position_{0, 0, 0};
  std::array<float, 3> cameraPosition_{0, 0, -10};
  float cameraYaw_ = 0;
  float cameraPitch_ = 0;
  std::array<float, 3> rotationAxis_{0, 1, 0};
  float rotationAngle_ = 0;
  std::array<float, 3> scale_{1, 1, 1};
  int splitMode_ = 0;
  int modelIndex_ = 0;
  int behave_ = 0;
  int colorSpace_ = 0;
  std::array<float, 4> mixColor_{1, 1, 1, 1};
  std::array<float, 4> clearColor_{0, 0, 0, 0};
  std::array<float, 4> tilingOffset_{1, 1, 0, 0};
  bool clearPending_ = false;
  bool frameBegin_ = true;
  std::vector<uint8_t> readBack_;
  bool depthTest_ = false;
  int msaaLevel_;
  RenderTargetInternal* renderTarget_ = nullptr;
  RenderTargetInternal* frameTarget_ = nullptr;  // the target the open frame draws into
};

}  // namespace vidora::render

#endif  // VIDORA_RENDER_METALRENDERER_H
