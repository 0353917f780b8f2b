#include "render/MetalRenderer.h"

#include <algorithm>
#include <numbers>

#include "render/ColorSpace.h"
#include "render/Projection.h"
#include "render/RenderTargetInternal.h"
#include "render/Texture2D.h"
#include "render/gl/GlUpload.h"

namespace vidora::render {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kDefaultPerspectiveNear = 0.01f;
// Pictures are drawn with y flipped so that framebuffer memory holds the top row first, as
// uploaded pictures do; the flip reverses the on-screen winding the cull state is set for.
constexpr float kFlipY = -1.0f;
constexpr GLsizei kVertexStride = sizeof(XVertex);

}  // namespace

MetalRenderer::MetalRenderer(const gl::GlDevice& device, void* view, int msaaLevel)
    : device_(device), view_(view), msaaLevel_(view != nullptr ? 0 : std::max(msaaLevel, 0)) {}

MetalRenderer::~MetalRenderer() {
  if (!context_) return;
  auto current = MakeCurrent();
  uniformGroups_.clear();
  models_.clear();
  framebuffer_.Release();
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
  if (readFramebuffer_ != 0) glDeleteFramebuffers(1, &readFramebuffer_);
}

gl::ScopedCurrent MetalRenderer::MakeCurrent() const {
  return context_->MakeCurrent();
}

bool MetalRenderer::Initialize() {
  context_ = gl::GlContext::Create(device_, view_);
  if (!context_) return false;
  auto current = MakeCurrent();
  if (!current.ok()) return false;
  glGenVertexArrays(1, &vertexArray_);
  glGenFramebuffers(1, &readFramebuffer_);

  SetCameraPosition(0, 0, -10);
  SetCameraRotation(0, 0);

  auto quad = std::make_unique<MetalModel>();
  quad->Load(ModelKind::Quad);
  models_.push_back(std::move(quad));
  auto sphere = std::make_unique<MetalModel>();
  sphere->Load(ModelKind::Sphere);
  models_.push_back(std::move(sphere));
  return vertexArray_ != 0 && readFramebuffer_ != 0;
}

void MetalRenderer::Resize(int width, int height) {
  auto current = MakeCurrent();
  if (!current.ok()) return;
  width_ = width;
  height_ = height;
  framebuffer_.Release();
  readBack_.clear();
  readBack_.shrink_to_fit();
  if (width > 0 && height > 0) {
    framebuffer_.Create(width, height, msaaLevel_);
    if (!IsOnScreen()) readBack_.resize(static_cast<size_t>(width) * height * 4);
  }
  RebuildProjections();
}

void MetalRenderer::GetSize(int* width, int* height) const {
  if (width != nullptr) *width = static_cast<int>(width_);
  if (height != nullptr) *height = static_cast<int>(height_);
}

void MetalRenderer::RebuildProjections() {
  if (perspectiveNear_ <= 0) perspectiveNear_ = kDefaultPerspectiveNear;
  orthographic_ = OrthographicMatrix(width_, height_, orthographicSize_, orthographicNear_,
                                     orthographicFar_);
  perspective_ = PerspectiveMatrix(width_, height_, perspectiveNear_, perspectiveFar_);
}

void MetalRenderer::SetOrthographic(float size, float nearZ, float farZ) {
  orthographicSize_ = size;
  orthographicNear_ = nearZ;
  orthographicFar_ = farZ;
  orthographic_ = OrthographicMatrix(width_, height_, size, nearZ, farZ);
}

void MetalRenderer::SetPerspectiveFov(float fov, float nearZ, float farZ) {
  fieldOfView_ = fov;
  perspectiveNear_ = nearZ <= 0 ? kDefaultPerspectiveNear : nearZ;
  perspectiveFar_ = farZ;
  perspective_ = PerspectiveMatrix(width_, height_, perspectiveNear_, perspectiveFar_);
}

void MetalRenderer::GetSceneViewportSize(float* width, float* height) const {
  if (width != nullptr) {
    *width = static_cast<float>(width_ / height_ * orthographicSize_ * 2);
  }
  if (height != nullptr) *height = orthographicSize_ * 2;
}

void MetalRenderer::SetCameraPosition(float x, float y, float z) {
  camera_.SetPosition(x, y, z);
  cameraPosition_ = {x, y, z};
}

void MetalRenderer::GetCameraPosition(float* x, float* y, float* z) const {
  float cx = 0, cy = 0, cz = 0;
  camera_.GetPosition(&cx, &cy, &cz);
  if (x != nullptr) *x = cx;
  if (y != nullptr) *y = cy;
  if (z != nullptr) *z = cz;
}

void MetalRenderer::SetCameraRotation(float pitch, float yaw) {
  camera_.SetRotation(pitch, yaw);
  cameraPitch_ = pitch;
  cameraYaw_ = yaw;
}

void MetalRenderer::GetCameraRotation(float* pitch, float* yaw) const {
  float p = 0, y = 0;
  camera_.GetRotation(&p, &y);
  if (pitch != nullptr) *pitch = p;
  if (yaw != nullptr) *yaw = y;
}

