#include "render/gl/GlFramebuffer.h"

#include <algorithm>

#include "render/gl/GlUpload.h"

namespace vidora::render::gl {

bool GlFramebuffer::Create(int width, int height, int samples) {
  Release();
  if (width < 1 || height < 1) return false;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));

  colorTexture_ = CreatePlaneTexture(PlaneFormat::RGBA8, width, height);
  if (colorTexture_ == 0) return false;
  width_ = width;
  height_ = height;

  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT32F, width, height);

  glGenFramebuffers(1, &drawFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  if (samples > 0) {
    glGenRenderbuffers(1, &multisampleColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampleColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              multisampleColor_);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (complete && samples > 0) {
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  return true;
}

void GlFramebuffer::Release() {
  if (drawFramebuffer_ != 0) glDeleteFramebuffers(1, &drawFramebuffer_);
  if (resolveFramebuffer_ != 0) glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (multisampleColor_ != 0) glDeleteRenderbuffers(1, &multisampleColor_);
  if (depthBuffer_ != 0) glDeleteRenderbuffers(1, &depthBuffer_);
  if (colorTexture_ != 0) glDeleteTextures(1, &colorTexture_);
  drawFramebuffer_ = resolveFramebuffer_ = multisampleColor_ = depthBuffer_ = colorTexture_ = 0;
  width_ = height_ = 0;
}

void GlFramebuffer::Resolve() const {
  if (resolveFramebuffer_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

}  // namespace vidora::render::gl