void MetalRenderer::SetRotation(float x, float y, float z, float angleDegrees) {
  if (x == 0 && y == 0 && z == 0) {
    rotationAxis_ = {0, 1, 0};
    rotationAngle_ = 0;
    return;
  }
  rotationAxis_ = {x, y, z};
  rotationAngle_ = angleDegrees;
}

void MetalRenderer::GetRotation(float* x, float* y, float* z, float* angle) const {
  *x = rotationAxis_[0];
  *y = rotationAxis_[1];
  *z = rotationAxis_[2];
  *angle = rotationAngle_;
}

void MetalRenderer::Clear(float r, float g, float b, float a) {
  clearColor_ = {r, g, b, a};
  clearPending_ = true;
}

MetalModel* MetalRenderer::Model(int index) const {
  if (index < 0 || index >= static_cast<int>(models_.size())) return nullptr;
  return models_[index].get();
}

UniformGroup* MetalRenderer::GetUniforms() {
  for (auto& group : uniformGroups_) {
    if (!group->inUse) {
      group->inUse = true;
      return group.get();
    }
  }
  uniformGroups_.push_back(std::make_unique<UniformGroup>());
  uniformGroups_.back()->inUse = true;
  return uniformGroups_.back().get();
}

void MetalRenderer::ReleaseUniforms(UniformGroup* group, bool destroy) {
  group->inUse = false;
  if (!destroy) return;
  std::erase_if(uniformGroups_, [group](const auto& owned) { return owned.get() == group; });
}

size_t MetalRenderer::FreeUniformGroupCount() const {
  return static_cast<size_t>(std::count_if(uniformGroups_.begin(), uniformGroups_.end(),
                                           [](const auto& group) { return !group->inUse; }));
}

const gl::GlFramebuffer& MetalRenderer::CurrentFramebuffer() const {
  return frameTarget_ != nullptr ? frameTarget_->framebuffer() : framebuffer_;
}

void MetalRenderer::ForgetRenderTarget(const RenderTargetInternal* target) {
  if (renderTarget_ == target) renderTarget_ = nullptr;
  if (frameTarget_ == target) {
    // The open frame loses its target: end it without drawing anywhere else.
    frameTarget_ = nullptr;
    pass_ = {};
  }
}

void MetalRenderer::BeginFrame() {
  frameBegin_ = false;
  frameTarget_ = renderTarget_;
  const gl::GlFramebuffer& target = CurrentFramebuffer();
  pass_ = {target.drawFramebuffer(), target.width(), target.height()};
  if (!target.valid()) return;

  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer());
  glViewport(0, 0, target.width(), target.height());
  glDisable(GL_SCISSOR_TEST);
  GLbitfield clearBits = GL_DEPTH_BUFFER_BIT;
  if (clearPending_) {
    glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    clearBits |= GL_COLOR_BUFFER_BIT;
    clearPending_ = false;
  }
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(clearBits);

  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glFrontFace(GL_CCW);
  glBindVertexArray(vertexArray_);
}

void MetalRenderer::Draw(Texture2D* texture) {
  if (IsOnScreen() && renderTarget_ != nullptr) return;
  if (width_ < 1 || height_ < 1) return;  // not sized yet: nothing to draw into
  auto current = MakeCurrent();
  if (!current.ok()) return;  // the context is current on another thread
  UniformGroup* uniforms = GetUniforms();
  drawList_.push_back({uniforms, texture});
  if (frameBegin_) BeginFrame();
  if (texture != nullptr) EncodeDraw(*texture, *uniforms);
}

void MetalRenderer::EncodeDraw(Texture2D& texture, UniformGroup& uniforms) {
  const gl::GlFramebuffer& target = CurrentFramebuffer();
  MetalModel* model = Model(modelIndex_);
  if (!target.valid() || model == nullptr) return;

  if (modelIndex_ == 0) model->SetBehave(behave_);
  model->SetScale(scale_[0], scale_[1], scale_[2]);
  model->SetRotation(rotationAngle_ * kDegreesToRadians, rotationAxis_[0], rotationAxis_[1],
                     rotationAxis_[2]);
  model->SetPosition(position_[0], position_[1], position_[2]);

  camera_.SetPosition(cameraPosition_[0], cameraPosition_[1], cameraPosition_[2]);
  camera_.SetRotation(cameraPitch_, cameraYaw_);
  VSUniforms vertex{};
  vertex.worldMat = model->GetWorldMatrix();
  vertex.viewMat = camera_.GetViewMat();
  const bool perspective = projectionMode_ != 0;
  if (frameTarget_ != nullptr) {
    vertex.projMat = perspective ? frameTarget_->perspective() : frameTarget_->orthographic();
  } else {
    vertex.projMat = perspective ? perspective_ : orthographic_;
  }
  vertex.params = {0, 0, static_cast<float>(splitMode_), 1};
  vertex.tilingOffset = tilingOffset_;

  const ColorCoefficients& coefficients = CoefficientsForColorSpace(colorSpace_);
  PSUniforms fragment{coefficients.offset, coefficients.rCoeff, coefficients.gCoeff,
                      coefficients.bCoeff, mixColor_};
  uniforms.Write(vertex, fragment);

  const GLuint* planes = nullptr;
  const int planeCount = texture.GetTextures(&planes);
  if (planeCount == 0) return;
  const PipelineState* pipeline = splitMode_ != 0 ? texture.GetPipelineEx() : texture.GetPipeline();
  GLuint vertexBuffer = 0;
  const int vertexCount = model->GetVertexBuffer(&vertexBuffer);
  if (pipeline == nullptr || vertexBuffer == 0 || vertexCount == 0) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(depthTest_ ? GL_TRUE : GL_FALSE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(pipeline->program);
  if (pipeline->flipYLocation >= 0) glUniform1f(pipeline->flipYLocation, kFlipY);
  glViewport(0, 0, target.width(), target.height());

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  for (GLuint attribute = 0; attribute < 3; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, kVertexStride,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(attribute) * 16));
  }
  uniforms.Bind();
  for (int i = 0; i < planeCount && i < 4; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, planes[i]);
  }
  glDrawArrays(GL_TRIANGLES, 0, vertexCount);
  glActiveTexture(GL_TEXTURE0);
}

int MetalRenderer::Present(int sync) {
  if (IsOnScreen() && renderTarget_ != nullptr) return 0;
  if (width_ < 1 || height_ < 1) return 0;
  auto current = MakeCurrent();
  if (!current.ok()) return 0;
  Draw(nullptr);
  frameBegin_ = true;
  const gl::GlFramebuffer& target = CurrentFramebuffer();
  target.Resolve();
  if (IsOnScreen()) PresentToWindow(sync == 1);
  for (Node& node : drawList_) ReleaseUniforms(node.uniforms, false);
  drawList_.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glFinish();
  frameTarget_ = nullptr;
  pass_ = {};
  return 0;
}

void MetalRenderer::PresentToWindow(bool sync) {
  int windowWidth = 0;
  int windowHeight = 0;
  context_->WindowSize(&windowWidth, &windowHeight);
  if (framebuffer_.valid() && windowWidth > 0 && windowHeight > 0) {
    // The window's framebuffer has its first row at the bottom: flip while copying.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.drawFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, framebuffer_.width(), framebuffer_.height(), 0, windowHeight,
                      windowWidth, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  context_->SwapBuffers(sync);
}

XRenderPassGL* MetalRenderer::GetRenderPassDescriptor() {
  return frameBegin_ ? nullptr : &pass_;
}

void* MetalRenderer::GetCommandBuffer() {
  return frameBegin_ ? nullptr : context_->context();
}

XRenderPassGL* MetalRenderer::GetRenderCommandEncoder() {
  return frameBegin_ ? nullptr : &pass_;
}

int MetalRenderer::RegisterMesh(const Mesh& mesh) {
  auto current = MakeCurrent();
  if (!current.ok()) return -1;
  auto model = std::make_unique<MetalModel>();
  model->Load(mesh);
  models_.push_back(std::move(model));
  return static_cast<int>(models_.size()) - 1;
}

std::unique_ptr<RenderTargetInternal> MetalRenderer::CreateRenderTargetInternal(int width,
                                                                               int height) {
  auto target = std::make_unique<RenderTargetInternal>(*this, width, height, msaaLevel_);
  target->SetOrthographic(orthographicSize_, orthographicNear_, orthographicFar_);
  target->SetPerspectiveFov(fieldOfView_, perspectiveNear_, perspectiveFar_);
  return target;
}

GLuint MetalRenderer::GetRenderTarget() const {
  return IsOnScreen() ? 0 : framebuffer_.colorTexture();
}

uint8_t* MetalRenderer::MapBitmapData(GLuint texture, int* width, int* height, int* stride) {
  if (IsOnScreen() || readBack_.empty()) return nullptr;
  auto current = MakeCurrent();
  if (!current.ok()) return nullptr;
  glFinish();
  int textureWidth = 0;
  int textureHeight = 0;
  if (!gl::TextureSize(texture, &textureWidth, &textureHeight)) return nullptr;
  if (static_cast<size_t>(textureWidth) * textureHeight * 4 > readBack_.size()) return nullptr;

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  uint8_t* result = nullptr;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, textureWidth, textureHeight, GL_RGBA, GL_UNSIGNED_BYTE, readBack_.data());
    result = readBack_.data();
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (result == nullptr) return nullptr;
  if (width != nullptr) *width = textureWidth;
  if (height != nullptr) *height = textureHeight;
  if (stride != nullptr) *stride = textureWidth * 4;
  return result;
}

uint8_t* MetalRenderer::ScratchBlock(int width, int height) {
  if (width > scratchWidth_ || height > scratchHeight_) {
    scratchWidth_ = std::max(width, scratchWidth_);
    scratchHeight_ = std::max(height, scratchHeight_);
    scratch_.assign(static_cast<size_t>(scratchWidth_) * scratchHeight_ * 4, 0);
  }
  return scratch_.data();
}

}  // namespace vidora::render
